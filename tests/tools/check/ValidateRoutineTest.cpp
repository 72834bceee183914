#include <gtest/gtest.h>

#include "BrokenCandidates.h"
#include "CandidateRegistry.h"
#include "ValidateRoutine.h"

namespace {

TEST(ValidateRoutine, WrongAnswerGivesTheFailureReportsTestAndLength) {
  const RoutineValidation outcome = ValidateRoutine(BrokenReturnsTwo);
  EXPECT_FALSE(outcome.Passed);
  ASSERT_TRUE(outcome.Failure);
  EXPECT_EQ(outcome.Failure->TestNumber, 1);
  EXPECT_EQ(outcome.Failure->Length, 2);
  EXPECT_EQ(outcome.Fault, "");
}

TEST(ValidateRoutine, FaultEndsTheRunAsAFailureWithItsMessage) {
  const RoutineValidation outcome = ValidateRoutine(BrokenFaults);
  EXPECT_FALSE(outcome.Passed);
  EXPECT_FALSE(outcome.Failure) << "the fault came before any wrong answer";
  EXPECT_EQ(outcome.Fault.rfind("processor fault: Access violation at address ", 0), 0u) << outcome.Fault;
}

TEST(ValidateRoutine, GivesTheSelectionSlotItsRoutineBack) {
  SelectCandidate(1);
  const CompareMemFunction selected = CurrentCandidate;
  (void)ValidateRoutine(BrokenFaults);
  EXPECT_EQ(CurrentCandidate, selected);
}

}  // namespace
