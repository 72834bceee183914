// SPDX-License-Identifier: MIT
// The counts of this machine agree with the kernel's topology, however few
// of its processors this process may use.
#include <gtest/gtest.h>
#include <sched.h>

#include <cerrno>
#include <fstream>
#include <set>
#include <string>
#include <utility>

#include "GatedThreadGroup.h"
#include "OnlineProcessors.h"
#include "ProcessorTopology.h"
#include "SystemInfoUnit.h"

namespace {

// Gives the first line without its line end. A file that cannot be opened gives an empty string
// and no error.
std::string Read(const std::string& path) {
  std::ifstream file(path);
  std::string text;
  std::getline(file, text);
  return text;
}

// What lscpu reads: each online processor's package and its core's siblings.
ProcessorCounts KernelCounts() {
  std::set<std::string> packages;
  // A core is its package together with its sibling list. Two threads of one core read the same
  // list, say "0,8", so processors 0 and 8 insert one pair and count as one core.
  std::set<std::pair<std::string, std::string>> cores;
  const std::vector<int> online = OnlineProcessors();
  for (const int cpu : online) {
    const std::string topology = "/sys/devices/system/cpu/cpu" + std::to_string(cpu) + "/topology/";
    const std::string package = Read(topology + "physical_package_id");
    packages.insert(package);
    cores.insert({package, Read(topology + "thread_siblings_list")});
  }
  return {static_cast<uint32_t>(online.size()), static_cast<uint32_t>(cores.size()),
          static_cast<uint32_t>(packages.size())};
}

TEST(MachineCounts, AgreeWithTheKernelWhetherThisProcessMayUseAllProcessorsOrOne) {
  const ProcessorCounts kernel = KernelCounts();
  const auto expectKernelCounts = [&kernel](const char* when) {
    SCOPED_TRACE(when);
    const ProcessorCounts counts = GetProcessorCounts();
    EXPECT_EQ(counts.LogicalProcessors, kernel.LogicalProcessors);
    EXPECT_EQ(counts.Cores, kernel.Cores);
    EXPECT_EQ(counts.Packages, kernel.Packages);
  };
  expectKernelCounts("all processors");

  // The affinity set below outlasts the loop, so the mask found here is kept and put back at the
  // end for the tests that follow.
  cpu_set_t original;
  ASSERT_EQ(sched_getaffinity(0, sizeof original, &original), 0);
  for (const int held : {OnlineProcessors().front(), OnlineProcessors().back()}) {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(held, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    expectKernelCounts(held == OnlineProcessors().front() ? "held to the first" : "held to the last");
  }
  ASSERT_EQ(sched_setaffinity(0, sizeof original, &original), 0);
}

TEST(MachineCounts, ComeFromTheKernelWhereProbesCannotBePlaced) {
  // As in a container whose processor set leaves processors out.
  ThreadCalls calls = RealThreadCalls();
  // Like pthread_setaffinity_np, the call returns its error number and leaves errno alone.
  calls.SetThreadAffinity = [](std::thread::native_handle_type, size_t, const cpu_set_t*) {
    return EINVAL;
  };
  const ThreadCalls previous = SetThreadCalls(calls);
  const ProcessorCounts counts = GetProcessorCounts();
  // Put back before KernelCounts and the expectations, so the failing call is in place for the one
  // count under test.
  SetThreadCalls(previous);
  const ProcessorCounts kernel = KernelCounts();
  EXPECT_EQ(counts.LogicalProcessors, kernel.LogicalProcessors);
  EXPECT_EQ(counts.Cores, kernel.Cores);
  EXPECT_EQ(counts.Packages, kernel.Packages);
}

TEST(MachineCounts, ReadTheKernelsProcessorLists) {
  EXPECT_EQ(ParseProcessorList("0-3,8,10-11\n"), (std::vector<int>{0, 1, 2, 3, 8, 10, 11}));
  EXPECT_EQ(ParseProcessorList("0"), (std::vector<int>{0}));
  // One fault empties the whole result, also where a valid part came first, as in "0-" or "0,,1".
  // A range may not run backwards, entries must ascend, and 99999999999 does not fit an int.
  for (const char* broken : {"", "x", "3-1", "0-", "2,1", "0,,1", "99999999999"})
    EXPECT_TRUE(ParseProcessorList(broken).empty()) << broken;
}

}  // namespace
