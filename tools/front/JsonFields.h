// SPDX-License-Identifier: MIT
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <array>
#include <string>
#include <vector>

#include "MedianInterval.h"

// The pieces the companions' JSON reports are built from.

// A text of the programs (UTF-8) as a JSON string.
QString JsonText(const std::string& Text);

QJsonArray JsonNumbers(const std::vector<double>& Values);
QJsonArray JsonTexts(const std::vector<std::string>& Texts);

// {"median", "low", "high", "coverage", "count"}.
QJsonObject EstimateJson(const MedianEstimate& Estimate);

// The load averages over 1, 5 and 15 minutes, as [1, 5, 15].
QJsonArray LoadJson(const std::array<double, 3>& Load);

// The processors a run took turns on, in their order.
QJsonArray ProcessorsJson(const std::vector<int>& Processors);

// First's members and Second's (Second's where both have a name). The
// members are written in the order of their names either way.
QJsonObject JoinedJson(QJsonObject First, const QJsonObject& Second);

// The document as the reports write it: indented.
std::string IndentedJson(const QJsonObject& Object);
