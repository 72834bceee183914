// SPDX-License-Identifier: MIT
#include "SpreadRule.h"

#include <cmath>

#include "ReportLineFields.h"

// Computes the percentage spread of two results and recognises copies of one algorithm by name.
std::optional<double> Spread(double A, double B) {
  if (A == 0 && B == 0) return std::nullopt;
  // For 90 and 110: 100 * 20 / 100 = 20 percent.
  return 100 * std::fabs(A - B) / ((A + B) / 2);
}

bool IsCopyLetter(QChar Letter) {
  return Letter == u'a' || Letter == u'b' || Letter == u'c' || Letter == u'd';
}

bool AreCopiesOfOneAlgorithm(const QString& Name1, const QString& Name2) {
  return NameBase(Name1) == NameBase(Name2) && IsCopyLetter(NameCopyLetter(Name1)) &&
         IsCopyLetter(NameCopyLetter(Name2));
}
