// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "BrokenCandidates.h"
#include "CandidateRegistry.h"
#include "FakeWindow.h"
#include "FaultGuard.h"
#include "PageProtection.h"
#include "ValidationSuite.h"
#include "WrongCandidates.h"

namespace {

uintptr_t PageOffset(const void* address) { return reinterpret_cast<uintptr_t>(address) & (PageSize - 1); }

// Single pages without access in this process: a guard page left armed
// inside the heap shows up as one more. Larger regions without access (a
// thread arena's reserve, a sanitizer's shadow) come and go with the heap.
int NoAccessMappings() {
  FILE* maps = std::fopen("/proc/self/maps", "r");
  int count = 0;
  char line[512];
  while (std::fgets(line, sizeof line, maps) != nullptr) {
    unsigned long start = 0;
    unsigned long end = 0;
    if (std::strstr(line, " ---p ") != nullptr && std::sscanf(line, "%lx-%lx", &start, &end) == 2 &&
        end - start == PageSize)
      ++count;
  }
  std::fclose(maps);
  return count;
}

using SuiteEntry = bool (ValidationSuite::*)();

// Runs Entry of the suite (all sixteen tests in order, or one test) on Routine
// under a fault guard, as the validate command does, and returns the failure
// report of the test that stopped it. The one place where the tests hand a
// candidate to the suite.
std::optional<ValidationSuite::Failure> FailureOf(CompareMemFunction routine,
                                                  SuiteEntry entry = &ValidationSuite::RunAll) {
  FakeWindow window;
  CurrentCandidate = routine;
  ValidationSuite suite(window);
  const int before = NoAccessMappings();
  bool passed = false;
  auto run = [&] { passed = (suite.*entry)(); };
  try {
    RunFaultGuarded(run);
  } catch (const ProcessorFault&) {
    passed = false;  // the repeated call of the failure report faulted again: the report stays
  }
  suite.Release();
  EXPECT_FALSE(passed);
  EXPECT_EQ(NoAccessMappings(), before) << "a guard page was left behind";
  return suite.LastFailure();
}

// Runs test 16 alone on Routine and returns its failure report.
std::optional<ValidationSuite::Failure> GuardPageFailureOf(CompareMemFunction routine) {
  return FailureOf(routine, &ValidationSuite::ValidationTest16);
}

// One wrong candidate per validation test: each passes every earlier test and
// fails at its own, with the length its failure report names. Test 10 has no
// candidate of its own: each of its calls has a differing last byte, at
// lengths test 9 covers whole, so by design it catches what test 9 catches
// (ASkippedTestNineLeavesItsFaultToTestTen).
struct WrongCandidateRow {
  int32_t Test;
  const char* Name;
  CompareMemFunction Candidate;
  int32_t Length;
};

const WrongCandidateRow WrongCandidateRows[] = {
    {1, "ReturnsTwo", BrokenReturnsTwo, 2},
    {2, "AtLengthZero", WrongAtLengthZero, 6},
    {3, "ForOneBlockTwice", WrongForOneBlockTwice, 6},
    {4, "AtANegativeLength", WrongAtANegativeLength, 10},
    {5, "ComparesTheMagnitudeOfANegativeLength", WrongComparesTheMagnitudeOfANegativeLength, 10},
    {6, "FromEightBytes", WrongFromEightBytes, 10},
    {7, "AnswersTheMaskForLongEqualBlocks", WrongAnswersTheMaskForLongEqualBlocks, 16},
    {8, "ComparesTheFirstBlockWithItself", WrongComparesTheFirstBlockWithItself, 1},
    {9, "DropsTheTailOfLongBlocks", WrongDropsTheTailOfLongBlocks, 99999},
    {11, "SkipsTheNextToLastByte", WrongSkipsTheNextToLastByte, 300},
    {12, "SeesOnlyGreaterBytesInTheSecondBlock", WrongSeesOnlyGreaterBytesInTheSecondBlock, 100},
    // The heap gives the test blocks 16-byte aligned: the first call whose
    // answer the leaked byte changes is (A+111, B+111, 2).
    {13, "AlignedReadsLeak", BrokenAlignedReadsLeak, 2},
    {14, "AddsTheDifferencesOfTheLastFourBytes", WrongAddsTheDifferencesOfTheLastFourBytes, 4},
    {15, "AddsTheHalvesOfTheLastEightBytes", WrongAddsTheHalvesOfTheLastEightBytes, 8},
    {16, "ReadsPastEnd", BrokenReadsPastEnd, 1},
};

void PrintTo(const WrongCandidateRow& row, std::ostream* out) { *out << row.Name; }

class WrongCandidate : public testing::TestWithParam<WrongCandidateRow> {};

TEST_P(WrongCandidate, FailsExactlyAtItsTestWithItsLength) {
  const WrongCandidateRow& row = GetParam();
  const auto failure = FailureOf(row.Candidate);
  ASSERT_TRUE(failure) << row.Name << " passed";
  EXPECT_EQ(failure->TestNumber, row.Test) << row.Name;
  EXPECT_EQ(failure->Length, row.Length) << row.Name;
}

INSTANTIATE_TEST_SUITE_P(Table, WrongCandidate, testing::ValuesIn(WrongCandidateRows),
                         [](const testing::TestParamInfo<WrongCandidateRow>& info) {
                           return "Test" + std::to_string(info.param.Test) + "_" + info.param.Name;
                         });

TEST(ValidationSuite, ASkippedTestNineLeavesItsFaultToTestTen) {
  const auto failure = FailureOf(WrongDropsTheTailOfLongBlocks, &ValidationSuite::ValidationTest10);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->TestNumber, 10);
  EXPECT_EQ(failure->Length, 3000);  // the last 8 bytes after 187 whole blocks
}

TEST(ValidationSuite, ANonzeroAnswerOtherThanOneFailsTestOne) {
  const auto failure = FailureOf(BrokenReturnsTwo);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->TestNumber, 1);
  EXPECT_EQ(failure->Length, 2);
}

TEST(ValidationSuite, ByteReadBeforeAnUnalignedStartFailsTestThirteen) {
  const auto failure = FailureOf(BrokenAlignedReadsLeak);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->TestNumber, 13);
  EXPECT_NE(reinterpret_cast<uintptr_t>(failure->P1) % 4, 0u);
}

TEST(ValidationSuite, ByteReadPastTheEndFailsTestSixteenAtAnOddBase) {
  const auto failure = GuardPageFailureOf(BrokenReadsPastEnd);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->TestNumber, 16);
  // The block ends on the last byte of its test page.
  EXPECT_EQ(PageOffset(static_cast<const uint8_t*>(failure->P1) + failure->Length), 0u);
}

TEST(ValidationSuite, ByteReadBeforeTheStartFailsTestSixteenAtAnEvenBase) {
  const auto failure = GuardPageFailureOf(BrokenReadsBeforeStart);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->TestNumber, 16);
  EXPECT_EQ(PageOffset(failure->P1), 0u);
  EXPECT_GT(failure->Length, 0);
}

TEST(ValidationSuite, AReadAtLengthZeroFailsTestSixteen) {
  const auto failure = GuardPageFailureOf(BrokenReadsAtLengthZero);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->TestNumber, 16);
  EXPECT_EQ(failure->Length, 0);
  // P1 itself is the first byte of the no-access page after an odd base.
  EXPECT_EQ(PageOffset(failure->P1), 0u);
}

TEST(ValidationSuite, GuardPagesFaultOnBothSidesAndComeBackWhenDisarmed) {
  void* block = nullptr;
  uint32_t protection = PageNoAccess;
  uint8_t* const page = ValidationSuite::GuardPages(block, protection);
  EXPECT_EQ(protection, PageReadWrite);  // the saved previous protection
  EXPECT_EQ(PageOffset(page), 0u);
  EXPECT_GE(page - 4096, static_cast<uint8_t*>(block));
  EXPECT_LE(page + 8192, static_cast<uint8_t*>(block) + 16384);
  EXPECT_EQ(QueryPageProtection(page - 1), PageNoAccess);
  EXPECT_EQ(QueryPageProtection(page + 4096), PageNoAccess);
  EXPECT_EQ(QueryPageProtection(page), PageReadWrite);
  auto touchAfter = [page] { (void)*static_cast<volatile uint8_t*>(page + 4096); };
  EXPECT_THROW(RunFaultGuarded(touchAfter), ProcessorFault);
  ValidationSuite::GuardPages(block, protection);
  EXPECT_EQ(block, nullptr);
}

TEST(ValidateCommand, TheReferencePassesWithTheLineColoursAndCaptions) {
  FakeWindow window;
  window.SetSelectedCandidateIndex(0);
  SelectCandidate(0);
  ValidateButtonClick(window);
  ASSERT_EQ(window.Report.size(), 1);
  EXPECT_EQ(window.Report[0], QStringLiteral("CompareMemRTL\t") + AlignmentDigitOf(CompareMem) + QStringLiteral("\tPassed"));
  EXPECT_EQ(window.ColourHistory[ResultField::ValidationEdit],
            (std::vector<FieldColour>{FieldColour::Blue, FieldColour::Green}));
  EXPECT_EQ(window.CaptionHistory[CommandButton::ValidateButton],
            (std::vector<QString>{"Running", "Validate"}));
  EXPECT_GE(window.Repaints, 1);
  EXPECT_TRUE(window.Messages.empty());
}

TEST(ValidateCommand, TheDialogShowsOncePerFailedRunOnlyWhenTicked) {
  FakeWindow window;
  CurrentCandidate = BrokenReturnsTwo;
  ValidateButtonClick(window);
  EXPECT_TRUE(window.Messages.empty());
  window.ShowErrorDialog = true;
  ValidateButtonClick(window);
  ASSERT_EQ(window.Messages.size(), 1u);
  EXPECT_EQ(window.Messages[0].Caption, QStringLiteral("Error"));
  EXPECT_EQ(window.Messages[0].Text, QStringLiteral("Function failed in Validate1 Length: 2"));
  ASSERT_EQ(window.Report.size(), 2);
  EXPECT_TRUE(window.Report[1].endsWith(u"\tFailed"));
  EXPECT_EQ(window.Colours[ResultField::ValidationEdit], FieldColour::Red);
  EXPECT_EQ(window.Captions[CommandButton::ValidateButton], QStringLiteral("Validate"));
}

TEST(ValidateCommand, AFaultingCandidateGivesAFailedLineWithoutDialogAndTheNextRunStartsCleanly) {
  FakeWindow window;
  window.ShowErrorDialog = true;
  CurrentCandidate = BrokenFaults;
  ValidateButtonClick(window);
  ASSERT_EQ(window.Report.size(), 1);
  EXPECT_EQ(window.Report[0], QStringLiteral("CompareMemRTL\t") + AlignmentDigitOf(BrokenFaults) + QStringLiteral("\tFailed"));
  EXPECT_TRUE(window.Messages.empty());
  EXPECT_EQ(window.Captions[CommandButton::ValidateButton], QStringLiteral("Validate"));

  CurrentCandidate = BrokenReturnsTwo;
  ValidateButtonClick(window);
  ASSERT_EQ(window.Messages.size(), 1u);
  EXPECT_EQ(window.Messages[0].Text, QStringLiteral("Function failed in Validate1 Length: 2"));
}

}  // namespace
