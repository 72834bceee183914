// The probe threads of AreLogicalSiblingsActive: real threads, each placed on
// its processor before it runs, a 1000 ms wait, and failed calls reported
// with the system's message.
#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

#include "FakeProcessor.h"
#include "GatedThreadGroup.h"
#include "SystemInfoUnit.h"
#include "UsableProcessors.h"

namespace {

// Thread calls that count how many threads were created and how many have
// ended, and can be told to fail.
std::atomic<int> CreatedThreads{0};
std::atomic<int> EndedThreads{0};
int FailCreationAt = -1;  // the index of the creation that fails, -1: none
int CreationError = 0;

struct CountedStart {
  void* (*Start)(void*);
  void* Argument;
};

void* CountedMain(void* argument) {
  const CountedStart start = *static_cast<CountedStart*>(argument);
  delete static_cast<CountedStart*>(argument);
  start.Start(start.Argument);
  ++EndedThreads;
  return nullptr;
}

int CountedCreate(pthread_t* thread, void* (*start)(void*), void* argument) {
  if (CreatedThreads == FailCreationAt) return CreationError;
  auto* counted = new CountedStart{start, argument};
  const int error = pthread_create(thread, nullptr, CountedMain, counted);
  if (error != 0) {
    delete counted;
    return error;
  }
  ++CreatedThreads;
  return 0;
}

// Waits that fail at once, and probes that hold on until a wait has failed
// and then still write their slots.
std::atomic<bool> WaitFailed{false};

int FailingAffinity(pthread_t, size_t, const cpu_set_t*) { return EINVAL; }
int ImmediateTimeout(pthread_cond_t*, pthread_mutex_t*, const timespec*) {
  WaitFailed = true;
  return ETIMEDOUT;
}
int BrokenWait(pthread_cond_t*, pthread_mutex_t*, const timespec*) {
  WaitFailed = true;
  return EINVAL;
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

TEST(ProbeThreads, RunEachRoutineOnTheProcessorItWasPlacedOn) {
  const std::vector<int> processors = UsableProcessors();
  std::vector<int> ranOn(processors.size(), -1);
  {
    GatedThreadGroup threads;
    for (size_t index = 0; index < processors.size(); ++index) {
      threads.Create([](void* slot) { *static_cast<int*>(slot) = sched_getcpu(); }, &ranOn[index]);
      threads.SetAffinity(index, processors[index]);
    }
    threads.Start();
    threads.WaitAll(1000);
  }
  EXPECT_EQ(ranOn, processors);
}

TEST(ProbeThreads, SeeTheInitialApicIdOfEveryProcessorOfThisMachine) {
  // Probing for real gives the same answer as asking each processor in turn.
  const std::vector<int> processors = UsableProcessors();
  cpu_set_t original;
  ASSERT_EQ(sched_getaffinity(0, sizeof original, &original), 0);
  bool anyOdd = false;
  for (const int processor : processors) {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(processor, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    anyOdd |= (RunCPUID(1).EBX >> 24) & 1;
  }
  ASSERT_EQ(sched_setaffinity(0, sizeof original, &original), 0);
  ProcessorCounts counts;
  counts.LogicalProcessors = static_cast<uint32_t>(processors.size());
  EXPECT_EQ(AreLogicalSiblingsActive(counts), anyOdd);
}

TEST(ProbeThreads, FailedCallsRaiseTheSystemsMessageAfterEveryThreadHasEnded) {
  FakeProcessor fake = HyperThreadedPentium4();
  fake.Leaf1Hook = HoldUntilTheWaitFailed;
  InstalledProcessor installed(fake);
  InstalledProcessorCount fourProcessors(4);
  ProcessorCounts counts;
  counts.LogicalProcessors = 4;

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
      AreLogicalSiblingsActive(counts);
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
  InstalledProcessor installed(fake);
  InstalledProcessorCount twoProcessors(2);
  InstalledThreadCalls calls(CountingCalls());
  ProcessorCounts counts;
  counts.LogicalProcessors = 2;
  try {
    AreLogicalSiblingsActive(counts);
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
