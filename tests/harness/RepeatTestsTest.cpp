// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "CandidateRegistry.h"
#include "FakeWindow.h"
#include "RepeatTests.h"

namespace {

// A stand-in benchmark command: records the selected index and appends a
// benchmark line for it.
struct RecordingBenchmark {
  // A reference, so that a run sees the selection the command under test has just made in the
  // test's own window.
  FakeWindow& Window;
  // Selected indexes in the order of the runs; repeated indexes are kept, since the tests compare
  // the whole sequence.
  std::vector<int> Ran;
  void operator()() {
    Ran.push_back(Window.SelectedCandidateIndex());
    Window.AppendReportLine(Window.SelectedCandidateCaption() + u'\t' + AlignmentDigit() +
                            QStringLiteral("\t1\t2\t3\t6"));
  }
};

// Signed, to match the int indexes and Qt's signed list sizes in the comparisons.
int Count() { return static_cast<int>(CandidateTable().size()); }

TEST(SpreadTest, BenchmarksTheSelectedCandidateTwentyTimes) {
  FakeWindow window;
  window.SetSelectedCandidateIndex(2);
  RecordingBenchmark benchmark{window, {}};
  // std::ref makes the command call this very object; with a copy, the runs would be recorded
  // where the test cannot see them.
  SpreadTestButtonClick(window, std::ref(benchmark));
  EXPECT_EQ(benchmark.Ran, std::vector<int>(20, 2));
  EXPECT_EQ(window.Repaints, 20);
  EXPECT_TRUE(window.CaptionHistory.empty()) << "no caption changes";
}

// The additional run after each pass takes the entry whose index is the pass number. With 10
// entries the order would be 0 to 9, 1, 0 to 9, 2, which makes 22 lines and leaves entry 2
// selected.
TEST(BenchTest, TwoPassesOverTheListEachWithOneMoreRunOfAnEarlyEntry) {
  FakeWindow window;
  window.SetSelectedCandidateIndex(5);
  RecordingBenchmark benchmark{window, {}};
  BenchTestButtonClick(window, std::ref(benchmark));

  std::vector<int> expected;
  for (int pass = 1; pass <= 2; ++pass) {
    for (int index = 0; index < Count(); ++index) expected.push_back(index);
    expected.push_back(pass);
  }
  EXPECT_EQ(benchmark.Ran, expected);
  EXPECT_EQ(window.Report.size(), 2 * Count() + 2);
  EXPECT_EQ(window.Selected, 2);
  EXPECT_EQ(window.CaptionHistory[CommandButton::BenchTestButton], (std::vector<QString>{"Running", "Bench Test"}));
}

// The name ends at the first tab, and an underscore anywhere in the line takes its last two
// characters off. CompareMemRTL thus loses "TL" when a later column holds the underscore, and a
// name of one character becomes empty.
TEST(AlignCheckBase, IsTheNameWithoutCopySuffixWhenTheLineHasAnUnderscore) {
  const std::pair<const char*, const char*> cases[] = {
      {"CompareMem_TRV_SSE2_5_b\tC", "CompareMem_TRV_SSE2_5"},
      {"CompareMem_TRV_SSE2_5_b\t4\t10\t20\t30\t60", "CompareMem_TRV_SSE2_5"},
      {"CompareMemRTL\t4\tPassed", "CompareMemRTL"},
      {"CompareMemRTL\t4\tnot_a_copy", "CompareMemR"},  // the underscore may stand anywhere in the line
      {"_\t0", ""},
      {"", ""},
  };
  for (const auto& [line, base] : cases) EXPECT_EQ(AlignCheckBase(QLatin1String(line)), QLatin1String(base)) << line;
}

TEST(AlignCheck, OnAClearedReportAppendsOneLinePerCandidateAndStaysGreen) {
  FakeWindow window;
  AlignCheckButtonClick(window);
  ASSERT_EQ(window.Report.size(), Count());
  for (int index = 0; index < Count(); ++index) {
    const CandidateEntry& entry = CandidateTable()[static_cast<size_t>(index)];
    // Two columns only, name and digit; no result follows, unlike in a benchmark or validation
    // line.
    EXPECT_EQ(window.Report[index], entry.DisplayName + u'\t' + AlignmentDigitOf(entry.Routine));
  }
  EXPECT_EQ(window.FieldText(ResultField::AlignCheckEdit), QString());
  EXPECT_EQ(window.ColourHistory[ResultField::AlignCheckEdit], std::vector<FieldColour>{FieldColour::Green});
  EXPECT_EQ(window.Repaints, 1);
}

// The second click appends the whole list again, so each name stands there twice with the same
// digit. The check names the first clash it meets, here the reference's.
TEST(AlignCheck, ASecondRunFindsEveryNameTwiceAndReportsTheReferenceFirst) {
  FakeWindow window;
  AlignCheckButtonClick(window);
  AlignCheckButtonClick(window);
  EXPECT_EQ(window.Report.size(), 2 * Count());
  EXPECT_EQ(window.FieldText(ResultField::AlignCheckEdit), QStringLiteral("CompareMemRTL"));
  EXPECT_EQ(window.Colours[ResultField::AlignCheckEdit], FieldColour::Red);
}

TEST(AlignCheck, TwoCopiesWithOneDigitNameTheirAlgorithmAndLaterGroupsAreNotExamined) {
  FakeWindow window;
  // Copies b and c share digit 8, which is the clash to report. The two IA32_5 lines clash on 0 as
  // well, but the field keeps the first group's name.
  window.Report = {"CompareMem_Nox_IA32_4_a\t0", "CompareMem_Nox_IA32_4_b\t8", "CompareMem_Nox_IA32_4_c\t8",
                   "CompareMem_Nox_IA32_5_a\t0", "CompareMem_Nox_IA32_5_b\t0"};
  AlignCheckButtonClick(window);
  EXPECT_EQ(window.FieldText(ResultField::AlignCheckEdit), QStringLiteral("CompareMem_Nox_IA32_4"));
  EXPECT_EQ(window.Colours[ResultField::AlignCheckEdit], FieldColour::Red);
}

TEST(AlignCheck, AFifthLineOfAGroupIsIgnored) {
  FakeWindow window;
  // Four distinct digits, then a fifth line that repeats one: the group holds
  // only the first four.
  window.Report = {"CompareMem_X_IA32_1_a\t0", "CompareMem_X_IA32_1_b\t4", "CompareMem_X_IA32_1_c\t8",
                   "CompareMem_X_IA32_1_d\tC", "CompareMem_X_IA32_1_a\t0"};
  AlignCheckButtonClick(window);
  const QString clash = window.FieldText(ResultField::AlignCheckEdit);
  // The group of the fifth line itself (lines 4 and later) is checked in its
  // own turn; it holds one line and cannot clash.
  EXPECT_EQ(clash, QString());
  EXPECT_EQ(window.Colours[ResultField::AlignCheckEdit], FieldColour::Green);
}

// Lines count as duplicates by name, not by content: the third has other times, with a total of 71
// instead of 60, and is still dropped. The spread then comes from the remaining copies, with
// totals of 60 and 62.
TEST(CleanResults, KeepsTheFirstResultOfEachNameAndRecomputesTheSpreads) {
  FakeWindow window;
  window.Report = {"CompareMem_Nox_IA32_4_a\t0\t10\t20\t30\t60", "CompareMem_Nox_IA32_4_b\t4\t10\t20\t32\t62",
                   "CompareMem_Nox_IA32_4_a\t0\t11\t20\t40\t71"};
  CleanResultsButtonClick(window);
  EXPECT_EQ(window.Report, (QStringList{"CompareMem_Nox_IA32_4_a\t0\t10\t20\t30\t60",
                                        "CompareMem_Nox_IA32_4_b\t4\t10\t20\t32\t62"}));
  EXPECT_FALSE(window.FieldText(ResultField::AlignMaxSpreadBenchPercentageEdit).isEmpty())
      << "the two copies give an alignment spread";
  EXPECT_TRUE(window.CaptionHistory.empty());
}

TEST(CleanResults, OnOneLineLeavesReportAndSpreadFieldsAlone) {
  FakeWindow window;
  window.Report = {"CompareMemRTL\t4\t10\t20\t30\t60"};
  // A marker text: if the command recomputed or cleared the spreads for a single line, it would be
  // gone afterwards.
  window.Texts[ResultField::MaxSpreadBenchPercentageEdit] = QStringLiteral("earlier");
  CleanResultsButtonClick(window);
  EXPECT_EQ(window.Report, QStringList{"CompareMemRTL\t4\t10\t20\t30\t60"});
  EXPECT_EQ(window.FieldText(ResultField::MaxSpreadBenchPercentageEdit), QStringLiteral("earlier"));
  // Colours are checked too, because a field could be repainted while its text stays the same.
  EXPECT_TRUE(window.ColourHistory.empty());
}

}  // namespace
