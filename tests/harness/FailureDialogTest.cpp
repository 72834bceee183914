// The failure dialog of the Validate command, as the window sees it: one box
// per failed run when the check box is ticked, none otherwise, none after a
// fault.
#include <gtest/gtest.h>

#include "CandidateRegistry.h"
#include "FakeWindow.h"
#include "ValidationSuite.h"

namespace {

uint8_t NeverEqual(const void*, const void*, int32_t) { return 0; }

const volatile uint8_t* volatile Nowhere = nullptr;
uint8_t Faulting(const void*, const void*, int32_t) { return *Nowhere; }

// Runs Validate with Routine in the slot, as if it were the selected entry 0.
FakeWindow ValidateWith(CompareMemFunction Routine, bool ShowErrorDialog) {
  FakeWindow window;
  window.ShowErrorDialog = ShowErrorDialog;
  const CompareMemFunction saved = CurrentCandidate;
  CurrentCandidate = Routine;
  ValidateButtonClick(window);
  CurrentCandidate = saved;
  return window;
}

TEST(FailureDialog, OneBoxPerFailedRunOnlyWhenTheCheckBoxIsTicked) {
  const FakeWindow ticked = ValidateWith(NeverEqual, true);
  ASSERT_EQ(ticked.Messages.size(), 1u);
  EXPECT_EQ(ticked.Messages[0].Caption, QStringLiteral("Error"));
  EXPECT_EQ(ticked.Messages[0].Text, QStringLiteral("Function failed in Validate1 Length: 2"));
  EXPECT_TRUE(ticked.Report.back().endsWith(QStringLiteral("\tFailed")));

  const FakeWindow clear = ValidateWith(NeverEqual, false);
  EXPECT_TRUE(clear.Messages.empty());
  EXPECT_TRUE(clear.Report.back().endsWith(QStringLiteral("\tFailed")));
}

TEST(FailureDialog, AFaultingRunShowsNoBox) {
  const FakeWindow window = ValidateWith(Faulting, true);
  EXPECT_TRUE(window.Messages.empty());
  EXPECT_TRUE(window.Report.back().endsWith(QStringLiteral("\tFailed")));
  EXPECT_EQ(window.Captions.at(CommandButton::ValidateButton), QStringLiteral("Validate"));
  EXPECT_EQ(window.Colours.at(ResultField::ValidationEdit), FieldColour::Red);
}

}  // namespace
