// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "RunConditions.h"
#include "ReportLines.h"  // ReportColumns: every line fits; longer names are cut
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

// The version of the JSON's and the CSV's layout, the JSON's top-level
// "format_version" and the CSV's last column: raised with every change a
// reader must know of. A file without it is version 1; 2 brought the
// practical ranks beside the strict ones, the precision account and the
// throughput figures.
inline constexpr int RankFormatVersion = 2;

// Why the run ended, as the header's "Stopped:" line says it: the rounds
// asked for, the precision aimed at, the time (short of the aim for how
// many ratios), or an interrupt.
std::string StopText(const RankMeasurements& Data, const RankFigures& Figures);

// Figures with a fixed number of decimals and a decimal point.
std::string Fixed(double Value, int Decimals);
