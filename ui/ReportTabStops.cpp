// SPDX-License-Identifier: MIT
#include "ReportTabStops.h"

#include <QPlainTextEdit>
#include <QTextOption>

namespace {

// Converts the report's tab stops from points to pixels and stores them in a pane's document as
// left-aligned tabs.
constexpr qreal PointsPerInch = 72.0;

}  // namespace

QList<qreal> ReportTabStopPixels(qreal DotsPerInch) {
  QList<qreal> pixels;
  // The arithmetic is floating-point, so fractions survive: 140 points at 96 DPI give about 186.67
  // pixels.
  for (int points : ReportTabStopPoints) pixels.append(points * DotsPerInch / PointsPerInch);
  return pixels;
}

void ApplyReportTabStops(QPlainTextEdit* Pane) {
  QList<QTextOption::Tab> tabs;
  for (qreal pixels : ReportTabStopPixels(Pane->logicalDpiX())) tabs.append(QTextOption::Tab(pixels, QTextOption::LeftTab));
  QTextOption option = Pane->document()->defaultTextOption();
  option.setTabs(tabs);
  Pane->document()->setDefaultTextOption(option);
}
