// SPDX-License-Identifier: MIT
#pragma once

#include <QJsonObject>
#include <string>

#include "RankReport.h"

// The version of the JSON's layout, its top-level "format_version": raised
// with every change a reader must know of. A file without it is version 1.
inline constexpr int RankFormatVersion = 1;

// The whole result as one JSON object: the system description, the settings
// (seed, processor, slices), the conditions, per routine its figures with
// its name beside them, the ranking, the placement verdicts, and every raw
// slice time with the slice and the order of each round.
std::string RankReportJson(const RankResult& Result, const QJsonObject& System);
