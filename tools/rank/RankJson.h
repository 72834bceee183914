// SPDX-License-Identifier: MIT
#pragma once

#include <QJsonObject>
#include <string>

#include "RankReport.h"

// The whole result as one JSON object: the system description, the settings
// (seed, processor, slices), the conditions, per routine its figures with
// its name beside them, the ranking, the placement verdicts, and every raw
// slice time with the slice and the order of each round.
std::string RankReportJson(const RankResult& Result, const QJsonObject& System);
