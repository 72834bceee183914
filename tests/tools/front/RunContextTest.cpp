// SPDX-License-Identifier: MIT
#include "RunContext.h"

#include <gtest/gtest.h>

#include <thread>

#include "MachineConditions.h"
#include "ProgramOptions.h"
#include "UsableProcessors.h"

namespace {

// A run given two processors starts on the first and takes them in turn,
// round by round; one given a processor it may not use is refused first.
// On a thread of its own, so that the test program's thread stays free.
TEST(RunContext, TakesTurnsOnItsProcessorsRoundByRound) {
  const std::vector<int> usable = UsableProcessors();
  if (usable.size() < 2) GTEST_SKIP() << "one usable processor: nothing to take turns on";
  const std::vector<int> two{usable.back(), usable.front()};
  std::thread([&two] {
    RunContext run(two, 7);
    EXPECT_EQ(run.Processors, two);
    EXPECT_EQ(run.Processor, two[0]);
    EXPECT_EQ(CurrentProcessor(), two[0]);
    run.HoldForStep(1);
    EXPECT_EQ(CurrentProcessor(), two[1]);
    run.HoldForStep(2);
    EXPECT_EQ(CurrentProcessor(), two[0]);
    run.Begin();
    EXPECT_EQ(run.Conditions.Processors, two);
    EXPECT_EQ(ProcessorsText(run.Conditions.Processors),
              "processors " + std::to_string(two[0]) + " and " + std::to_string(two[1]));
  }).join();
  std::thread([&usable] {
    EXPECT_THROW(RunContext({usable.front(), 1 << 20}, 7), UsageError);
    RunContext alone({}, 7);  // the one it runs on, and no turns
    alone.HoldForStep(5);
    EXPECT_EQ(alone.Processors.size(), 1u);
    EXPECT_EQ(CurrentProcessor(), alone.Processor);
  }).join();
}

}  // namespace
