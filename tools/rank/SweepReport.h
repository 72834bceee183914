// SPDX-License-Identifier: MIT
#pragma once

#include <QJsonObject>
#include <string>

#include "RankRounds.h"
#include "RunConditions.h"
#include "SweepFigures.h"
#include "SweepRoutines.h"

// Everything a finished (or interrupted) sweep reports.
struct SweepResult {
  const SweptRoutines& Swept;
  const RankMeasurements& Data;
  const SweepFigures& Figures;
  const RunConditions& Conditions;
};

// Per algorithm a table of the sixteen positions: the median total, the
// ratio to the fastest position with its interval, "slower" beyond the
// margin, the shipped copies that lie at the position, and where each loop
// lies and what it crosses there; a summary line of the slower positions.
std::string SweepReportText(const SweepResult& Result);

// One line per algorithm and position: algorithm,position,copies,total,
// total_low,total_high,ratio,ratio_low,ratio_high,fastest,slower,rounds,loops
// (loops: "pair 124..147 crosses 16 32 64; byte 166..180 crosses 16").
std::string SweepReportCsv(const SweepResult& Result);

// {"program": "tessarine-rank", "kind": "sweep", ..., "sweep": [{"algorithm",
// "loops": [...], "positions": [{"position", "copies", "total", "ratio",
// "fastest", "slower", "loops": [...]}]}]}.
std::string SweepReportJson(const SweepResult& Result, const QJsonObject& System);
