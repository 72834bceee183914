// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ChangeInterval.h"
#include "MedianInterval.h"
#include "SerialDependence.h"

namespace {

// Rounds that are independent draws: 1 +- 1 %, from a fixed generator.
std::vector<double> IndependentRounds(int Count, uint64_t Seed) {
  std::vector<double> rounds;
  uint64_t x = Seed;
  for (int n = 0; n < Count; ++n) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    rounds.push_back(1.0 + 0.02 * (static_cast<double>(x % 1000) / 1000.0 - 0.5));
  }
  return rounds;
}

// A state that holds for Stretch rounds at a time: every SlowOfEvery-th
// stretch (0, SlowOfEvery, ...) Slow times slower, each round with the
// independent noise above.
std::vector<double> RoundsInStretches(int Count, int Stretch, double Slow, int SlowOfEvery, uint64_t Seed) {
  std::vector<double> rounds = IndependentRounds(Count, Seed);
  for (int n = 0; n < Count; ++n)
    if ((n / Stretch) % SlowOfEvery == 0) rounds[static_cast<size_t>(n)] *= Slow;
  return rounds;
}

TEST(AutocorrelationTime, IndependentRoundsCountAsThemselves) {
  EXPECT_LT(AutocorrelationTime(IndependentRounds(200, 88172645463325252ull)), 1.5);
  EXPECT_EQ(AutocorrelationTime({1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2}), 1.0);  // alternating: never below 1
  EXPECT_EQ(AutocorrelationTime(std::vector<double>(50, 3.0)), 1.0);           // constant
  EXPECT_EQ(AutocorrelationTime({1, 1, 1, 2, 2, 2, 2}), 1.0);                  // too short to tell
  EXPECT_EQ(EffectiveCount(200, 1.0), 200);
  EXPECT_EQ(EffectiveCount(5, 40.0), 1);
  EXPECT_EQ(EffectiveCount(0, 1.0), 0);
}

TEST(AutocorrelationTime, RoundsInLongStretchesCountAsFewer) {
  const std::vector<double> rounds = RoundsInStretches(200, 20, 1.1, 2, 2463534242ull);
  const double time = AutocorrelationTime(rounds);
  EXPECT_GT(time, 8.0);
  EXPECT_LE(EffectiveCount(200, time), 25);
}

TEST(EstimateMedianOfSeries, StretchesTheIntervalOfDependentRounds) {
  const std::vector<double> independent = IndependentRounds(120, 362436069ull);
  const MedianEstimate plain = EstimateMedian(independent);
  const MedianEstimate series = EstimateMedianOfSeries(independent);
  EXPECT_EQ(series.Low, plain.Low);
  EXPECT_EQ(series.High, plain.High);
  EXPECT_EQ(series.EffectiveCount, 120);

  // The same values, in stretches of a slow and a fast state: the same
  // median, a wider interval that still holds its confidence.
  const std::vector<double> stretched = RoundsInStretches(120, 10, 1.1, 3, 362436069ull);
  const MedianEstimate together = EstimateMedian(stretched);
  const MedianEstimate apart = EstimateMedianOfSeries(stretched);
  EXPECT_EQ(apart.Median, together.Median);
  EXPECT_LT(apart.EffectiveCount, 30);
  EXPECT_GT(apart.AutocorrelationTime, 4.0);
  EXPECT_LE(apart.Low, together.Low);
  EXPECT_GE(apart.High, together.High);
  EXPECT_GT(apart.High - apart.Low, 2 * (together.High - together.Low));
  EXPECT_GE(apart.Coverage, 0.95);
}

// Two runs of the same code whose state held a different share of their
// rounds (4 in 10 and 6 in 10 stretches slow): counted as independent draws
// the rounds make the share look like a change; counted as the few stretches
// they are, they do not.
TEST(EstimateChange, OfRunsInLongStretchesCountsTheStretches) {
  std::vector<double> before = RoundsInStretches(200, 20, 1.1, 2, 521288629ull);
  std::vector<double> after = RoundsInStretches(200, 20, 1.1, 2, 88675123ull);
  // after: 6 slow stretches of 10 (0, 2, 4, 6, 8 and 9); before: 4 (8 made fast).
  for (int n = 180; n < 200; ++n) after[static_cast<size_t>(n)] *= 1.1;
  for (int n = 160; n < 180; ++n) before[static_cast<size_t>(n)] /= 1.1;
  const ChangeEstimate change = EstimateChange(before, after);
  EXPECT_GT(change.Percent(), 0.0);
  EXPECT_LT(change.LowPercent(), 0.0);
  EXPECT_GT(change.HighPercent(), 0.0);
  EXPECT_GE(change.Coverage, 0.95);
  EXPECT_LT(change.EffectiveBeforeCount, 40);
  EXPECT_LT(change.EffectiveAfterCount, 40);

  // The same values shuffled out of their stretches: a change it is sure of.
  auto scatter = [](const std::vector<double>& Rounds) {
    std::vector<double> scattered;
    for (int start = 0; start < 20; ++start)
      for (size_t n = static_cast<size_t>(start); n < Rounds.size(); n += 20) scattered.push_back(Rounds[n]);
    return scattered;
  };
  const ChangeEstimate counted = EstimateChange(scatter(before), scatter(after));
  EXPECT_GT(counted.LowPercent(), 0.0);
}

}  // namespace
