// SPDX-License-Identifier: MIT
#include "CrossoverSummary.h"

#include <gtest/gtest.h>

namespace {

// A standing from (median, ratio, lower end) triples; the fastest has ratio 1.
LengthStanding At(int32_t Length, std::vector<RoutineStanding> Routines) { return {Length, Routines}; }

TEST(CrossoverSummary, ARangeLastsWhileOneOfItsFastestStaysAmongTheFastest) {
  // A leads up to 2, is tied with B at 3 and 4, B leads from 5; C is never close.
  const std::vector<LengthStanding> standings = {
      At(1, {{10, 1, 1}, {14, 1.4, 1.3}, {30, 3, 2.8}}),
      At(2, {{10, 1, 1}, {12, 1.2, 1.1}, {30, 3, 2.8}}),
      At(3, {{10, 1, 1}, {10.2, 1.02, 0.99}, {30, 3, 2.8}}),
      At(4, {{10.5, 1.05, 1.01}, {10, 1, 1}, {30, 3, 2.8}}),  // B's median ahead, A not shown slower
      At(5, {{13, 1.3, 1.2}, {10, 1, 1}, {30, 3, 2.9}}),
      At(6, {{15, 1.5, 1.4}, {10, 1, 1}, {12, 1.2, 1.15}}),
  };
  const std::vector<CrossoverRange> ranges = SummariseCrossovers(standings);
  ASSERT_EQ(ranges.size(), 2u);
  EXPECT_EQ(ranges[0].From, 1);
  EXPECT_EQ(ranges[0].To, 4);
  // Fastest holds only A, the one among the fastest at each length from 1 to 4; B joins it at 3
  // and 4 only and so goes to TiedAtTimes.
  EXPECT_EQ(ranges[0].Fastest, std::vector<int>{0});
  EXPECT_EQ(ranges[0].TiedAtTimes, std::vector<int>{1});
  // The nearest routine outside the fastest stands at 1.4, 1.2, 3 and 3 for lengths 1 to 4; the
  // lead is the lowest and highest of these.
  EXPECT_DOUBLE_EQ(ranges[0].LeadLow, 1.2);  // B at 2; C at 3 and 4, where B ties
  EXPECT_DOUBLE_EQ(ranges[0].LeadHigh, 3);
  EXPECT_EQ(ranges[1].From, 5);  // the crossover: A no longer among the fastest
  EXPECT_EQ(ranges[1].To, 6);
  EXPECT_EQ(ranges[1].Fastest, std::vector<int>{1});
  EXPECT_TRUE(ranges[1].TiedAtTimes.empty());
  EXPECT_DOUBLE_EQ(ranges[1].LeadLow, 1.2);  // C at 6, the nearest outside
  EXPECT_DOUBLE_EQ(ranges[1].LeadHigh, 1.3);

  const std::vector<std::string> names = {"A", "B", "C"};
  // The lengths are set flush right in 13 columns, also for a range of a single length.
  EXPECT_EQ(CrossoverRangeText(ranges[0], names),
            "          1-4  A (tied at times with B)  1.20x-3.00x ahead of the next");
  EXPECT_EQ(CrossoverRangeText(ranges[1], names), "          5-6  B  1.20x-1.30x ahead of the next");
}

TEST(CrossoverSummary, ATieThroughoutIsShownAsATie) {
  const std::vector<CrossoverRange> ranges = SummariseCrossovers({
      At(8, {{10, 1, 1}, {10.1, 1.01, 0.98}, {20, 2, 1.9}}),
      At(9, {{10.1, 1.01, 0.99}, {10, 1, 1}, {20, 2, 1.9}}),
      At(10, {{20, 2, 1.9}, {20, 2, 1.9}, {10, 1, 1}}),
  });
  ASSERT_EQ(ranges.size(), 2u);
  EXPECT_EQ(ranges[0].Fastest, (std::vector<int>{0, 1}));
  // Lowest and highest lead are both 2, so the text gives one figure instead of a span.
  EXPECT_EQ(CrossoverRangeText(ranges[0], {"A", "B", "C"}), "          8-9  tie: A = B  2.00x ahead of the next");
  EXPECT_EQ(ranges[1].From, 10);
  EXPECT_EQ(ranges[1].Fastest, std::vector<int>{2});
}

TEST(CrossoverSummary, OneLengthLedByAnotherBetweenTwoStretchesIsNoCrossover) {
  const RoutineStanding ahead{10, 1, 1}, behind{13, 1.3, 1.2};
  const auto a = [&](int32_t Length) { return At(Length, {ahead, behind}); };
  const auto b = [&](int32_t Length) { return At(Length, {behind, ahead}); };

  std::vector<CrossoverRange> ranges = SummariseCrossovers({a(1), a(2), b(3), a(4), a(5)});
  ASSERT_EQ(ranges.size(), 1u);
  EXPECT_EQ(ranges[0].To, 5);
  EXPECT_EQ(ranges[0].Fastest, std::vector<int>{0});
  // B's single length is kept as an interruption, so the range runs on from 1 to 5 without losing
  // the exception.
  ASSERT_EQ(ranges[0].Interruptions.size(), 1u);
  EXPECT_EQ(ranges[0].Interruptions[0].Length, 3);
  EXPECT_EQ(CrossoverRangeText(ranges[0], {"A", "B"}), "          1-5  A (B ahead at 3)  1.30x ahead of the next");

  // Two lengths are a range of their own; one at the end stays one.
  ranges = SummariseCrossovers({a(1), b(2), b(3), a(4)});
  ASSERT_EQ(ranges.size(), 3u);
  EXPECT_EQ(ranges[1].From, 2);
  EXPECT_EQ(ranges[1].To, 3);
  // With no stretch of A after it, the last length cannot be an interruption and starts a range.
  ranges = SummariseCrossovers({a(1), a(2), b(3)});
  ASSERT_EQ(ranges.size(), 2u);
  EXPECT_EQ(ranges[1].From, 3);
}

TEST(CrossoverSummary, TheTieMarginDecidesAtItsEdge) {
  const struct {
    double RatioLow;
    size_t Fastest;
  } cases[] = {{1.0, 2}, {1 + TieMargin, 2}, {1 + TieMargin + 0.001, 1}, {1.5, 1}};
  for (const auto& item : cases) {
    // At 40 ns the floor lies below the margin's edge.
    const LengthStanding standing = At(8, {{40, 1, 1}, {48, 1.2, item.RatioLow}});
    EXPECT_EQ(FastestRoutines(standing).size(), item.Fastest) << item.RatioLow;
  }
  // At 7 ns a lead of 10 % is 0.7 ns, within the floor: a tie; at 8 ns, 0.8 ns: a lead.
  EXPECT_EQ(FastestRoutines(At(8, {{7, 1, 1}, {8.05, 1.15, 1.1}})).size(), 2u);
  EXPECT_EQ(FastestRoutines(At(8, {{8, 1, 1}, {9.2, 1.15, 1.1}})).size(), 1u);
}

TEST(CrossoverSummary, EveryRoutineTiedAndASingleRoutine) {
  const std::vector<CrossoverRange> tied =
      SummariseCrossovers({At(0, {{5, 1, 1}, {5.1, 1.02, 0.97}}), At(1, {{5, 1, 1}, {5, 1, 0.99}})});
  ASSERT_EQ(tied.size(), 1u);
  // With no routine outside the tie there is no lead to measure, and it stays 0.
  EXPECT_EQ(tied[0].LeadLow, 0);
  EXPECT_EQ(CrossoverRangeText(tied[0], {"A", "B"}), "          0-1  tie: A = B  every routine ties");

  // Four routines tied at times are given as a number, where a single one is named.
  CrossoverRange crowded{2, 9, {0}, {1, 2, 3, 4}, {}, 1.1, 1.2};
  EXPECT_EQ(CrossoverRangeText(crowded, {"A", "B", "C", "D", "E"}),
            "          2-9  A (tied at times with 4 others)  1.10x-1.20x ahead of the next");

  const std::vector<CrossoverRange> alone = SummariseCrossovers({At(7, {{5, 1, 1}})});
  ASSERT_EQ(alone.size(), 1u);
  EXPECT_EQ(CrossoverRangeText(alone[0], {"A"}), "            7  A  no other routine");
  EXPECT_TRUE(SummariseCrossovers({}).empty());
}

}  // namespace
