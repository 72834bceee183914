// SPDX-License-Identifier: MIT
// What the chart shows: groups, their order, spreads and the shared scale.
#include <gtest/gtest.h>

#include <vector>

#include "ChartModel.h"
#include "QStringPrinting.h"

namespace {

// Builds BenchmarkRun values in memory and checks the ChartModel that MakeChartModel derives from
// them, without reading a file. Ran and Failed make single results, RunOf wraps them in a run with
// fixed headers, and GroupNames reduces a panel to the order of its groups. The tests cover that
// order, the spread between the copies of an algorithm, groups and scale shared by several panels,
// and names that do not follow the usual pattern.
BenchmarkResult Ran(const char* Name, qint64 Small, qint64 Medium, qint64 Large, char Digit = '0') {
  // The values follow the member order of BenchmarkResult, with the failure flag third and the
  // total, always the sum here, last.
  return {QLatin1String(Name), QChar::fromLatin1(Digit), false, Small, Medium, Large, Small + Medium + Large};
}

BenchmarkResult Failed(const char* Name, char Digit = '0') {
  // Scores of 0 with a total of 9999: code that took the total for a time would stretch the scale
  // or misplace the group, and the tests would show it.
  return {QLatin1String(Name), QChar::fromLatin1(Digit), true, 0, 0, 0, 9999};
}

BenchmarkRun RunOf(std::vector<BenchmarkResult> Results) {
  // Block number and count keep their defaults, which the source text below shows as "block 1 of
  // 1".
  BenchmarkRun run;
  run.FileName = QStringLiteral("/some/folder/results.txt");
  run.Run.DateTime = QStringLiteral("1.1.26 10:00:00");
  run.System = SystemHeader{QStringLiteral("Linux"), QStringLiteral("Test CPU"), QStringLiteral("MMX")};
  run.Results = std::move(Results);
  return run;
}

std::vector<QString> GroupNames(const ChartPanel& Panel) {
  std::vector<QString> names;
  for (const ChartGroup& group : Panel.Groups) names.push_back(group.Algorithm);
  return names;
}

TEST(ChartModel, GroupsAlgorithmsFastestFirstWithTheirCopiesInOrder) {
  // The best totals are 120 for NOX (copy b, not the 300 of copy a) and 150 for TRV (copy d). QUM
  // has failures only and so no total to sort by. CompareMemRTL would be first with 30, but it
  // becomes the panel's reference instead of a group.
  const ChartModel model = MakeChartModel({RunOf({
      Ran("CompareMem_TRV_SSE2_1_d", 50, 50, 50, 'C'),
      Ran("CompareMem_NOX_IA32_2_a", 100, 100, 100),
      Ran("CompareMemRTL", 10, 10, 10),
      Ran("CompareMem_TRV_SSE2_1_a", 60, 50, 50),
      Failed("CompareMem_QUM_Pas_3_a"),
      Ran("CompareMem_NOX_IA32_2_b", 40, 40, 40, '4'),  // the best copy places NOX first
      Failed("CompareMem_QUM_Pas_3_b"),
  })});
  ASSERT_EQ(model.Panels.size(), 1u);
  const ChartPanel& panel = model.Panels[0];
  EXPECT_EQ(GroupNames(panel), (std::vector<QString>{"NOX_IA32_2", "TRV_SSE2_1", "QUM_Pas_3"}))
      << "by the best copy's total; never-ran algorithms last; the reference is no group";
  // Copy d came before copy a in the input, so these checks show that bars are sorted by letter.
  ASSERT_EQ(panel.Groups[1].Bars.size(), 2u);
  EXPECT_EQ(panel.Groups[1].Bars[0].CopyLetter, u'a');
  EXPECT_EQ(panel.Groups[1].Bars[1].CopyLetter, u'd');
  EXPECT_EQ(panel.Groups[1].Bars[1].Result->Digit, u'C');
  ASSERT_TRUE(panel.Reference);
  EXPECT_EQ(panel.Reference->Total, 30);
  EXPECT_EQ(panel.Processor, QStringLiteral("Test CPU"));
  // The folder of the file name is dropped.
  EXPECT_EQ(panel.Source, QStringLiteral("results.txt, block 1 of 1 (newest first)"));
  EXPECT_EQ(model.LargestTotal, 300) << "a failure's 9999 sets no scale";
}

TEST(ChartModel, AlignmentSpreadLeavesFailedCopiesOutAndMarksTheLargest) {
  // The spread of two copies is their difference in percent of their mean. For A the pair 100 and
  // 104 gives 4 / 102, about 3.9; for B 50 / 125 and for D 100 / 250, both 40.
  const ChartModel model = MakeChartModel({RunOf({
      Ran("CompareMem_A_1_a", 100, 0, 0),
      Ran("CompareMem_A_1_b", 104, 0, 0),
      Ran("CompareMem_A_1_c", 102, 0, 0),
      Ran("CompareMem_B_2_a", 100, 0, 0),
      Failed("CompareMem_B_2_b"),
      Ran("CompareMem_B_2_c", 150, 0, 0),
      Ran("CompareMem_C_3_a", 100, 0, 0),
      Failed("CompareMem_C_3_b"),
      Ran("CompareMem_D_4_a", 200, 0, 0),
      Ran("CompareMem_D_4_b", 300, 0, 0),
  })});
  const ChartPanel& panel = model.Panels[0];
  // The checks below pick groups by position, so they mean something only once this order holds.
  ASSERT_EQ(GroupNames(panel), (std::vector<QString>{"A_1", "B_2", "C_3", "D_4"}));
  EXPECT_DOUBLE_EQ(*panel.Groups[0].AlignmentSpread, 100.0 * 4 / 102)
      << "the largest pair of the three copies";
  EXPECT_DOUBLE_EQ(*panel.Groups[1].AlignmentSpread, 40.0) << "100 and 150; the failure takes no part";
  // The spread is optional: empty when there is no pair, which differs from the 0.0 of two equal
  // copies below.
  EXPECT_FALSE(panel.Groups[2].AlignmentSpread) << "one copy ran: no pair";
  EXPECT_DOUBLE_EQ(*panel.Groups[3].AlignmentSpread, 40.0);
  EXPECT_FALSE(panel.Groups[0].LargestSpread);
  EXPECT_TRUE(panel.Groups[1].LargestSpread) << "equal largest spreads are both marked";
  EXPECT_FALSE(panel.Groups[2].LargestSpread);
  EXPECT_TRUE(panel.Groups[3].LargestSpread);

  const ChartModel even =
      MakeChartModel({RunOf({Ran("CompareMem_A_1_a", 100, 0, 0), Ran("CompareMem_A_1_b", 100, 0, 0)})});
  EXPECT_DOUBLE_EQ(*even.Panels[0].Groups[0].AlignmentSpread, 0.0);
  EXPECT_FALSE(even.Panels[0].Groups[0].LargestSpread) << "a spread of 0 is nothing to point at";
}

TEST(ChartModel, PanelsShareTheirGroupsAndScale) {
  // Before and after a change: B got faster, A lost a copy, C is new.
  const ChartModel model = MakeChartModel({
      RunOf({Ran("CompareMem_A_1_a", 100, 0, 0), Ran("CompareMem_A_1_b", 110, 0, 0),
             Ran("CompareMem_B_2_a", 200, 0, 0), Ran("CompareMemRTL", 150, 0, 0)}),
      RunOf({Ran("CompareMem_A_1_b", 120, 0, 0), Ran("CompareMem_B_2_a", 50, 0, 0),
             Ran("CompareMem_C_3_a", 900, 0, 0), Failed("CompareMemRTL")}),
  });
  ASSERT_EQ(model.Panels.size(), 2u);
  for (const ChartPanel& panel : model.Panels) {
    EXPECT_EQ(GroupNames(panel), (std::vector<QString>{"A_1", "B_2", "C_3"}))
        << "the first run's order, then the new";
    // The second run has no copy a, yet its panel keeps an empty bar for it, so the bars line up
    // too.
    ASSERT_EQ(panel.Groups[0].Bars.size(), 2u);
  }
  const ChartPanel& after = model.Panels[1];
  EXPECT_FALSE(after.Groups[0].Bars[0].Result) << "copy a did not run after the change";
  EXPECT_EQ(after.Groups[0].Bars[1].Result->Total, 120);
  // The same the other way round: C ran only in the second run and has an empty place in the first
  // panel.
  EXPECT_FALSE(model.Panels[0].Groups[2].Bars[0].Result);
  // A failed reference is kept and marked, but its 9999 does not count for the scale, which stays
  // at the 900 of C.
  EXPECT_TRUE(after.Reference->Failed);
  EXPECT_EQ(model.LargestTotal, 900);
}

TEST(ChartModel, ANameThatIsNoPlacedCopyIsAGroupOfOne) {
  // "x" is not taken for a copy letter, so it stays in the group name A_1_x and only the prefix
  // CompareMem_ goes. With 15 against 30 this group comes before MyCompare.
  const ChartModel model =
      MakeChartModel({RunOf({Ran("MyCompare", 10, 10, 10), Ran("CompareMem_A_1_x", 5, 5, 5)})});
  const ChartPanel& panel = model.Panels[0];
  ASSERT_EQ(GroupNames(panel), (std::vector<QString>{"A_1_x", "MyCompare"}));
  ASSERT_EQ(panel.Groups[1].Bars.size(), 1u);
  // No letter could be split off, so the bar has a null character instead of one.
  EXPECT_TRUE(panel.Groups[1].Bars[0].CopyLetter.isNull());
  EXPECT_EQ(panel.Groups[1].Bars[0].Result->Total, 30);
  EXPECT_FALSE(panel.Groups[1].AlignmentSpread);
}

}  // namespace
