// SPDX-License-Identifier: MIT
#pragma once

#include <QGraphicsScene>
#include <QSizeF>
#include <QString>

class QGraphicsSimpleTextItem;

// A picture drawn item by item on one scene of its own: the ranking, the
// comparison, the sweep and the profile's pictures.
class ScenePicture {
 public:
  ScenePicture(const ScenePicture&) = delete;
  ScenePicture& operator=(const ScenePicture&) = delete;
  virtual ~ScenePicture() = default;

  QGraphicsScene& Scene() { return scene_; }
  QSizeF Size() const { return size_; }

 protected:
  ScenePicture() = default;
  // The picture's size: the scene spans it, on white.
  void SetSize(const QSizeF& Size);

  QGraphicsScene scene_;

 private:
  QSizeF size_;
};

// Where a label stands against its point: it starts there, ends there or is
// centred on it; always centred on the point's height.
enum class LabelAnchor { Start, End, Centre };

// A label in the pictures' one font (DejaVu Sans, 9 points).
QGraphicsSimpleTextItem* AddLabel(QGraphicsScene& Scene, const QString& Text, double X, double Y,
                                  LabelAnchor Anchor = LabelAnchor::Start, bool Bold = false);

// A round step for about Ticks ticks over Span: 1, 2 or 5 times a power of
// ten.
double RoundTickStep(double Span, int Ticks);
