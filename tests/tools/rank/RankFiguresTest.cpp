// SPDX-License-Identifier: MIT
// The figures of a run from fixed measurements: per-round totals are set up
// by hand (all time in the small slice), with a drift of the host that hits
// every routine of a round alike and noise of each routine's own.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CandidateRegistry.h"
#include "RankFigures.h"
#include "RankReport.h"

namespace {

// The small slice time that gives Total in the benchmark's units.
double SmallNanoseconds(const WorkloadSlice& slice, double total) {
  return total * 1e9 * slice.Share() / ShapeOf(WorkloadKind::Small).Scale;
}

// Noise of a routine in a round, in -Amplitude .. Amplitude, never the same
// pattern for two routines.
double Noise(size_t routine, int round, double amplitude) {
  const double phase = std::sin(12.9898 * (round + 1) + 78.233 * (routine + 1)) * 43758.5453;
  return amplitude * (2 * (phase - std::floor(phase)) - 1);
}

struct Fixture {
  std::vector<RankedRoutine> Routines;
  RankMeasurements Data;
};

// Routines with their true totals; RoundSpread: the host's drift between
// rounds; Noises, where given, each routine's own noise instead of Noise.
Fixture Measured(const std::vector<std::pair<std::string, double>>& totals, int rounds, double noise,
                 double roundSpread = 0.3, const std::vector<double>& noises = {}) {
  Fixture fixture;
  // The candidates' own routines where the name is one: their verdicts name
  // where they lie and their loops.
  for (const auto& [name, total] : totals) {
    RankedRoutine routine{name, nullptr, nullptr, false};
    for (const CandidateEntry& entry : CandidateTable())
      if (entry.DisplayName.toStdString() == name)
        routine = {name, entry.Routine, reinterpret_cast<const void*>(entry.Routine), false};
    fixture.Routines.push_back(routine);
  }
  RankMeasurements& data = fixture.Data;
  data.Seed = 7;
  for (WorkloadKind kind : WorkloadKinds)
    data.Slices[static_cast<size_t>(kind)] = CutWorkload(kind, DefaultStepsPerSlice(kind));
  data.Nanoseconds.assign(totals.size(), {});
  for (int round = 0; round < rounds; ++round) {
    const std::array<int, WorkloadKindCount> slices = {round % 400, round % 51, round % 4};
    data.RoundSlices.push_back({{{slices[0]}, {slices[1]}, {slices[2]}}});
    data.RoundOrders.push_back({});
    const double drift = 1 + roundSpread * ((round * 7) % 10) / 10.0;
    for (size_t r = 0; r < totals.size(); ++r) {
      const double total = totals[r].second * drift * (1 + Noise(r, round, noises.empty() ? noise : noises[r]));
      data.Nanoseconds[r][0].push_back(SmallNanoseconds(data.Slices[0][static_cast<size_t>(slices[0])], total));
      data.Nanoseconds[r][1].push_back(0);
      data.Nanoseconds[r][2].push_back(0);
    }
  }
  return fixture;
}

const RoutineFigures& Of(const RankFigures& figures, const Fixture& fixture, const std::string& name) {
  for (size_t r = 0; r < fixture.Routines.size(); ++r)
    if (fixture.Routines[r].Name == name) return figures.Routines[r];
  throw std::invalid_argument(name);
}

TEST(ScaledScore, ScalesTheSliceToItsWholeWorkload) {
  const WorkloadSlice small = CutWorkload(WorkloadKind::Small, 50000)[3];
  // 1 ms for 50,000 of 20,000,001 iterations: 400.00002 ms for the whole.
  EXPECT_NEAR(ScaledScore(small, 1e6), 89.0 * 0.001 * 20000001 / 50000, 1e-9);
  const WorkloadSlice last = CutWorkload(WorkloadKind::Small, 50000).back();
  EXPECT_NEAR(ScaledScore(last, 1e6), 89.0 * 0.001 * 20000001 / 50001, 1e-9);
  EXPECT_NEAR(ScaledScore(CutWorkload(WorkloadKind::Medium, 1)[0], 2e6), 137.0 * 0.002 * 51, 1e-9);
  EXPECT_NEAR(ScaledScore(CutWorkload(WorkloadKind::Large, 1)[0], 5e6), 155.0 * 0.005 * 4, 1e-9);
}

TEST(ScoresPerRound, TakeARoundsVisitsTogetherAsOneSlice) {
  // Two visits of a round on slices of their own, the second the last slice
  // (one step more): their mean time over their mean share and calls.
  RankMeasurements data;
  for (WorkloadKind kind : WorkloadKinds)
    data.Slices[static_cast<size_t>(kind)] = CutWorkload(kind, DefaultStepsPerSlice(kind));
  data.Visits = {2, 1, 1};
  data.RoundSlices.push_back({{{3, static_cast<int>(data.Slices[0].size()) - 1}, {0}, {0}}});
  data.RoundOrders.push_back({0});
  data.Nanoseconds.assign(1, {});
  data.Nanoseconds[0] = {{{1.5e6}, {2e6}, {5e6}}};
  const double share = (50000 + 50001) / 2.0 / 20000001;
  EXPECT_NEAR(ScoresPerRound(data, 0, WorkloadKind::Small)[0], 89.0 * 0.0015 / share, 1e-9);
  EXPECT_NEAR(TotalsPerRound(data, 0)[0], 89.0 * 0.0015 / share + 137.0 * 0.002 * 51 + 155.0 * 0.005 * 4, 1e-9);
}

TEST(MakeFigures, TotalsRatiosAndNanosecondsPerCall) {
  const Fixture fixture = Measured({{"CompareMemRTL", 200}, {"Fast", 100}}, 41, 0.001, 0.0);
  const RankFigures figures = MakeFigures(fixture.Routines, fixture.Data);
  const RoutineFigures& fast = figures.Routines[1];
  EXPECT_NEAR(fast.Total.Median, 100, 0.2);
  EXPECT_NEAR(fast.Workloads[0].Score.Median, 100, 0.2);
  EXPECT_EQ(fast.Workloads[1].Score.Median, 0);
  EXPECT_NEAR(fast.RatioToReference.Ratio.Median, 0.5, 0.002);
  EXPECT_EQ(figures.Routines[0].RatioToReference.Ratio.Median, 1.0);
  // 100 units of 89 per second over 40,000,002 calls.
  EXPECT_NEAR(fast.Workloads[0].NsPerCall.Median, 100 / 89.0 * 1e9 / 40000002, 0.01);
  EXPECT_EQ(fast.Total.Count, 41);
  EXPECT_FALSE(fast.Workloads[0].CyclesPerCall);
}

TEST(MakeFigures, RoutinesThatCannotBeToldApartShareARank) {
  // B, C and D lie within 0.15 % with 3 % noise; the paired ratios cannot
  // part them, but each is told apart from the much faster A and from the
  // reference.
  const Fixture fixture =
      Measured({{"CompareMemRTL", 200}, {"B", 150}, {"A", 100}, {"C", 150.1}, {"D", 150.2}, {"E", 160}}, 60, 0.03);
  const RankFigures figures = MakeFigures(fixture.Routines, fixture.Data);
  EXPECT_EQ(RankText(Of(figures, fixture, "A")), "1");
  for (const char* tied : {"B", "C", "D"}) EXPECT_EQ(RankText(Of(figures, fixture, tied)), "2-4") << tied;
  EXPECT_EQ(RankText(Of(figures, fixture, "E")), "5");
  EXPECT_EQ(RankText(Of(figures, fixture, "CompareMemRTL")), "6");
  EXPECT_EQ(figures.Routines[static_cast<size_t>(figures.Ranking.front())].Total.Median,
            Of(figures, fixture, "A").Total.Median);
  // A is surely faster than all five others; B than E and the reference.
  EXPECT_EQ(Of(figures, fixture, "A").FasterThan.size(), 5u);
  EXPECT_EQ(Of(figures, fixture, "B").FasterThan, (std::vector<int>{0, 5}));
}

TEST(MakeFigures, ADriftOfTheHostIsNoDifference) {
  // Rounds swing by 60 % together; the paired ratio still sees a 1 % gap.
  const Fixture fixture = Measured({{"CompareMemRTL", 101}, {"A", 100}}, 200, 0.002, 0.6);
  const RankFigures figures = MakeFigures(fixture.Routines, fixture.Data);
  EXPECT_EQ(StrictRankText(figures.Routines[1]), "1");
  EXPECT_EQ(StrictRankText(figures.Routines[0]), "2");
  EXPECT_TRUE(figures.Routines[1].RatioToReference.Differ());
  // 1 % lies within the margin: the practical rank is shared.
  EXPECT_EQ(RankText(figures.Routines[1]), "1-2");
  // The absolute figures do swing, the reference's interval is wide; the
  // ratios stay precise, and no warning says otherwise.
  EXPECT_GT(figures.ReferenceWidthPercent, 2.0);
  EXPECT_LT(figures.Precision.WidestPercent, 0.3);
  EXPECT_FALSE(figures.Unstable);
}

TEST(MakeFigures, RanksAreApartOnlyBeyondTheMargin) {
  // Copies a few tenths of a percent apart, surely so: one practical rank,
  // strict ranks apart. 3 % apart: apart in both orders.
  const Fixture fixture = Measured({{"CompareMemRTL", 200},
                                    {"Copy_a", 100},
                                    {"Copy_b", 100.3},
                                    {"Copy_c", 100.6},
                                    {"Other", 103}},
                                   300, 0.002, 0.3);
  const RankFigures figures = MakeFigures(fixture.Routines, fixture.Data);
  struct Case {
    const char* Name;
    const char* Rank;
    const char* Strict;
  };
  for (const Case& expected : {Case{"Copy_a", "1-3", "1"}, Case{"Copy_b", "1-3", "2"}, Case{"Copy_c", "1-3", "3"},
                               Case{"Other", "4", "4"}, Case{"CompareMemRTL", "5", "5"}}) {
    const RoutineFigures& routine = Of(figures, fixture, expected.Name);
    EXPECT_EQ(RankText(routine), expected.Rank) << expected.Name;
    EXPECT_EQ(StrictRankText(routine), expected.Strict) << expected.Name;
  }
  // Strictly faster than both other copies, beyond the margin than neither.
  EXPECT_EQ(Of(figures, fixture, "Copy_a").FasterThan, (std::vector<int>{0, 2, 3, 4}));
  EXPECT_EQ(Of(figures, fixture, "Copy_a").FasterBeyondMargin, (std::vector<int>{0, 4}));
}

TEST(MakeFigures, TheVerdictQuotesThePairThatMadeIt) {
  // a and b surely apart and maybe beyond the margin; c differs from a by
  // more in the median but so loosely that its intervals hold 1. The text
  // must quote a and b, with an interval that excludes 1.
  const Fixture fixture = Measured({{"CompareMemRTL", 200},
                                    {"CompareMem_X_1_a", 100},
                                    {"CompareMem_X_1_b", 101.8},
                                    {"CompareMem_X_1_c", 104}},
                                   300, 0.0, 0.0, {0.001, 0.04, 0.04, 0.3});
  const PlacementVerdict verdict = MakeFigures(fixture.Routines, fixture.Data).Placement.at(0);
  ASSERT_FALSE(verdict.Matters) << verdict.Text();
  ASSERT_FALSE(verdict.Indistinguishable) << verdict.Text();
  EXPECT_EQ(verdict.Slower, "CompareMem_X_1_b") << verdict.Text();
  EXPECT_EQ(verdict.Faster, "CompareMem_X_1_a");
  EXPECT_GT(verdict.Ratio.Low, 1.0) << verdict.Text();
  // By positions: routines of no placed code lie where their address says.
  EXPECT_EQ(verdict.Text().rfind("placement may matter: at 0 mod 64 (b), no loop crosses a 64-byte line: 1.", 0), 0u)
      << verdict.Text();
  EXPECT_NE(verdict.Text().find(" slower than at 0 (a) ("), std::string::npos) << verdict.Text();
}

TEST(MakeFigures, TooFewRoundsGiveNoVerdictAndSaySo) {
  // Far apart, and noiseless: 11 rounds still give no verdict, 12 do.
  for (const int rounds : {11, 12}) {
    SCOPED_TRACE(rounds);
    const Fixture fixture = Measured(
        {{"CompareMemRTL", 200}, {"CompareMem_X_1_a", 100}, {"CompareMem_X_1_b", 150}}, rounds, 0.0, 0.0);
    const RankFigures figures = MakeFigures(fixture.Routines, fixture.Data);
    const bool withheld = rounds < MinimumVerdictRounds;
    EXPECT_EQ(figures.TooFewRounds, withheld);
    EXPECT_EQ(figures.Placement.at(0).TooFewRounds, withheld);
    EXPECT_EQ(RankText(figures.Routines[1]), withheld ? "1-3" : "1");
    EXPECT_EQ(StrictRankText(figures.Routines[1]), withheld ? "1-3" : "1");
    EXPECT_EQ(figures.Routines[1].FasterThan.empty(), withheld);
    if (withheld) {
      EXPECT_EQ(figures.Placement[0].Text(), "too few rounds to tell the copies apart (11 used, 12 needed)");
    }
  }
}

TEST(MakeFigures, ABusyHostStillLeavesRoundsEnoughForAVerdict) {
  // Every round after the sixth slowed by 30 % and more: the quiet level
  // keeps the twelve fastest rounds, so the run still gives verdicts.
  Fixture fixture = Measured({{"CompareMemRTL", 200}, {"A", 100}}, 48, 0.001, 0.0);
  for (PerWorkload& routine : fixture.Data.Nanoseconds)
    for (int round = 6; round < 48; ++round) routine[0][static_cast<size_t>(round)] *= 1.3 + 0.01 * round;
  const RankFigures figures = MakeFigures(fixture.Routines, fixture.Data);
  EXPECT_GE(figures.RoundsUsed, MinimumVerdictRounds);
  EXPECT_FALSE(figures.TooFewRounds);
  EXPECT_EQ(RankText(figures.Routines[1]), "1");
}

TEST(AccountPrecision, TheFartherEndCountsAndTheWidestComeFirst) {
  const auto ratio = [](double median, double low, double high) {
    MedianEstimate estimate;
    estimate.Median = median;
    estimate.Low = low;
    estimate.High = high;
    return estimate;
  };
  // The reference's own ratio never counts, however it came out.
  const std::vector<MedianEstimate> ratios = {ratio(1, 0.5, 1.5), ratio(0.5, 0.499, 0.5025),
                                              ratio(2, 1.98, 2.002), ratio(1, 0.999, 1.001)};
  const PrecisionAccount account = AccountPrecision(ratios, 40, 0.3);
  EXPECT_EQ(account.ReachPercent[0], 0);
  EXPECT_NEAR(account.ReachPercent[1], 0.5, 1e-9);  // the high end, 0.0025 above 0.5
  EXPECT_NEAR(account.ReachPercent[2], 1.0, 1e-9);  // the low end
  EXPECT_NEAR(account.ReachPercent[3], 0.1, 1e-9);
  EXPECT_EQ(account.Widest, 2u);
  EXPECT_EQ(account.Short, (std::vector<size_t>{2, 1}));
  EXPECT_FALSE(account.Reached());
  EXPECT_TRUE(AccountPrecision(ratios, 40, 1.01).Reached());
  // Precise enough, but from too few rounds for a verdict; no target at all.
  EXPECT_FALSE(AccountPrecision(ratios, MinimumVerdictRounds - 1, 1.01).Reached());
  EXPECT_FALSE(AccountPrecision(ratios, 40, 0).Reached());
  EXPECT_EQ(ShortRoutinesText(account, {"R", "A", "B", "C"}, 1), "B ±1.0 % and 1 more");
}

TEST(MakeFigures, PlacementVerdictsPerAlgorithm) {
  const Fixture fixture = Measured({{"CompareMemRTL", 200},
                                    {"CompareMem_QUM_IA32_1_a", 150},
                                    {"CompareMem_QUM_IA32_1_b", 150},
                                    {"CompareMem_QUM_IA32_1_c", 150},
                                    {"CompareMem_QUM_IA32_1_d", 150},
                                    {"CompareMem_TRV_SSE2_11_a", 100},
                                    {"CompareMem_TRV_SSE2_11_c", 105},
                                    {"CompareMem_TRV_SSE2_11_d", 100},
                                    {"CompareMem_NOX_SSE2_2_b", 120}},
                                   200, 0.01, 0.0);
  const RankFigures figures = MakeFigures(fixture.Routines, fixture.Data);
  // One copy alone has no verdict.
  ASSERT_EQ(figures.Placement.size(), 2u);
  const PlacementVerdict& same = figures.Placement[0];
  EXPECT_EQ(same.Algorithm, "CompareMem_QUM_IA32_1");
  EXPECT_EQ(same.Copies.size(), 4u);
  EXPECT_TRUE(same.Indistinguishable);
  EXPECT_FALSE(same.TooFewRounds);
  EXPECT_GT(same.WithinPercent, 0.0);
  EXPECT_LT(same.WithinPercent, 1.0);
  EXPECT_EQ(same.Positions, (std::vector<int>{0, 20, 40, 60}));
  EXPECT_EQ(same.Text().rfind("copies at 0, 20, 40, 60 mod 64 indistinguishable (within 0.", 0), 0u) << same.Text();
  const PlacementVerdict& apart = figures.Placement[1];
  EXPECT_FALSE(apart.Indistinguishable);
  EXPECT_TRUE(apart.Matters);
  EXPECT_EQ(apart.Slower, "CompareMem_TRV_SSE2_11_c");
  EXPECT_NEAR(apart.Ratio.Median, 1.05, 0.005);
  EXPECT_GT(apart.Ratio.Low, 1.0);
  // Said by positions: c lies at 60, where the main loop crosses a line.
  EXPECT_EQ(apart.Text().rfind("placement matters: at 60 mod 64 (c), loop main 210..262 crosses a 64-byte line, ", 0),
            0u)
      << apart.Text();
  EXPECT_NE(apart.Text().find(": 5.0 % slower than at "), std::string::npos) << apart.Text();
  // a and d cannot be told apart; c is slower than both.
  EXPECT_TRUE(apart.Order == "a ~ d < c" || apart.Order == "d ~ a < c") << apart.Order;
  EXPECT_TRUE(apart.PositionOrder == "20 ~ 16 < 60" || apart.PositionOrder == "16 ~ 20 < 60") << apart.PositionOrder;
  EXPECT_TRUE(apart.Text().ends_with("); " + apart.PositionOrder)) << apart.Text();
  EXPECT_EQ(same.Order.size(), std::string("a ~ b ~ c ~ d").size());
  EXPECT_EQ(same.Order.find('<'), std::string::npos);
}

TEST(MakeFigures, DifferencesWithinTheMarginAreNoPlacement) {
  // Sure but small: 0.6 % apart with a tight interval; not surely beyond
  // 1.5 %: 1.8 % apart with 4 % noise.
  const Fixture tight = Measured({{"CompareMemRTL", 200}, {"CompareMem_X_1_a", 100}, {"CompareMem_X_1_b", 100.6}},
                                 300, 0.004, 0.0);
  const RankFigures small = MakeFigures(tight.Routines, tight.Data);
  ASSERT_EQ(small.Placement.size(), 1u);
  EXPECT_TRUE(PairRatio(small.Routines[2].TotalPerRound, small.Routines[1].TotalPerRound).Differ());
  EXPECT_TRUE(small.Placement[0].Indistinguishable);
  EXPECT_FALSE(small.Placement[0].Matters);
  EXPECT_LT(small.Placement[0].WithinPercent, PlacementMarginPercent);
  EXPECT_EQ(small.Placement[0].Order, "a ~ b");

  const Fixture loose = Measured({{"CompareMemRTL", 200}, {"CompareMem_X_1_a", 100}, {"CompareMem_X_1_b", 101.8}},
                                 300, 0.04, 0.0);
  const PlacementVerdict unsure = MakeFigures(loose.Routines, loose.Data).Placement[0];
  EXPECT_FALSE(unsure.Indistinguishable);
  EXPECT_FALSE(unsure.Matters);
  EXPECT_LT(unsure.Ratio.Low, 1 + PlacementMarginPercent / 100);
  EXPECT_GT(unsure.Ratio.Low, 1.0);
  // No placed routine: it lies wherever its address says, without loops.
  EXPECT_EQ(unsure.Text().rfind("placement may matter: at 0 mod 64 (b), no loop crosses a 64-byte line: 1.", 0), 0u)
      << unsure.Text();
}

TEST(MakeFigures, FewRoundsSayTheyAreTooFew) {
  const Fixture fixture =
      Measured({{"CompareMemRTL", 200}, {"CompareMem_X_1_a", 100}, {"CompareMem_X_1_b", 150}}, 5, 0.0);
  const RankFigures figures = MakeFigures(fixture.Routines, fixture.Data);
  ASSERT_EQ(figures.Placement.size(), 1u);
  EXPECT_TRUE(figures.Placement[0].TooFewRounds);
  EXPECT_EQ(figures.Placement[0].Text(), "too few rounds to tell the copies apart (5 used, 12 needed)");
  // Nothing is told apart, so all share every rank.
  for (const RoutineFigures& routine : figures.Routines) EXPECT_EQ(RankText(routine), "1-3");
  RankMeasurements none = fixture.Data;
  none.RoundSlices.clear();
  EXPECT_THROW(MakeFigures(fixture.Routines, none), std::invalid_argument);
}

// A routine slower by 4 % for stretches of 25 rounds (a state held over
// rounds in a row): its ratio's interval counts the stretches, not the
// rounds, and the text names it; a routine with independent rounds keeps
// its count.
TEST(MakeFigures, RoundsInLongStretchesCountAsTheFewDrawsTheyAre) {
  Fixture fixture = Measured({{"CompareMemRTL", 200}, {"Steady", 150}, {"Stretched", 150}}, 200, 0.003, 0.0);
  for (size_t round = 0; round < 200; ++round)
    if ((round / 25) % 2 == 1) fixture.Data.Nanoseconds[2][0][round] *= 1.04;
  const RankFigures figures = MakeFigures(fixture.Routines, fixture.Data);
  const MedianEstimate& steady = Of(figures, fixture, "Steady").RatioToReference.Ratio;
  const MedianEstimate& stretched = Of(figures, fixture, "Stretched").RatioToReference.Ratio;
  EXPECT_GT(steady.EffectiveCount, 100);
  EXPECT_LT(stretched.EffectiveCount, 40);
  EXPECT_GT(stretched.High - stretched.Low, 2 * (steady.High - steady.Low));

  RunConditions conditions;
  conditions.Processors = {3};
  const std::string text = RankReportText({fixture.Routines, fixture.Data, figures, conditions});
  EXPECT_NE(text.find("\n  rounds in a row: Stretched's ratio counts its 200 rounds as " +
                      std::to_string(stretched.EffectiveCount) + " independent ones"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("; taking turns on several processors"), std::string::npos);
}

TEST(RankReportText, EveryLineFitsWithManyProcessorsAndALongSeed) {
  Fixture fixture = Measured({{"CompareMemRTL", 200}, {"CompareMem_X_1_a", 150}}, 20, 0.003, 0.0);
  fixture.Data.Seed = 18446744073709551615u;
  const RankFigures figures = MakeFigures(fixture.Routines, fixture.Data);
  RunConditions conditions;
  conditions.Processors = {1, 2, 4, 5, 7, 8, 9, 10};
  const std::string text = RankReportText({fixture.Routines, fixture.Data, figures, conditions});
  EXPECT_EQ(text.rfind("tessarine-rank: 2 routines, 20 complete rounds in ", 0), 0u) << text;
  EXPECT_NE(text.find("seed 18446744073709551615"), std::string::npos);
  size_t start = 0;
  for (size_t end = text.find('\n'); end != std::string::npos; start = end + 1, end = text.find('\n', start))
    EXPECT_LE(end - start, 100u) << text.substr(start, end - start);
}

}  // namespace
