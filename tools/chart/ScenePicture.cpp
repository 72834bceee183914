// SPDX-License-Identifier: MIT
#include "ScenePicture.h"

#include <QFont>
#include <QGraphicsSimpleTextItem>
#include <cmath>

// Gives the chart pictures their common ground: a white scene of fixed size, labels placed by
// their measured box, and round steps for axes.
void ScenePicture::SetSize(const QSizeF& Size) {
  size_ = Size;
  scene_.setSceneRect(QRectF(QPointF(0, 0), size_));
  scene_.setBackgroundBrush(Qt::white);
}

QGraphicsSimpleTextItem* AddLabel(QGraphicsScene& Scene, const QString& Text, double X, double Y, LabelAnchor Anchor,
                                  bool Bold) {
  QGraphicsSimpleTextItem* item = Scene.addSimpleText(Text);
  QFont font(QStringLiteral("DejaVu Sans"), 9);
  font.setBold(Bold);
  item->setFont(font);
  // Measured after setFont, since the box depends on the font.
  const QRectF box = item->boundingRect();
  const double left = Anchor == LabelAnchor::Centre ? X - box.width() / 2 : Anchor == LabelAnchor::End ? X - box.width() : X;
  item->setPos(left, Y - box.height() / 2);
  return item;
}

// Span has to be above zero, as its logarithm is taken. Span 100 over 8 ticks is roughly 12.5, so
// the step becomes 20.
double RoundTickStep(double Span, int Ticks) {
  const double rough = Span / Ticks;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  for (double factor : {1.0, 2.0, 5.0})
    if (rough <= factor * power) return factor * power;
  return 10 * power;
}
