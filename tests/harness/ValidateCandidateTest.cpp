// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "BrokenCandidates.h"
#include "FakeWindow.h"
#include "ValidationSuite.h"

namespace {

// Gives ValidateCandidate two broken routines, each first without a window and then with a
// FakeWindow that has its dialog switched on, and expects the same outcome both times. A wrong
// answer must come back as a Failure with its test number, a fault as Error text without a
// Failure. One seed variable serves both runs of a row.
TEST(ValidateCandidate, TellsHowTheRunEndedAndShowsADialogOnlyWithAWindow) {
  struct Case {
    const char* Name;
    CompareMemFunction Candidate;
    int32_t FailedTest;  // 0: no failure report
    const char* ErrorStart;
    size_t Dialogs;
  };
  const Case cases[] = {
      {"wrong answer", BrokenReturnsTwo, 1, "", 1},
      {"fault", BrokenFaults, 0, "Access violation at address ", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    uint32_t random = 99;
    const ValidationOutcome alone = ValidateCandidate(c.Candidate, random);
    FakeWindow window;
    window.ShowErrorDialog = true;
    const ValidationOutcome withWindow = ValidateCandidate(c.Candidate, random, &window);
    for (const ValidationOutcome& outcome : {alone, withWindow}) {
      EXPECT_FALSE(outcome.Passed);
      EXPECT_EQ(outcome.Failure ? outcome.Failure->TestNumber : 0, c.FailedTest);
      // An empty start needs its own check, because rfind with an empty prefix matches at 0 in
      // every string.
      if (*c.ErrorStart == '\0') {
        EXPECT_TRUE(outcome.Error.empty()) << outcome.Error;
      } else {
        EXPECT_EQ(outcome.Error.rfind(c.ErrorStart, 0), 0u) << outcome.Error;
      }
    }
    EXPECT_EQ(window.Messages.size(), c.Dialogs);
    EXPECT_EQ(random, 99u) << "both ended before test 15 drew";
  }
}

}  // namespace
