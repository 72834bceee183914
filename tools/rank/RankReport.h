// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "RankConditions.h"
#include "RankFigures.h"
#include "RankRounds.h"

// Everything a finished (or interrupted) run reports.
struct RankResult {
  const std::vector<RankedRoutine>& Routines;
  const RankMeasurements& Data;
  const RankFigures& Figures;
  const RunConditions& Conditions;
};

// The result as text for standard output: the header with seed and rounds,
// the ranking table, the hardware counters or why there are none, the
// placement verdicts and the conditions.
std::string RankReportText(const RankResult& Result);

// The per-routine table as CSV (comma-separated, a header line, one line
// per routine in ranking order, numbers with a decimal point).
std::string RankReportCsv(const RankResult& Result);

// Figures with a fixed number of decimals and a decimal point.
std::string Fixed(double Value, int Decimals);
