// SPDX-License-Identifier: MIT
#include "PairCrossovers.h"

#include "CrossoverSummary.h"

int AheadOf(double RatioLow, double RatioHigh) {
  if (RatioLow > 1 + TieMargin) return +1;
  if (RatioHigh < 1 / (1 + TieMargin)) return -1;
  return 0;
}

std::vector<PairCrossover> FindPairCrossovers(const std::vector<PairOrder>& Orders) {
  std::vector<PairOrder> decided;
  for (const PairOrder& order : Orders)
    if (order.Ahead != 0) decided.push_back(order);
  std::vector<PairCrossover> crossovers;
  if (decided.empty()) return crossovers;
  int leader = decided.front().Ahead;
  int32_t lastLed = decided.front().Length;
  for (size_t n = 1; n < decided.size(); ++n) {
    if (decided[n].Ahead == leader) {
      lastLed = decided[n].Length;
    } else if (n + 1 < decided.size() && decided[n + 1].Ahead == decided[n].Ahead) {
      crossovers.push_back({lastLed, decided[n].Length, decided[n].Ahead});
      leader = decided[n].Ahead;
      lastLed = decided[n].Length;
    }
  }
  return crossovers;
}
