// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <csignal>

#include "BrokenCandidates.h"
#include "CandidateListWindow.h"
#include "ParallelValidationFixtures.h"
#include "HarnessError.h"
#include "ParallelValidation.h"
#include "RunAllCommands.h"
#include "Random.h"
#include "UsableProcessors.h"

namespace {

// Checks that validating several candidates at once gives what a run one after the other gives:
// the same order, the same outcomes and the same generator state after each candidate. The
// fixtures fail early, slowly, inside the random test or by a fault, so a wrong guess of the next
// start state shows up. Advance yields the expected states by stepping its own copy of a state,
// one step per draw whatever the range. The run-all tests check what reaches the window, with the
// usable processors fixed so that the worker count does not depend on the machine.
uint32_t Advance(uint32_t state, int draws) {
  for (int n = 0; n < draws; ++n) NextRandom(state, 1);
  return state;
}

// Enough for one worker per candidate in the lists of four and of two that the run-all tests use.
std::vector<int> FourProcessors() { return {0, 1, 2, 3}; }

// Holds the process to four usable processors for the test's length.
class FourWorkers : public ::testing::Test {
 protected:
  // The setter hands back the source it replaces. The destructor needs it to undo the change,
  // which would otherwise reach later tests in this process.
  FourWorkers() : previous_(SetUsableProcessorsSource(FourProcessors)) {}
  ~FourWorkers() override { SetUsableProcessorsSource(previous_); }

 private:
  UsableProcessorsSource previous_;
};

TEST(ParallelValidation, HandsOutTheOutcomesAndGeneratorStatesOfARunOneByOne) {
  constexpr uint32_t Start = 12345;
  // The slow candidate draws nothing, but the one after it starts while it
  // runs, from a state that guesses a full test 15: it must be validated
  // again from the right one.
  const FillByteRun fillByteRun = RunOfWrongOnSomeFillBytes(Advance(Start, 2 * ValidationTest15Draws));
  // Two candidates ahead of this one really draw a full test 15; counting the slow one as a third
  // gives the wrong start state.
  const FillByteRun guessedRun = RunOfWrongOnSomeFillBytes(Advance(Start, 3 * ValidationTest15Draws));
  ASSERT_NE(fillByteRun.FailedLength, 0);
  // If both start states failed at the same length, the length check on the fourth candidate could
  // not tell a result from the guessed state from the right one.
  ASSERT_NE(fillByteRun.FailedLength, guessedRun.FailedLength) << "the fixture must tell the states apart";

  struct sigaction before{};
  sigaction(SIGSEGV, nullptr, &before);
  {
    // The inner scope destroys the validation before the checks on guard pages and signal handler,
    // which look at what it leaves behind.
    ParallelValidation validation({ReadsPastEndAndRecordsPages, CompareMem, SlowReturnsTwo, WrongOnSomeFillBytes,
                                   BrokenFaults},
                                  4, Start);
    const auto pastEnd = validation.Next();
    EXPECT_FALSE(pastEnd.Outcome.Passed);
    ASSERT_TRUE(pastEnd.Outcome.Failure);
    EXPECT_EQ(pastEnd.Outcome.Failure->TestNumber, 16);
    // Test 16 comes after test 15, so this failing candidate has still used up a full set of
    // draws.
    EXPECT_EQ(pastEnd.RandomAfter, Advance(Start, ValidationTest15Draws));

    const auto reference = validation.Next();
    EXPECT_TRUE(reference.Outcome.Passed);
    EXPECT_FALSE(reference.Outcome.Failure);
    EXPECT_EQ(reference.RandomAfter, Advance(Start, 2 * ValidationTest15Draws));

    const auto slow = validation.Next();
    EXPECT_FALSE(slow.Outcome.Passed);
    ASSERT_TRUE(slow.Outcome.Failure);
    EXPECT_EQ(slow.Outcome.Failure->TestNumber, 1);
    // A failure in test 1 comes before the first draw, so the next candidate must start exactly
    // where the reference ended.
    EXPECT_EQ(slow.RandomAfter, reference.RandomAfter);

    const auto fillByte = validation.Next();
    EXPECT_FALSE(fillByte.Outcome.Passed);
    ASSERT_TRUE(fillByte.Outcome.Failure);
    EXPECT_EQ(fillByte.Outcome.Failure->TestNumber, 15);
    EXPECT_EQ(fillByte.Outcome.Failure->Length, fillByteRun.FailedLength);
    // This candidate stops inside test 15, so its end state is no multiple of the full draw count
    // known beforehand; it comes from the fixture's own run.
    EXPECT_EQ(fillByte.RandomAfter, fillByteRun.RandomAfter);

    const auto faulting = validation.Next();
    EXPECT_FALSE(faulting.Outcome.Passed);
    EXPECT_EQ(faulting.Outcome.Error.rfind("Access violation at address ", 0), 0u) << faulting.Outcome.Error;
    EXPECT_EQ(faulting.RandomAfter, fillByteRun.RandomAfter);

    // Five candidates were given, so a sixth request has no result to wait for and must throw.
    EXPECT_THROW(validation.Next(), HarnessError);
  }
  EXPECT_EQ(TestPagesCalledOn().Pages.size(), 2u) << "both test pages";
  EXPECT_TRUE(GuardPagesOfRecordedPagesRestored()) << "a guard page was left behind";
  struct sigaction after{};
  sigaction(SIGSEGV, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler) << "the previous handler is back";
}

TEST(ParallelValidation, StopsItsWorkersWhenLeftBeforeTheEnd) {
  // Leaving early (an error in the run-all) must not wait for the whole list.
  ParallelValidation validation({BrokenReturnsTwo, SlowReturnsTwo, SlowReturnsTwo, BrokenFaults}, 2, 0);
  // One result of four is taken; the destructor then runs while other candidates may still be
  // running or waiting.
  EXPECT_FALSE(validation.Next().Outcome.Passed);
}

TEST_F(FourWorkers, ValidateAllAddsTheLinesInReportOrderWithTheSelectionOnEach) {
  CandidateListWindow window({{"CompareMem_Fixture_Faults", BrokenFaults},
                              {"CompareMem_Fixture_Slow", SlowReturnsTwo},
                              {"CompareMem_Fixture_ReturnsTwo", BrokenReturnsTwo},
                              {"CompareMem_Fixture_SlowToo", SlowReturnsTwo}});
  // These fixtures fail before they draw, so this value must come out of the run unchanged.
  RandomState = 777;
  QTemporaryDir folder;
  QStringList history;
  ValidateAll(window, window.Routines(), folder.filePath("validation.txt"), history);

  // The digit depends on where the routine lies in the program, so it is computed from the entry
  // and not written out.
  const auto line = [&window](int index) {
    const CandidateEntry& entry = window.Entries[static_cast<size_t>(index)];
    return entry.DisplayName + u'\t' + AlignmentDigitOf(entry.Routine) + QStringLiteral("\tFailed");
  };
  // The run goes from the last entry to the first, which also explains why entry 0 ends up
  // selected and in the slot.
  EXPECT_EQ(window.Report, (QStringList{line(3), line(2), line(1), line(0)}));
  EXPECT_EQ(window.SelectedAtLine, (std::vector<int>{3, 2, 1, 0}));
  EXPECT_EQ(window.Selected, 0);
  EXPECT_EQ(CurrentCandidate, &BrokenFaults);
  EXPECT_EQ(RandomState, 777u) << "nobody drew";
  // What the Validate command shows for each candidate, as one by one.
  using C = FieldColour;
  EXPECT_EQ(window.ColourHistory[ResultField::ValidationEdit],
            (std::vector<C>{C::Blue, C::Red, C::Blue, C::Red, C::Blue, C::Red, C::Blue, C::Red}));
  EXPECT_EQ(window.CaptionHistory[CommandButton::ValidateButton].size(), 8u);
  EXPECT_EQ(window.Captions[CommandButton::ValidateButton], QStringLiteral("Validate"));
  EXPECT_EQ(window.CaptionHistory[CommandButton::ValidateAllButton],
            (std::vector<QString>{"Running", "Validate All"}));
  EXPECT_EQ(window.Repaints, 1 + 2 * 4) << "the caption, then each candidate's start and its line";
  EXPECT_TRUE(window.Messages.empty());
  // Two entries stand ahead of the report lines in the history, hence the offset of 2.
  EXPECT_EQ(history.mid(2, 4), window.Report);
}

// Atomic because a worker thread could be in the candidate while the box callback reads the count.
std::atomic<int> CountedCalls{0};

uint8_t CountedReturnsTwo(const void*, const void*, int32_t) {
  ++CountedCalls;
  return 2;
}

// Entry 1 is validated first. With four processors, a parallel run could already be calling entry
// 0 at that moment, and the count at the first box would then be above zero.
TEST_F(FourWorkers, WithTheFailureDialogWantedTheBoxHaltsTheRunAtTheFailingCandidate) {
  CandidateListWindow window({{"CompareMem_Fixture_Counted", CountedReturnsTwo},
                              {"CompareMem_Fixture_ReturnsTwo", BrokenReturnsTwo}});
  window.ShowErrorDialog = true;
  std::vector<int> callsAtBox;
  window.OnMessage = [&callsAtBox] { callsAtBox.push_back(CountedCalls.load()); };
  CountedCalls = 0;
  QTemporaryDir folder;
  QStringList history;
  ValidateAll(window, window.Routines(), folder.filePath("validation.txt"), history);

  // The first box is the last entry's; nothing else has run while it is open.
  ASSERT_EQ(callsAtBox.size(), 2u);
  EXPECT_EQ(callsAtBox[0], 0);
  EXPECT_EQ(callsAtBox[1], 2) << "the failing call and its repetition";
  EXPECT_EQ(window.Messages[0].Text, QStringLiteral("Function failed in Validate1 Length: 2"));
  ASSERT_EQ(window.Report.size(), 2);
  EXPECT_TRUE(window.Report[0].startsWith(QStringLiteral("CompareMem_Fixture_ReturnsTwo\t")));
}

TEST(ValidationWorkerCount, OnePerUsableProcessorAtMostOnePerCandidate) {
  struct Case {
    UsableProcessorsSource Processors;
    int Candidates;
    int Workers;
  };
  // The last case sets the lower bound: no candidates still give one worker, not zero.
  const Case cases[] = {
      {[] { return std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}; }, 101, 15},
      {[] { return std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}; }, 3, 3},
      {[] { return std::vector<int>{7}; }, 101, 1},
      {[] { return std::vector<int>{2, 5}; }, 0, 1},
  };
  for (const Case& c : cases) {
    const UsableProcessorsSource previous = SetUsableProcessorsSource(c.Processors);
    // EXPECT does not leave the loop on a mismatch, so the line that restores the previous source
    // is still reached.
    EXPECT_EQ(ValidationWorkerCount(c.Candidates), c.Workers) << c.Candidates << " candidates";
    SetUsableProcessorsSource(previous);
  }
}

}  // namespace
