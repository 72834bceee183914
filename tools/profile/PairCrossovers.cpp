// SPDX-License-Identifier: MIT
#include "PairCrossovers.h"

#include "CrossoverSummary.h"

// Decides which of two routines leads at a length, and where the lead changes hands. The ratio is
// first over second, so a high one puts the second ahead; a median of 0 switches its ns test off.
// FindPairCrossovers drops the ties before it looks for two lengths in a row.
int AheadOf(double RatioLow, double RatioHigh, double FirstNs, double SecondNs) {
  // The lead in ns at the interval's end: the slower one's time less the faster's.
  const bool secondAhead = RatioLow > 1 + TieMargin && (SecondNs <= 0 || (RatioLow - 1) * SecondNs > TieFloorNs);
  if (secondAhead) return +1;
  const bool firstAhead =
      RatioHigh < 1 / (1 + TieMargin) && (FirstNs <= 0 || (1 / RatioHigh - 1) * FirstNs > TieFloorNs);
  if (firstAhead) return -1;
  return 0;
}

std::vector<PairCrossover> FindPairCrossovers(const std::vector<PairOrder>& Orders) {
  std::vector<PairOrder> decided;
  for (const PairOrder& order : Orders)
    if (order.Ahead != 0) decided.push_back(order);
  std::vector<PairCrossover> crossovers;
  size_t first = 0;
  while (first + 1 < decided.size() && decided[first + 1].Ahead != decided[first].Ahead) ++first;
  if (first + 1 >= decided.size()) return crossovers;
  int leader = decided[first].Ahead;
  int32_t lastLed = decided[first].Length;
  for (size_t n = first + 1; n < decided.size(); ++n) {
    if (decided[n].Ahead == leader) {
      lastLed = decided[n].Length;
    } else if (n + 1 < decided.size() && decided[n + 1].Ahead == decided[n].Ahead) {
      // Leads of -1 at 4 and 8, then +1 at 12 and 16, give {8, 12, +1}.
      crossovers.push_back({lastLed, decided[n].Length, decided[n].Ahead});
      leader = decided[n].Ahead;
      lastLed = decided[n].Length;
    }
  }
  return crossovers;
}
