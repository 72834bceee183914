// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "MedianInterval.h"

namespace {

struct RanksCase {
  int Count;
  int Low;
  int High;
  double Coverage;
};

// The ranks of the tables of distribution-free intervals, and what tiny
// samples can give.
TEST(MedianIntervalRanks, MatchTheBinomialTables) {
  const RanksCase cases[] = {
      {1, 1, 1, 0.0},        {2, 1, 2, 0.5},         {5, 1, 5, 0.9375},    {6, 1, 6, 0.96875},
      {8, 1, 8, 0.9921875},  {9, 2, 8, 0.9609375},   {20, 6, 15, 0.958610}, {100, 40, 61, 0.964800},
  };
  for (const RanksCase& c : cases) {
    SCOPED_TRACE(c.Count);
    const MedianRanks ranks = MedianIntervalRanks(c.Count);
    EXPECT_EQ(ranks.Low, c.Low);
    EXPECT_EQ(ranks.High, c.High);
    EXPECT_NEAR(ranks.Coverage, c.Coverage, 1e-5);
    EXPECT_EQ(ranks.Low + ranks.High, c.Count + 1);
  }
}

TEST(MedianIntervalRanks, KeepAtLeastTheConfidenceForLargeSamples) {
  for (int n : {6, 7, 50, 51, 999, 10000, 100001}) {
    SCOPED_TRACE(n);
    const MedianRanks ranks = MedianIntervalRanks(n);
    EXPECT_GE(ranks.Coverage, 0.95);
    // One rank narrower would fall below it.
    const MedianRanks looser = MedianIntervalRanks(n, 0.5);
    EXPECT_GE(looser.Low, ranks.Low);
  }
  // About 1.96 standard deviations of the rank, sqrt(n)/2, either side.
  const MedianRanks ranks = MedianIntervalRanks(10000);
  EXPECT_NEAR(ranks.Low, 5000 - 1.96 * 50, 2);
}

TEST(EstimateMedian, OrderStatisticsOfAnUnsortedSample) {
  // 20 values: 1 .. 20 shuffled; ranks 6 and 15.
  const std::vector<double> sample = {7, 19, 3, 12, 1, 20, 5, 14, 9, 16, 2, 11, 18, 4, 13, 8, 17, 6, 15, 10};
  const MedianEstimate estimate = EstimateMedian(sample);
  EXPECT_EQ(estimate.Median, 10.5);
  EXPECT_EQ(estimate.Low, 6);
  EXPECT_EQ(estimate.High, 15);
  EXPECT_EQ(estimate.Count, 20);
  ASSERT_TRUE(estimate.RelativeHalfWidth());
  EXPECT_NEAR(*estimate.RelativeHalfWidth(), 100.0 * 4.5 / 10.5, 1e-9);
}

TEST(EstimateMedian, OutliersMoveNeitherTheMedianNorTheInterval) {
  std::vector<double> sample;
  for (int n = 0; n < 99; ++n) sample.push_back(100.0 + n % 10);
  const MedianEstimate calm = EstimateMedian(sample);
  // Three of the slowest rounds hit by a burst of the host, one enormously.
  sample[9] = 1e6;
  sample[49] = 5000;
  sample[79] = 900;
  const MedianEstimate burst = EstimateMedian(sample);
  EXPECT_EQ(burst.Median, calm.Median);
  EXPECT_EQ(burst.Low, calm.Low);
  EXPECT_EQ(burst.High, calm.High);
}

TEST(EstimateMedian, TinySamplesGiveTheirRangeAndSaySo) {
  const MedianEstimate one = EstimateMedian({42});
  EXPECT_EQ(one.Median, 42);
  EXPECT_EQ(one.Low, 42);
  EXPECT_EQ(one.High, 42);
  EXPECT_EQ(one.Coverage, 0);
  const MedianEstimate three = EstimateMedian({3, 1, 2});
  EXPECT_EQ(three.Median, 2);
  EXPECT_EQ(three.Low, 1);
  EXPECT_EQ(three.High, 3);
  EXPECT_EQ(three.Coverage, 0.75);
  EXPECT_THROW(EstimateMedian({}), std::invalid_argument);
  EXPECT_FALSE(EstimateMedian({0, 0}).RelativeHalfWidth());
}

TEST(PairRatio, CancelsWhatARoundDidToBoth) {
  // B's times swing by a factor of three from round to round; A is always
  // 2 % faster in the same round, so the paired ratio is sure of it.
  std::vector<double> a;
  std::vector<double> b;
  for (int n = 0; n < 30; ++n) {
    const double round = 100.0 * (1 + n % 3);
    b.push_back(round);
    a.push_back(round * (n % 2 == 0 ? 0.979 : 0.981));
  }
  const PairedRatio paired = PairRatio(a, b);
  EXPECT_NEAR(paired.Ratio.Median, 0.98, 0.0011);
  EXPECT_EQ(paired.Order(), -1);
  EXPECT_TRUE(paired.Differ());
  EXPECT_EQ(PairRatio(b, a).Order(), 1);
}

TEST(PairRatio, AnIntervalThatHoldsOneIsATie) {
  const std::vector<double> a = {99, 101, 100, 98, 102, 100, 97, 103, 100, 101};
  const std::vector<double> b(a.size(), 100.0);
  const PairedRatio paired = PairRatio(a, b);
  EXPECT_LE(paired.Ratio.Low, 1.0);
  EXPECT_GE(paired.Ratio.High, 1.0);
  EXPECT_EQ(paired.Order(), 0);
  EXPECT_FALSE(paired.Differ());
}

TEST(PairRatio, TooFewRoundsTellNothingApart) {
  // Five rounds: the whole range holds the median with 93.75 % only, so
  // even a routine twice as fast in every round is not called different.
  const PairedRatio five = PairRatio({1, 1, 1, 1, 1}, {2, 2, 2, 2, 2});
  EXPECT_FALSE(five.Ratio.Reached());
  EXPECT_EQ(five.Order(), 0);
  const PairedRatio six = PairRatio({1, 1, 1, 1, 1, 1}, {2, 2, 2, 2, 2, 2});
  EXPECT_TRUE(six.Ratio.Reached());
  EXPECT_EQ(six.Order(), -1);
  // A stricter confidence needs more rounds: 99.2 % (six pairs, Bonferroni) from 8.
  EXPECT_EQ(PairRatio(std::vector<double>(8, 1.0), std::vector<double>(8, 2.0), 1 - 0.05 / 6).Order(), -1);
  EXPECT_EQ(PairRatio(std::vector<double>(7, 1.0), std::vector<double>(7, 2.0), 1 - 0.05 / 6).Order(), 0);
}

TEST(PairRatio, LeavesOutRoundsWithoutBothTimes) {
  const PairedRatio paired = PairRatio({1, 2, 3, NAN}, {0, 1, 1, 1});
  EXPECT_EQ(paired.Ratio.Count, 2);
  EXPECT_EQ(paired.Ratio.Median, 2.5);
  EXPECT_THROW(PairRatio({1, 2}, {1}), std::invalid_argument);
  EXPECT_THROW(PairRatio({1}, {0}), std::invalid_argument);
}

}  // namespace
