// SPDX-License-Identifier: MIT
#include "RankPrecision.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

// Measures from the median to each end and keeps the larger distance, so a lopsided interval is
// judged by its worse side: median 2.00 with 1.98 to 2.03 gives 100 * 0.03 / 2 = 1.5. Dividing by
// the absolute median keeps the reach positive for a negative median. AccountPrecision holds this
// figure against the target.
double IntervalReachPercent(const MedianEstimate& Estimate) {
  if (Estimate.Median == 0) return 0;
  const double median = std::fabs(Estimate.Median);
  return 100.0 * std::max(Estimate.High - Estimate.Median, Estimate.Median - Estimate.Low) / median;
}

PrecisionAccount AccountPrecision(const std::vector<MedianEstimate>& Ratios, int Rounds, double TargetPercent) {
  PrecisionAccount account;
  account.TargetPercent = TargetPercent;
  account.Rounds = Rounds;
  for (size_t r = 0; r < Ratios.size(); ++r) {
    // The reference's ratio to itself is 1 in every round.
    const double reach = r == 0 ? 0 : IntervalReachPercent(Ratios[r]);
    account.ReachPercent.push_back(reach);
    // Strictly greater, so the first of equal reaches stays the widest; with no reach above 0,
    // Widest keeps its initial 0, the reference.
    if (reach > account.WidestPercent) {
      account.WidestPercent = reach;
      account.Widest = r;
    }
    // A reach equal to the target counts as within it. Without a target the list stays empty,
    // which is why Reached() tests the target as well.
    if (TargetPercent > 0 && reach > TargetPercent) account.Short.push_back(r);
  }
  // Sorts routine indices by the reach they point to; being stable, it leaves routines of equal
  // reach in list order.
  std::stable_sort(account.Short.begin(), account.Short.end(),
                   [&account](size_t a, size_t b) { return account.ReachPercent[a] > account.ReachPercent[b]; });
  return account;
}

std::string PercentFigure(double Value, int Decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", Decimals, Value);
  return text;
}

std::string ShortRoutinesText(const PrecisionAccount& Account, const std::vector<std::string>& Names, size_t Shown) {
  std::string text;
  const size_t named = std::min(Shown, Account.Short.size());
  for (size_t n = 0; n < named; ++n) {
    if (n > 0) text += ", ";
    const size_t r = Account.Short[n];
    text += Names[r] + " ±" + PercentFigure(Account.ReachPercent[r], 1) + " %";
  }
  // With 7 routines short and Shown at 4, four are named and " and 3 more" follows.
  if (Account.Short.size() > named) text += " and " + std::to_string(Account.Short.size() - named) + " more";
  return text;
}
