// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <sched.h>

#include <system_error>
#include <thread>

#include "HardwareCounters.h"
#include "MachineConditions.h"
#include "UsableProcessors.h"

namespace {

// Checks the readings that describe the machine: processor times, load, frequency policy, thread
// placement and hardware counters. The parser runs on this fixed text, so its numbers can be
// checked exactly; the other tests read the running system, where only bounds and consistency can
// be expected. What a machine may lack, such as counters or a frequency policy, is accepted as
// long as the answer says so in its proper form.
constexpr const char* ProcStat =
    "cpu  1000 20 300 50000 40 0 10 77 5 0\n"
    "cpu0 500 10 150 25000 20 0 5 30 5 0\n"
    "cpu1 500 10 150 25000 20 0 5 47 0 0\n"
    "intr 12345 0 0\n";

TEST(ParseProcessorTimes, ReadsTheStealColumnOfOneProcessorOrOfAll) {
  const auto all = ParseProcessorTimes(ProcStat, -1);
  ASSERT_TRUE(all);
  // Steal is the eighth number of the line. Total adds the first eight, 51447 here, and leaves out
  // the two guest columns, 5 and 0.
  EXPECT_EQ(all->Stolen, 77u);
  // Guest time is inside user time already.
  EXPECT_EQ(all->Total, 1000u + 20 + 300 + 50000 + 40 + 0 + 10 + 77);
  const auto second = ParseProcessorTimes(ProcStat, 1);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->Stolen, 47u);
  EXPECT_FALSE(ParseProcessorTimes(ProcStat, 2));
  // "cpu1" is not "cpu10", and a kernel without a steal column gives none.
  EXPECT_FALSE(ParseProcessorTimes("cpu10 1 2 3 4 5 6 7 8\n", 1));
  EXPECT_FALSE(ParseProcessorTimes("cpu 1 2 3 4 5 6 7\n", -1));
}

TEST(MachineConditions, ReadTheRunningSystem) {
  const auto loads = LoadAverages();
  for (double load : loads) EXPECT_GE(load, 0.0);
  const auto times = ReadProcessorTimes(-1);
  ASSERT_TRUE(times) << "this kernel has a steal column";
  EXPECT_GT(times->Total, 0u);
  EXPECT_GT(SecondsPerClockTick(), 0.0);
  // No cpufreq is a valid answer (virtual machines); a policy is not empty.
  const auto policy = FrequencyPolicy(CurrentProcessor());
  if (policy) {
    EXPECT_FALSE(policy->empty());
  }
}

TEST(HoldCallingThreadOn, KeepsTheThreadOnOneProcessorOrRefuses) {
  // A thread of its own takes the affinity with it when it ends, so later tests are not held on
  // one processor.
  std::thread([] {
    const int processor = UsableProcessors().back();
    HoldCallingThreadOn(processor);
    EXPECT_EQ(CurrentProcessor(), processor);
    cpu_set_t set;
    ASSERT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
    EXPECT_EQ(CPU_COUNT(&set), 1);
    for (int wrong : {-1, 1 << 19, 1 << 20}) {
      SCOPED_TRACE(wrong);
      try {
        HoldCallingThreadOn(wrong);
        ADD_FAILURE() << "no error";
      } catch (const std::system_error& error) {
        EXPECT_EQ(error.code().value(), EINVAL);
      }
    }
    // A refusal leaves the thread where it was held.
    EXPECT_EQ(CurrentProcessor(), processor);
  }).join();
}

TEST(HardwareCounters, CountOrSayWhyNot) {
  const HardwareCounters counters;
  // Without counters a reading must be zero and the reason given; the counting below would then
  // prove nothing.
  if (!counters.Supported()) {
    EXPECT_EQ(counters.Reason().rfind("not supported: ", 0), 0u) << counters.Reason();
    EXPECT_EQ(counters.Read().Cycles, 0u);
    return;
  }
  EXPECT_TRUE(counters.Reason().empty());
  const HardwareCounters::Reading before = counters.Read();
  // The volatile sum keeps the loop from being folded away, so each of the million turns costs
  // several instructions.
  volatile uint64_t sum = 0;
  for (int n = 0; n < 1000000; ++n) sum = sum + n;
  const HardwareCounters::Reading after = counters.Read();
  EXPECT_GT(after.Instructions - before.Instructions, 1000000u);
  EXPECT_GT(after.Cycles, before.Cycles);
}

}  // namespace
