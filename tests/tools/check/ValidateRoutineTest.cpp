// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "BrokenCandidates.h"
#include "CandidateRegistry.h"
#include "CompareMemFunction.h"
#include "ValidateRoutine.h"

namespace {

// Runs ValidateRoutine in this process on routines that are wrong in one way each and checks the
// outcome it returns. A wrong answer is described by Failure with Fault left empty, while a
// processor fault or a write into a block is described in Fault. The last two tests also check
// that a run leaves nothing behind.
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
  // rfind from position 0 can match only at the start, so this compares the beginning and leaves
  // the address open.
  EXPECT_EQ(outcome.Fault.rfind("processor fault: Access violation at address ", 0), 0u) << outcome.Fault;
}

// Answers right, then changes the first block of test 1's call.
uint8_t WritesIntoP1AtLengthTwo(const void* P1, const void* P2, int32_t Length) {
  // Computed before the write, so the changed byte cannot affect the answer.
  const uint8_t answer = CompareMem(P1, P2, Length);
  // The XOR changes the byte whatever it held. Index 1 is the last byte of a block of Length 2 and
  // gives the "offset 1" expected below.
  if (Length == 2) static_cast<uint8_t*>(const_cast<void*>(P1))[1] ^= 1;
  return answer;
}

TEST(ValidateRoutine, AWriteIntoABlockFailsTheRunNamingTheCall) {
  const RoutineValidation outcome = ValidateRoutine(WritesIntoP1AtLengthTwo);
  EXPECT_FALSE(outcome.Passed);
  EXPECT_EQ(outcome.Fault, "the routine wrote into P1 at offset 1, Length 2");
  // The watch is gone with the run: the next validation may watch again.
  EXPECT_TRUE(ValidateRoutine(CompareMem).Passed);
}

TEST(ValidateRoutine, GivesTheSelectionSlotItsRoutineBack) {
  SelectCandidate(1);
  const CompareMemFunction selected = CurrentCandidate;
  (void)ValidateRoutine(BrokenFaults);
  // BrokenFaults ends its run by a fault, so the slot must be restored on that path too.
  EXPECT_EQ(CurrentCandidate, selected);
}

}  // namespace
