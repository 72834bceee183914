// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "QuietRounds.h"

namespace {

// Cells that move by a few percent from round to round; Slowed rounds are
// Factor slower in every cell but the last, which the host barely touches.
std::vector<std::vector<double>> Cells(int rounds, const std::vector<int>& slowed, double factor) {
  std::vector<std::vector<double>> cells;
  for (int c = 0; c < 5; ++c) {
    std::vector<double> row;
    for (int round = 0; round < rounds; ++round) {
      double value = (10.0 + c) * (1 + 0.02 * std::sin(round * 1.7 + c));
      const bool hit = std::find(slowed.begin(), slowed.end(), round) != slowed.end();
      if (hit) value *= c == 4 ? 1.02 : factor;
      row.push_back(value);
    }
    cells.push_back(row);
  }
  return cells;
}

TEST(FindQuietRounds, LeavesOutTheStretchesTheHostSlowedDown) {
  // More than half the rounds slowed by 60 %: the medians lie in the slow
  // state, yet the quiet rounds are found.
  std::vector<int> slowed;
  for (int round = 10; round < 40; ++round) slowed.push_back(round);
  const RoundQuietness quietness = FindQuietRounds(Cells(50, slowed, 1.6));
  ASSERT_EQ(quietness.Quiet.size(), 50u);
  for (int round = 0; round < 50; ++round) EXPECT_EQ(quietness.Quiet[round], round < 10 || round >= 40) << round;
  EXPECT_EQ(quietness.QuietCount, 20);
  EXPECT_NEAR(quietness.Slowdown[20] / quietness.Slowdown[0], 1.6, 0.05);
}

TEST(FindQuietRounds, KeepsEveryRoundOfAQuietMachine) {
  const RoundQuietness quietness = FindQuietRounds(Cells(40, {}, 1.0));
  EXPECT_EQ(quietness.QuietCount, 40);
  // A slowdown within the margin is no disturbance.
  EXPECT_EQ(FindQuietRounds(Cells(40, {3, 4, 5}, 1.05)).QuietCount, 40);
  EXPECT_EQ(FindQuietRounds(Cells(40, {3, 4, 5}, 1.3)).QuietCount, 37);
}

TEST(FindQuietRounds, AShortRunKeepsSixRoundsAtLeast) {
  // Eight rounds, each 20 % slower than the one before: the tenth
  // percentile alone would keep one.
  std::vector<double> cell;
  for (int round = 0; round < 8; ++round) cell.push_back(std::pow(1.2, round));
  const RoundQuietness quietness = FindQuietRounds({cell});
  EXPECT_EQ(quietness.QuietCount, 6);
  EXPECT_FALSE(quietness.Quiet[6]);
  EXPECT_EQ(FindQuietRounds({{1.0, 5.0, 9.0}}).QuietCount, 3);
}

TEST(FindQuietRounds, EdgeCases) {
  EXPECT_EQ(FindQuietRounds({}).QuietCount, 0);
  EXPECT_EQ(FindQuietRounds({{}}).Quiet.size(), 0u);
  // One round is its own quiet level; cells of zeros count for nothing.
  const RoundQuietness one = FindQuietRounds({{5.0}, {0.0}});
  EXPECT_EQ(one.QuietCount, 1);
  EXPECT_EQ(one.Slowdown[0], 1.0);
}

}  // namespace
