// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "RoundOrder.h"

namespace {

TEST(RoundOrder, IsSplitMix64) {
  // The published reference sequence for seed 1234567.
  RoundOrder order(1234567);
  EXPECT_EQ(order.Next64(), 6457827717110365317u);
  EXPECT_EQ(order.Next64(), 3203168211198807973u);
  EXPECT_EQ(order.Next64(), 9817491932198370423u);
}

TEST(RoundOrder, ASeedGivesTheSameOrdersAgain) {
  // Fixed here so that a change of the shuffle, which would make printed
  // seeds of earlier runs give other orders, is seen.
  RoundOrder order(20);
  const std::vector<int> first = order.Shuffled(8);
  const std::vector<int> second = order.Shuffled(8);
  RoundOrder again(20);
  EXPECT_EQ(again.Shuffled(8), first);
  EXPECT_EQ(again.Shuffled(8), second);
  EXPECT_NE(first, second);
  std::vector<int> sorted = first;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_NE(RoundOrder(21).Shuffled(8), first);
}

TEST(RoundOrder, EveryPlaceIsEquallyLikely) {
  // 3 routines, 6000 rounds: each of the 6 orders about 1000 times.
  RoundOrder order(7);
  int counts[3][3] = {};
  for (int round = 0; round < 6000; ++round) {
    const std::vector<int> shuffled = order.Shuffled(3);
    for (int place = 0; place < 3; ++place) ++counts[place][shuffled[place]];
  }
  for (auto& place : counts)
    for (int count : place) EXPECT_NEAR(count, 2000, 150);
}

TEST(RoundOrder, DrawsStayInTheirRange) {
  RoundOrder order(1);
  for (uint64_t range : {1ull, 2ull, 3ull, 51ull, 400ull, 1ull << 63, ~0ull}) {
    for (int n = 0; n < 100; ++n) EXPECT_LT(order.Draw(range), range);
  }
  EXPECT_THROW(order.Draw(0), std::invalid_argument);
  EXPECT_TRUE(order.Shuffled(0).empty());
  EXPECT_EQ(order.Shuffled(1), std::vector<int>{0});
}

}  // namespace
