// SPDX-License-Identifier: MIT
#pragma once

#include <QGraphicsScene>
#include <QSizeF>
#include <vector>

#include "ChartModel.h"

class QCategoryAxis;
class QChart;
class QHorizontalStackedBarSeries;
class QLineSeries;
class QValueAxis;

// The Qt Charts items of one panel, for drawing and for tests to inspect.
struct ChartPanelItems {
  QChart* Chart = nullptr;
  QHorizontalStackedBarSeries* Bars = nullptr;  // sets small, medium, large; one entry per row
  QLineSeries* Reference = nullptr;             // empty when the reference failed
  QValueAxis* ScoreAxis = nullptr;
  QCategoryAxis* CopyAxis = nullptr;   // one label per bar: copy letter and digit
  QCategoryAxis* GroupAxis = nullptr;  // one label per algorithm: name and spread
};

// The note of a picture that leaves slower algorithms out (FastestGroups):
// "the 200 fastest of 25001 algorithms drawn (--top N draws more)".
QString FastestGroupsNote(size_t Drawn, size_t LeftOut);

// A model drawn with Qt Charts: one chart per panel, side by side in one
// scene, with one score scale for all. Rows run top to bottom: an empty row,
// then each algorithm's bars followed by an empty row. A model that left
// groups out says so in every panel's title.
class ChartScene {
 public:
  explicit ChartScene(const ChartModel& Model);
  ChartScene(const ChartScene&) = delete;
  ChartScene& operator=(const ChartScene&) = delete;

  QGraphicsScene& Scene() { return scene_; }
  QSizeF Size() const { return size_; }
  const std::vector<ChartPanelItems>& Panels() const { return panels_; }

 private:
  QGraphicsScene scene_;
  QSizeF size_;
  std::vector<ChartPanelItems> panels_;
};
