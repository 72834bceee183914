// SPDX-License-Identifier: MIT
#pragma once

#include <QGraphicsScene>
#include <QSizeF>
#include <vector>

#include "ProfileData.h"

class QChart;
class QLineSeries;
class QAreaSeries;
class QLogValueAxis;

// The Qt Charts items of one case's panel, for drawing and for tests.
struct ProfilePanelItems {
  QChart* Chart = nullptr;
  std::vector<QLineSeries*> Medians;  // one per routine, in selection order
  std::vector<QAreaSeries*> Bands;    // the 95 % interval of each median
  QLineSeries* Harness = nullptr;     // the empty routine's cost
  QLogValueAxis* LengthAxis = nullptr;
  QLogValueAxis* TimeAxis = nullptr;
};

// A profile drawn as one panel per case: ns per call against length, both on
// logarithmic axes (length 0 has no place on them and is left out), one line
// per routine with its interval as a band, the harness cost dashed; panels in
// rows by offsets and columns by difference place, on one time scale, with
// one legend beside them.
class ProfileChartScene {
 public:
  explicit ProfileChartScene(const ProfileData& Data);
  ProfileChartScene(const ProfileChartScene&) = delete;
  ProfileChartScene& operator=(const ProfileChartScene&) = delete;

  QGraphicsScene& Scene() { return scene_; }
  QSizeF Size() const { return size_; }
  const std::vector<ProfilePanelItems>& Panels() const { return panels_; }

 private:
  QGraphicsScene scene_;
  QSizeF size_;
  std::vector<ProfilePanelItems> panels_;
};

// The colour and dash of the N-th routine's line: hues a golden angle apart,
// every other one dashed, so neighbours in the legend look different.
QPen RoutinePen(int N);
