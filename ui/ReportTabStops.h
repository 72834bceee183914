// SPDX-License-Identifier: MIT
#pragma once

#include <QList>

class QPlainTextEdit;

// The report pane's tab stops in points: the columns of a report line (name,
// digit, three scores, total) line up at them.
inline constexpr int ReportTabStopPoints[] = {120, 140, 170, 200, 240};

// The tab stops in pixels at DotsPerInch.
QList<qreal> ReportTabStopPixels(qreal DotsPerInch);

// Gives the pane the report's tab stops, converted with the DPI of the screen
// the pane is on (the DPI its font is converted with too).
void ApplyReportTabStops(QPlainTextEdit* Pane);
