// SPDX-License-Identifier: MIT
#include "SerialDependence.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Mid-ranks, so that equal values weigh alike.
std::vector<double> Ranks(const std::vector<double>& Series) {
  std::vector<size_t> order(Series.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&Series](size_t a, size_t b) { return Series[a] < Series[b]; });
  std::vector<double> ranks(Series.size());
  // Each pass takes one run of equal values, sorted positions first to last, and gives them all
  // its middle: 5, 5, 9 get the ranks 0.5, 0.5 and 2.
  for (size_t first = 0; first < order.size();) {
    size_t last = first;
    while (last + 1 < order.size() && Series[order[last + 1]] == Series[order[first]]) ++last;
    const double rank = (static_cast<double>(first) + static_cast<double>(last)) / 2.0;
    for (size_t k = first; k <= last; ++k) ranks[order[k]] = rank;
    first = last + 1;
  }
  return ranks;
}

}  // namespace

double AutocorrelationTime(const std::vector<double>& Series) {
  const size_t n = Series.size();
  if (n < 8) return 1.0;
  std::vector<double> centred = Ranks(Series);
  const double mean = std::accumulate(centred.begin(), centred.end(), 0.0) / static_cast<double>(n);
  for (double& value : centred) value -= mean;
  double variance = 0;
  for (double value : centred) variance += value * value;
  // In a constant series every rank is (n - 1) / 2, which is also the mean, so the sum is exactly
  // 0 and correlation() would divide by it.
  if (variance == 0) return 1.0;
  const auto correlation = [&](size_t Lag) {
    double sum = 0;
    for (size_t k = 0; k + Lag < n; ++k) sum += centred[k] * centred[k + Lag];
    return sum / variance;
  };
  double time = 1.0;
  // With n = 8 the pairs are lags 1, 2 and 3, 4; with n = 10 lag 5 has no partner within n / 2 and
  // is left out.
  for (size_t lag = 1; lag + 1 <= n / 2; lag += 2) {
    const double pair = correlation(lag) + correlation(lag + 1);
    if (pair <= 0) break;
    time += 2.0 * pair;
  }
  return std::max(1.0, time);
}

int EffectiveCount(int Count, double AutocorrelationTime) {
  if (Count <= 0) return 0;
  // Rounds down: 100 rounds with a time of 30 give 3, with 250 they give 1. The inner max keeps
  // the result from exceeding Count.
  return std::max(1, static_cast<int>(std::floor(Count / std::max(1.0, AutocorrelationTime))));
}
