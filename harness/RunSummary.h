// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

#include "ResultFiles.h"

// The largest alignment spread as the window shows it: the percentage and the
// two copies; empty when there is none.
struct AlignmentSpreadFigure {
  QString Percentage;
  QString Name1;
  QString Name2;
};

// How many candidates of a benchmark summary show their totals.
inline constexpr int FastestShown = 5;

// What a batch run prints on standard output when it has written its block
// (two header lines, the report lines, an empty line) to FilePath. For a
// validation: how many Passed and which Failed. For a benchmark: the
// FastestShown fastest candidates with their totals, the failed ones, the
// reference's total and the largest alignment spread. Last, the file and the
// number of lines in the block.
QStringList RunSummary(RunKind Kind, const QString& FilePath, const QStringList& Block,
                       const AlignmentSpreadFigure& AlignmentSpread);
