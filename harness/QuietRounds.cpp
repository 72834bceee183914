// SPDX-License-Identifier: MIT
#include "QuietRounds.h"

#include <algorithm>

namespace {

// Finds the rounds that ran near the fast end of a measurement. Each cell's times are divided by
// that cell's median, so long and short workloads weigh alike; the median across cells is the
// round's slowdown, and rounds close to a low-ranked slowdown count as quiet.
double MedianOf(std::vector<double> Values) {
  const size_t middle = Values.size() / 2;
  std::nth_element(Values.begin(), Values.begin() + static_cast<std::ptrdiff_t>(middle), Values.end());
  const double upper = Values[middle];
  if (Values.size() % 2 == 1) return upper;
  // For an even count nth_element leaves the lower half unsorted before middle, so its maximum is
  // the other middle value: 4, 1, 3, 2 gives (2 + 3) / 2 = 2.5.
  return (*std::max_element(Values.begin(), Values.begin() + static_cast<std::ptrdiff_t>(middle)) + upper) / 2;
}

}  // namespace

RoundQuietness FindQuietRounds(const std::vector<std::vector<double>>& Cells, size_t MinimumKept) {
  RoundQuietness quietness;
  if (Cells.empty() || Cells.front().empty()) return quietness;
  const size_t rounds = Cells.front().size();
  std::vector<std::vector<double>> relative;
  for (const std::vector<double>& cell : Cells) {
    const double median = MedianOf(cell);
    if (median <= 0) continue;
    std::vector<double> row;
    row.reserve(rounds);
    for (double value : cell) row.push_back(value / median);
    relative.push_back(std::move(row));
  }
  // Without a cell of positive median these stay 1.0, and all rounds count as quiet.
  quietness.Slowdown.assign(rounds, 1.0);
  if (!relative.empty()) {
    std::vector<double> column(relative.size());
    for (size_t round = 0; round < rounds; ++round) {
      for (size_t c = 0; c < relative.size(); ++c) column[c] = relative[c][round];
      quietness.Slowdown[round] = MedianOf(column);
    }
  }
  // With six kept, 100 rounds take index max(9, 5) = 9 and 20 rounds take max(1, 5) = 5.
  std::vector<double> sorted = quietness.Slowdown;
  std::sort(sorted.begin(), sorted.end());
  // The tenth percentile, but never below the sixth fastest round (or the
  // MinimumKept-th): fewer than six rounds give no 95 % interval.
  quietness.QuietLevel = sorted[std::max((rounds - 1) / 10, std::min<size_t>(rounds, std::max<size_t>(MinimumKept, 1)) - 1)];
  for (double slowdown : quietness.Slowdown) {
    const bool quiet = slowdown <= quietness.QuietLevel * (1 + QuietMargin);
    quietness.Quiet.push_back(quiet);
    quietness.QuietCount += quiet ? 1 : 0;
  }
  return quietness;
}
