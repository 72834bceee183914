// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <atomic>
#include <stdexcept>

#include "BenchmarkSuite.h"
#include "BrokenCandidates.h"
#include "CandidateListWindow.h"
#include "EventSliceGate.h"
#include "EventSlices.h"
#include "FaultGuard.h"
#include "RunAllCommands.h"
#include "ValidationSuite.h"

namespace {

// Counts the slices in which it was asked to handle its events, and opens
// the gate with each.
class SlicedWindow : public CandidateListWindow {
 public:
  using CandidateListWindow::CandidateListWindow;
  // The gate gets this window's own total, not an increment, so a new window starts it again from
  // 1.
  void HandleEvents() override {
    ++Slices;
    TheEventSliceGate().Slices = Slices;
  }
  int Slices = 0;
};

// The gate outlives each test. Without this reset, slices counted by an earlier test could open it
// at once, and a run that handles no events would still pass.
void ResetGate() {
  TheEventSliceGate().Slices = 0;
  TheEventSliceGate().SawOpenGate = false;
}

// Answers wrong once, then faults: the repeated call of a failure report
// faults.
std::atomic<int> wrongThenFaultsCalls{0};
// The post-increment lets just the call that finds 0 answer, with 2; each later call faults. A
// test sets the counter back to 0 before using it.
uint8_t WrongThenFaults(const void* P1, const void* P2, int32_t Length) {
  if (wrongThenFaultsCalls++ == 0) return 2;
  return BrokenFaults(P1, P2, Length);
}

// A single candidate, so the validation reports below hold exactly one line.
const std::vector<CandidateEntry> WaitingList = {{"CompareMem_Waits_1_a", WaitsForEventSlices}};

}  // namespace

TEST(RunHandlingEvents, HandlesTheWindowsEventsWhileTheWorkRuns) {
  struct : FakeWindow {
    void HandleEvents() override { ++Slices; }
    // Atomic because the work reads the count while the window's events are being handled on
    // another thread.
    std::atomic<int> Slices{0};
  } window;
  bool ran = false;
  RunHandlingEvents(window, [&] {
    // Ends once the window has been given three slices.
    while (window.Slices < 3) std::this_thread::yield();
    ran = true;
  });
  EXPECT_TRUE(ran);
  // More slices may pass between the third and the end of the work, so the count is only a lower
  // bound.
  EXPECT_GE(window.Slices, 3);
}

TEST(RunHandlingEvents, ThrowsTheWorksErrorsOnTheCallersThread) {
  FakeWindow window;
  EXPECT_THROW(RunHandlingEvents(window, [] { throw std::length_error("too long"); }), std::length_error);
  // A candidate's fault on the worker arrives as the fault it was.
  const auto faulting = [] {
    // The guard is entered inside the work, on the thread that calls the candidate, and the error
    // then has to cross to the caller.
    auto call = [] { (void)BrokenFaults(nullptr, nullptr, 16); };
    RunFaultGuarded(call);
  };
  EXPECT_THROW(RunHandlingEvents(window, faulting), ProcessorFault);
}

TEST(RunHandlingEvents, ValidateWaitsForTheSuiteInSlices) {
  ResetGate();
  SlicedWindow window(WaitingList);
  ValidateButtonClick(window);
  EXPECT_TRUE(TheEventSliceGate().SawOpenGate);
  // Slices belongs to this window alone, so the handled events came from this click and not from
  // an earlier test.
  EXPECT_GE(window.Slices, TheEventSliceGate().Needed);
  ASSERT_EQ(window.Report.size(), 1);
  EXPECT_EQ(window.Report[0], QStringLiteral("CompareMem_Waits_1_a\t%1\tPassed").arg(AlignmentDigit()));
}

TEST(RunHandlingEvents, ValidateAllWaitsForItsWorkersInSlices) {
  ResetGate();
  // The history file goes into a folder that is deleted with this object, so nothing is left
  // behind.
  QTemporaryDir folder;
  SlicedWindow window(WaitingList);
  QStringList history;
  ValidateAll(window, window.Routines(), folder.filePath("validation.txt"), history, nullptr);
  EXPECT_TRUE(TheEventSliceGate().SawOpenGate);
  EXPECT_GE(window.Slices, TheEventSliceGate().Needed);
  ASSERT_EQ(window.Report.size(), 1);
  EXPECT_TRUE(window.Report[0].endsWith(QStringLiteral("\tPassed")));
}

TEST(RunHandlingEvents, BenchmarkWaitsForItsRunsInSlices) {
  ResetGate();
  SlicedWindow window(WaitingList);
  BenchmarkSuite suite(window);
  const QString line = BenchmarkButtonClick(window, suite);
  EXPECT_TRUE(TheEventSliceGate().SawOpenGate);
  EXPECT_GE(window.Slices, TheEventSliceGate().Needed);
  // The run must end in a result: waiting for the gate may slow the candidate but must not count
  // as a failure.
  EXPECT_FALSE(line.contains(QStringLiteral("Failed"))) << line.toStdString();
}

TEST(RunHandlingEvents, TheFailureBoxOfValidateShowsAfterTheSuiteStopped) {
  CandidateListWindow window({{"CompareMem_Broken_1_a", BrokenReturnsTwo}});
  window.ShowErrorDialog = true;
  ValidateButtonClick(window);
  ASSERT_EQ(window.Messages.size(), 1u);
  EXPECT_EQ(window.Messages[0].Caption, QStringLiteral("Error"));
  // Only the start is compared; the length that follows is left open.
  EXPECT_TRUE(window.Messages[0].Text.startsWith(QStringLiteral("Function failed in Validate1 Length: ")));
  window.ShowErrorDialog = false;
  ValidateButtonClick(window);
  // Messages still holds the box of the first click, so a size of 1 means the second click added
  // none.
  EXPECT_EQ(window.Messages.size(), 1u);

  // No box when the repeated call faults, as the suite itself shows none.
  CandidateListWindow faulting({{"CompareMem_Broken_2_a", WrongThenFaults}});
  faulting.ShowErrorDialog = true;
  wrongThenFaultsCalls = 0;
  ValidateButtonClick(faulting);
  // One call gave the wrong answer and one repeated it for the report; the fault ended the matter
  // there.
  EXPECT_EQ(wrongThenFaultsCalls, 2);
  EXPECT_TRUE(faulting.Messages.empty());
  ASSERT_EQ(faulting.Report.size(), 1);
  // The fault suppresses the box, not the verdict: the candidate is still reported as failed.
  EXPECT_TRUE(faulting.Report[0].endsWith(QStringLiteral("\tFailed")));
}
