// SPDX-License-Identifier: MIT
#pragma once

#include <QChar>
#include <QString>
#include <optional>

// The spread of two results, in percent: 100 x |A - B| / ((A + B) / 2).
// None for two zeros, where it is undefined.
std::optional<double> Spread(double A, double B);

// Whether Letter names a placed copy: "a" to "d".
bool IsCopyLetter(QChar Letter);

// Placed copies of one algorithm: equal bases, both with a copy letter. The
// reference "CompareMemRTL" ends in "L" and never matches.
bool AreCopiesOfOneAlgorithm(const QString& Name1, const QString& Name2);
