// SPDX-License-Identifier: MIT
// The probe threads that read every logical processor's place: real threads,
// each placed on its processor before it runs, a 1000 ms wait, and failed
// calls reported with the system's message.
#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

#include "FakeProcessor.h"
#include "GatedThreadGroup.h"
#include "OnlineProcessors.h"
#include "ProcessorTopology.h"
#include "UsableProcessors.h"

namespace {

// Thread calls that count how many threads were created and how many have
// ended, and can be told to fail.
std::atomic<int> CreatedThreads{0};
std::atomic<int> EndedThreads{0};
int FailCreationAt = -1;  // the index of the creation that fails, -1: none
int CreationError = 0;

std::thread CountedCreate(std::function<void()> body) {
  if (CreatedThreads == FailCreationAt)
    throw std::system_error(CreationError, std::system_category(), "std::thread");
  std::thread thread([body = std::move(body)] {
    body();
    ++EndedThreads;
  });
  ++CreatedThreads;
  return thread;
}

// Waits that fail at once, and probes that hold on until a wait has failed
// and then still write their slots.
std::atomic<bool> WaitFailed{false};

int FailingAffinity(std::thread::native_handle_type, size_t, const cpu_set_t*) { return EINVAL; }
std::cv_status ImmediateTimeout(std::condition_variable&, std::unique_lock<std::mutex>&,
                                std::chrono::steady_clock::time_point) {
  WaitFailed = true;
  return std::cv_status::timeout;
}
std::cv_status BrokenWait(std::condition_variable&, std::unique_lock<std::mutex>&,
                          std::chrono::steady_clock::time_point) {
  WaitFailed = true;
  throw std::system_error(EINVAL, std::system_category(), "wait_until");
}

void HoldUntilTheWaitFailed() {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!WaitFailed && std::chrono::steady_clock::now() < limit)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

class InstalledThreadCalls {
 public:
  explicit InstalledThreadCalls(ThreadCalls calls) : previous_(SetThreadCalls(calls)) {
    CreatedThreads = 0;
    EndedThreads = 0;
    FailCreationAt = -1;
    WaitFailed = false;
  }
  ~InstalledThreadCalls() { SetThreadCalls(previous_); }

 private:
  ThreadCalls previous_;
};

ThreadCalls CountingCalls() {
  ThreadCalls calls = RealThreadCalls();
  calls.CreateThread = CountedCreate;
  return calls;
}

// Two logical processors per package and an odd initial APIC ID (1).
FakeProcessor HyperThreadedPentium4(std::chrono::milliseconds leaf1Delay = {}) {
  FakeProcessor fake{VendorLeaf(2, "GenuineIntel"),
                     {1, {0x00000F29, 0x01020800, 0x00004400, 0xBFEBFBFF}}};
  fake.Leaf1Delay = leaf1Delay;
  return fake;
}

// Count places on the first processor this process may use, so the threads
// can be placed on any test machine.
std::vector<int> SameProcessor(size_t count) {
  return std::vector<int>(count, UsableProcessors().front());
}

// Runs Body with this thread held to the one processor Processor.
template <typename Body>
void OnProcessor(int processor, Body body) {
  cpu_set_t original;
  ASSERT_EQ(sched_getaffinity(0, sizeof original, &original), 0);
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(processor, &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  body();
  ASSERT_EQ(sched_setaffinity(0, sizeof original, &original), 0);
}

TEST(ProbeThreads, RunEachRoutineOnTheProcessorItWasPlacedOn) {
  const std::vector<int> processors = OnlineProcessors();
  std::vector<int> ranOn(processors.size(), -1);
  {
    GatedThreadGroup threads;
    for (size_t index = 0; index < processors.size(); ++index) {
      threads.Create([](void* slot) { *static_cast<int*>(slot) = sched_getcpu(); }, &ranOn[index]);
      threads.SetAffinity(index, processors[index]);
    }
    threads.Start();
    threads.WaitAll(std::chrono::milliseconds(1000));
  }
  EXPECT_EQ(ranOn, processors);
}

TEST(ProbeThreads, ReadThePlaceOfEveryOnlineProcessorAlsoWhenThisProcessIsHeldToOne) {
  // Probing gives the same answer as asking each processor in turn.
  const std::vector<int> processors = OnlineProcessors();
  std::vector<ProcessorPlace> asked;
  for (const int processor : processors)
    OnProcessor(processor, [&] { asked.push_back(PlaceOfProcessor(CurrentProcessorSource())); });
  const auto same = [&](const std::vector<ProcessorPlace>& probed) {
    ASSERT_EQ(probed.size(), asked.size());
    for (size_t i = 0; i < asked.size(); ++i) {
      EXPECT_EQ(probed[i].Package, asked[i].Package) << i;
      EXPECT_EQ(probed[i].Core, asked[i].Core) << i;
    }
  };
  same(CurrentProcessorSource().PlaceEveryProcessor());
  // As under taskset -c 3: the whole machine still counts.
  OnProcessor(processors.back(), [&] { same(CurrentProcessorSource().PlaceEveryProcessor()); });
}

TEST(ProbeThreads, FailedCallsRaiseTheSystemsMessageAfterEveryThreadHasEnded) {
  FakeProcessor fake = HyperThreadedPentium4();
  fake.Leaf1Hook = HoldUntilTheWaitFailed;

  struct FailureCase {
    const char* Name;
    ThreadCalls Calls;
    int FailCreationAt;
    int Error;
    int Created;  // threads that existed when the call failed
  };
  ThreadCalls failingAffinity = CountingCalls();
  failingAffinity.SetThreadAffinity = FailingAffinity;
  ThreadCalls timeout = CountingCalls();
  timeout.WaitUntil = ImmediateTimeout;
  ThreadCalls brokenWait = CountingCalls();
  brokenWait.WaitUntil = BrokenWait;
  const FailureCase cases[] = {
      {"the third thread cannot be created", CountingCalls(), 2, EAGAIN, 2},
      {"the first thread cannot be created", CountingCalls(), 0, EPERM, 0},
      {"a thread cannot be placed", failingAffinity, -1, EINVAL, 1},
      // The probes are held in CPUID until the wait has given up, so they
      // write their slots after it.
      {"the wait times out", timeout, -1, ETIMEDOUT, 4},
      {"the wait fails", brokenWait, -1, EINVAL, 4},
  };
  for (const FailureCase& failure : cases) {
    SCOPED_TRACE(failure.Name);
    InstalledThreadCalls calls(failure.Calls);
    FailCreationAt = failure.FailCreationAt;
    CreationError = failure.Error;
    try {
      ProbeProcessors(fake, SameProcessor(4));
      ADD_FAILURE() << "no error";
    } catch (const std::system_error& error) {
      EXPECT_EQ(error.code().value(), failure.Error);
      EXPECT_NE(std::string(error.what()).find(std::strerror(failure.Error)), std::string::npos)
          << error.what();
      // Every thread ended before the call gave up its result slots.
      EXPECT_EQ(EndedThreads.load(), CreatedThreads.load());
    }
    EXPECT_EQ(CreatedThreads.load(), failure.Created);
  }
}

TEST(ProbeThreads, GiveUpAfterOneSecondWhenAProbeHangs) {
  const FakeProcessor fake = HyperThreadedPentium4(std::chrono::milliseconds(1300));
  InstalledThreadCalls calls(CountingCalls());
  try {
    ProbeProcessors(fake, SameProcessor(2));
    ADD_FAILURE() << "no timeout";
  } catch (const std::system_error& error) {
    EXPECT_EQ(error.code().value(), ETIMEDOUT) << error.what();
    EXPECT_EQ(EndedThreads.load(), 2);
  }
}

TEST(ProbeThreads, ThreadsThatNeverPassTheGateEndWithoutRunning) {
  int runs = 0;
  {
    GatedThreadGroup threads;
    for (int i = 0; i < 3; ++i) threads.Create([](void* count) { ++*static_cast<int*>(count); }, &runs);
  }
  EXPECT_EQ(runs, 0);
}

}  // namespace
