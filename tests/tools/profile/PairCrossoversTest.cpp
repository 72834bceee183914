// SPDX-License-Identifier: MIT
#include "PairCrossovers.h"

#include <gtest/gtest.h>

#include "CrossoverSummary.h"

namespace {

std::vector<PairOrder> Orders(const std::vector<int>& Ahead) {
  std::vector<PairOrder> orders;
  for (size_t n = 0; n < Ahead.size(); ++n) orders.push_back({int32_t(n * 10), Ahead[n]});
  return orders;
}

TEST(PairCrossovers, TiesPlaceNeitherAndALeadMustHoldTwice) {
  const struct {
    std::vector<int> Ahead;
    std::vector<PairCrossover> Crossovers;
  } cases[] = {
      {{-1, -1, +1, +1}, {{10, 20, +1}}},
      {{-1, -1, 0, +1, +1}, {{10, 30, +1}}},            // across a tie: last led at 10, leads from 30
      {{-1, -1, +1, -1, -1}, {}},                       // one length is noise
      {{-1, -1, +1, 0, +1, -1, -1}, {{10, 20, +1}, {40, 50, -1}}},
      {{0, 0, +1, +1}, {}},                             // no change of places: a lead from the start
      {{-1, -1, +1}, {}},                               // a last length alone is not yet a lead
      {{-1, +1, +1}, {}},                               // nor a first one
      {{+1, -1, -1, +1, +1}, {{20, 30, +1}}},           // the lead held twice first is the first
      {{}, {}},
  };
  for (const auto& item : cases) {
    const std::vector<PairCrossover> found = FindPairCrossovers(Orders(item.Ahead));
    ASSERT_EQ(found.size(), item.Crossovers.size());
    for (size_t n = 0; n < found.size(); ++n) {
      EXPECT_EQ(found[n].LastBefore, item.Crossovers[n].LastBefore);
      EXPECT_EQ(found[n].From, item.Crossovers[n].From);
      EXPECT_EQ(found[n].Ahead, item.Crossovers[n].Ahead);
    }
  }
}

TEST(PairCrossovers, TheOrderComesFromTheRatiosIntervalAgainstTheTieMargin) {
  EXPECT_EQ(AheadOf(1.05, 1.2), +1);  // the first is slower: the second ahead
  EXPECT_EQ(AheadOf(1 + TieMargin, 1.2), 0);
  EXPECT_EQ(AheadOf(0.8, 0.9), -1);
  EXPECT_EQ(AheadOf(0.8, 1 / (1 + TieMargin)), 0);
  EXPECT_EQ(AheadOf(0.9, 1.1), 0);
  // With the times: 10 % slower at 7 ns is 0.7 ns, within the floor; at 8 ns
  // it is 0.8 ns, a lead.
  EXPECT_EQ(AheadOf(1.1, 1.2, 8.0, 7.0), 0);
  EXPECT_EQ(AheadOf(1.1, 1.2, 9.2, 8.0), +1);
  EXPECT_EQ(AheadOf(0.8, 1 / 1.1, 7.0, 8.0), 0);
  EXPECT_EQ(AheadOf(0.8, 1 / 1.1, 8.0, 9.2), -1);
}

}  // namespace
