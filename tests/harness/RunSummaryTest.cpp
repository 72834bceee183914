// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "QStringPrinting.h"
#include "RunSummary.h"

namespace {

// Checks the closing text that RunSummary makes from a block of result lines, for validations and
// for benchmarks. Block puts two header lines before the given lines and an empty line after them,
// so the line count in the summary is three higher than the number of lines passed in. The paths
// only appear in the text.
QStringList Block(const QStringList& Lines) {
  return QStringList{QStringLiteral("[date] Running ..."), QStringLiteral("OS: ...")} + Lines + QStringList{QString()};
}

TEST(RunSummary, AValidationCountsThePassedAndNamesTheFailed) {
  // The failed names keep the order of the block and are not sorted: B comes before A. Four lines
  // and the three of Block give the 7.
  const QStringList block = Block({"CompareMem_B_1_b\t4\tPassed", "CompareMem_B_1_a\t0\tFailed",
                                   "CompareMem_A_1_a\t0\tFailed", "CompareMemRTL\t8\tPassed"});
  EXPECT_EQ(RunSummary(RunKind::Validation, "/data/v.txt", block, {}),
            (QStringList{"Validation: 2 Passed, 2 Failed: CompareMem_B_1_a, CompareMem_A_1_a.",
                         "Result file: /data/v.txt (7 lines in the new block)"}));
  EXPECT_EQ(RunSummary(RunKind::Validation, "/data/v.txt", Block({"CompareMemRTL\t8\tPassed"}), {}).first(),
            QStringLiteral("Validation: 1 Passed, 0 Failed."));
}

TEST(RunSummary, ABenchmarkShowsTheFastestTheReferenceAndTheAlignmentSpread) {
  // The total is the last column, and the fastest list is sorted by it. The failed line and the
  // line of another command are no results, which leaves 6, but both count towards the 11 lines of
  // the block.
  const QStringList block = Block({"CompareMem_A_1_a\t0\t1\t2\t3\t600", "CompareMem_A_1_b\t4\t1\t2\t3\t700",
                                   "CompareMem_Long_Name_2_a\t0\t1\t2\t3\t100", "CompareMemRTL\t8\t1\t2\t3\t900",
                                   "CompareMem_B_1_a\t0\t1\t2\t3\t500", "CompareMem_B_1_b\t4\t1\t2\t3\t500",
                                   "CompareMem_C_1_a\t0\tFailed\t9999\t9999\t9999", "a line of another command"});
  const AlignmentSpreadFigure spread{"15.4", "CompareMem_A_1_a", "CompareMem_A_1_b"};
  // The totals line up two spaces after the longest name listed.
  EXPECT_EQ(RunSummary(RunKind::Benchmark, "/data/b.txt", block, spread),
            (QStringList{"Benchmark: 6 results, 1 Failed: CompareMem_C_1_a.",
                         "Fastest totals:",
                         "  CompareMem_Long_Name_2_a  100",
                         "  CompareMem_B_1_a          500",
                         "  CompareMem_B_1_b          500",
                         "  CompareMem_A_1_a          600",
                         "  CompareMem_A_1_b          700",
                         "Reference CompareMemRTL: 900",
                         "Largest alignment spread: 15.4 %, CompareMem_A_1_a and CompareMem_A_1_b",
                         "Result file: /data/b.txt (11 lines in the new block)"}));
}

TEST(RunSummary, ABenchmarkWithoutResultsSaysSo) {
  // The 9999 of a failed line is not a total: without results, both the fastest list and the
  // reference line are left out. An empty spread reads as none.
  EXPECT_EQ(RunSummary(RunKind::Benchmark, "/b.txt", Block({"CompareMemRTL\t8\tFailed\t9999\t9999\t9999"}), {}),
            (QStringList{"Benchmark: 0 results, 1 Failed: CompareMemRTL.", "Largest alignment spread: none",
                         "Result file: /b.txt (4 lines in the new block)"}));
}

}  // namespace
