// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "BenchmarkComparison.h"
#include "BrokenCandidates.h"

namespace {

// Checks the arithmetic on benchmark rounds with made-up scores, and then one real comparison
// whose routine faults. Scores builds a round whose total is the sum of its three parts, widened
// to 64 bits before adding so that large scores cannot overflow. Summarise reduces the rounds of
// one side, and TotalRatio sets the best totals of both sides against each other.
BenchmarkScores Scores(int32_t Small, int32_t Medium, int32_t Large) {
  return {Small, Medium, Large, int64_t{Small} + Medium + Large};
}

TEST(BenchmarkComparison, BestRoundIsTheSmallestTotalWithItsOwnScores) {
  // The totals are 60, 54 and 65. The second round wins although the third has the smaller Small,
  // 9, so taking the minimum of each field would fail here.
  const RoundsSummary summary = Summarise({Scores(10, 20, 30), Scores(12, 16, 26), Scores(9, 25, 31)});
  EXPECT_EQ(summary.Best.Small, 12);
  EXPECT_EQ(summary.Best.Medium, 16);
  EXPECT_EQ(summary.Best.Large, 26);
  EXPECT_EQ(summary.Best.Total, 54);
  EXPECT_EQ(summary.WorstTotal, 65);
  // As the window's spread figure: the difference over the mean.
  ASSERT_TRUE(summary.Spread);
  // The mean is that of the best and worst totals, (54 + 65) / 2 = 59.5, not of all three rounds;
  // the spread is about 18.5 percent.
  EXPECT_DOUBLE_EQ(*summary.Spread, 100.0 * 11 / 59.5);
}

TEST(BenchmarkComparison, SpreadNeedsTwoRoundsAndATime) {
  EXPECT_FALSE(Summarise({Scores(1, 2, 3)}).Spread);
  // Zero totals have a zero mean to divide by, so the spread is absent; equal rounds with a time
  // give a real 0.
  EXPECT_FALSE(Summarise({Scores(0, 0, 0), Scores(0, 0, 0)}).Spread);
  EXPECT_DOUBLE_EQ(*Summarise({Scores(1, 2, 3), Scores(1, 2, 3)}).Spread, 0.0);
}

TEST(BenchmarkComparison, RatioOfTheBestTotals) {
  BenchmarkComparison comparison;
  comparison.Routine = {Scores(30, 30, 40), Scores(20, 30, 30)};
  comparison.Reference = {Scores(50, 50, 60), Scores(60, 60, 80)};
  ASSERT_TRUE(TotalRatio(comparison));
  // The best totals are 80 and 160, from different rounds: the second of the routine and the first
  // of the reference.
  EXPECT_DOUBLE_EQ(*TotalRatio(comparison), 80.0 / 160.0);
  comparison.Reference = {Scores(0, 0, 0)};
  EXPECT_FALSE(TotalRatio(comparison)) << "a reference too fast for the clock";
  comparison.Reference.clear();
  EXPECT_FALSE(TotalRatio(comparison)) << "a run that ended before the reference";
}

// A fault ends the comparison with the name of the routine that faulted.
TEST(BenchmarkComparison, FaultInTheRoutineEndsItNamed) {
  std::vector<std::string> started;
  const BenchmarkComparison comparison = BenchmarkAgainstReference(
      BrokenFaults, "BrokenFaults", 3,
      [&started](const std::string& Name, int Round, int) { started.push_back(Name + std::to_string(Round)); });
  // A prefix test, as the address that follows differs from run to run.
  EXPECT_EQ(comparison.Fault.rfind("BrokenFaults: Access violation at address ", 0), 0u) << comparison.Fault;
  EXPECT_TRUE(comparison.Routine.empty());
  EXPECT_TRUE(comparison.Reference.empty());
  // Three rounds were asked for, but the single entry shows that neither the reference nor a
  // second round was started.
  EXPECT_EQ(started, std::vector<std::string>{"BrokenFaults1"});
}

}  // namespace
