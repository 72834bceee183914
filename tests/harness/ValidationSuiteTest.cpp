#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "BrokenCandidates.h"
#include "CandidateRegistry.h"
#include "FakeWindow.h"
#include "FaultGuard.h"
#include "PageProtection.h"
#include "ValidationSuite.h"

namespace {

uintptr_t PageOffset(const void* address) { return reinterpret_cast<uintptr_t>(address) & (PageSize - 1); }

// Mappings without access in this process: a guard page left armed inside
// the heap shows up as one more.
int NoAccessMappings() {
  FILE* maps = std::fopen("/proc/self/maps", "r");
  int count = 0;
  char line[512];
  while (std::fgets(line, sizeof line, maps) != nullptr)
    if (std::strstr(line, " ---p ") != nullptr) ++count;
  std::fclose(maps);
  return count;
}

// Runs test 16 alone on Routine and returns its failure report.
std::optional<ValidationSuite::Failure> GuardPageFailureOf(CompareMemFunction routine) {
  CurrentCandidate = routine;
  FakeWindow window;
  ValidationSuite suite(window);
  const int before = NoAccessMappings();
  bool passed = true;
  auto run = [&] { passed = suite.ValidationTest16(); };
  try {
    RunFaultGuarded(run);
  } catch (const ProcessorFault&) {
    passed = false;  // the repeated call of the failure report faulted again
  }
  suite.Release();
  EXPECT_FALSE(passed);
  EXPECT_EQ(NoAccessMappings(), before) << "a guard page was left behind";
  return suite.LastFailure();
}

// Runs the whole suite on Routine as the validate command does, and returns
// the failure report of the test that stopped it.
std::optional<ValidationSuite::Failure> FailureOf(CompareMemFunction routine) {
  CurrentCandidate = routine;
  FakeWindow window;
  ValidationSuite suite(window);
  bool passed = false;
  auto run = [&] { passed = suite.RunAll(); };
  try {
    RunFaultGuarded(run);
  } catch (const ProcessorFault&) {
    // The repeated call of a failure report faulted again: the report stays.
  }
  suite.Release();
  EXPECT_FALSE(passed);
  return suite.LastFailure();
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
