// SPDX-License-Identifier: MIT
#pragma once

#include <QJsonObject>
#include <string>

#include "BaselineComparison.h"

// The comparison with a baseline as text, JSON and CSV.

// The table (routine, both ratios, the change with its interval, the
// verdict), how the change and the noise are made, the routines in one run
// only, and the warnings.
std::string ComparisonText(const Comparison& Comparison);

// One routine's change: the change in percent with its interval, the
// interval's coverage, both ratios, the verdict.
QJsonObject ChangeJson(const Comparison& Comparison, const RoutineChange& Routine);

// The whole comparison: files, noise and its source, warnings, routines.
QJsonObject ComparisonJson(const Comparison& Comparison);

// What --compare --json writes: the program, the format version and the
// comparison.
std::string ComparisonDocument(const Comparison& Comparison);

// A ranking's JSON with the comparison beside it and each compared
// routine's "change" in its entry.
QJsonObject WithComparison(QJsonObject Ranking, const Comparison& Comparison);

// One line per compared routine: name, both ratios, the change in percent
// with its interval, coverage, verdict, whether it was marked unchanged.
std::string ComparisonCsv(const Comparison& Comparison);

// A ranking's CSV with the change columns added to every routine's line
// (empty for a routine the baseline does not hold, and for the reference).
std::string WithChangeColumns(const std::string& RankingCsv, const Comparison& Comparison);
