// SPDX-License-Identifier: MIT
#pragma once

#include <QJsonObject>
#include <array>
#include <string>
#include <vector>

#include "RankReport.h"

// The whole result as one JSON object: the system description, the settings
// (seed, processor, slices), the conditions, per routine its figures with
// its name beside them, the ranking, the placement verdicts, and every raw
// slice time with the slice and the order of each round.
QJsonObject RankReportObject(const RankResult& Result, const QJsonObject& System);
std::string RankReportJson(const RankResult& Result, const QJsonObject& System);

// What the JSON reports of a measured run start with: the program, the
// format, the system, the seed, the rounds (all and used), whether the run
// completed, its seconds and the intervals' confidence.
QJsonObject RankRunJson(const RankMeasurements& Data, int RoundsUsed, const QJsonObject& System);

// How the workloads are cut: per workload its scale, steps and slices.
QJsonObject SlicesJson(const std::array<std::vector<WorkloadSlice>, WorkloadKindCount>& Slices);
