// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstring>
#include <string>
#include <sys/mman.h>
#include <thread>
#include <vector>

#include "FaultGuard.h"

namespace {

// Provokes real processor faults and checks that RunFaultGuarded turns them into ProcessorFault
// exceptions and puts the signal handlers back. Reads from a page mapped without access give
// SIGSEGV, and the ud2 instruction gives SIGILL. The first tests use guards alone, which install
// and restore handlers themselves; the later ones hold a ProcessFaultHandlers object, under which
// guards on several threads share one set of handlers. CurrentHandlers and OwnHandlers make the
// handlers visible and known, so that a test can compare them before, during and after. Each test
// unmaps the pages it asked for.
void* NoAccessPage() {
  void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  EXPECT_NE(page, MAP_FAILED);
  return page;
}

// The volatile access keeps the compiler from dropping a read whose value is not used.
void ReadFrom(void* address) { (void)*static_cast<volatile char*>(address); }

// The unused pointer parameter fits the form of RunFaultGuarded that takes a function and its
// argument.
void ExecuteUd2(void*) { __asm__ volatile("ud2"); }

struct FaultCase {
  const char* Name;
  int Signal;
  const char* MessageStart;
};

TEST(FaultGuard, TurnsEachFaultIntoAnExceptionWithAPlatformMessage) {
  void* page = NoAccessPage();
  auto read = [page] { ReadFrom(page); };
  try {
    RunFaultGuarded(read);
    FAIL() << "no fault";
  } catch (const ProcessorFault& fault) {
    EXPECT_EQ(fault.Signal(), SIGSEGV);
    // A result of 0 from rfind with start 0 means the message begins with this text.
    EXPECT_EQ(std::string(fault.what()).rfind("Access violation at address ", 0), 0u) << fault.what();
    char address[32];
    std::snprintf(address, sizeof address, "%p", page);
    EXPECT_NE(std::string(fault.what()).find(address), std::string::npos) << fault.what();
  }
  try {
    RunFaultGuarded(ExecuteUd2, nullptr);
    FAIL() << "no fault";
  } catch (const ProcessorFault& fault) {
    EXPECT_EQ(fault.Signal(), SIGILL);
    EXPECT_EQ(std::string(fault.what()).rfind("Invalid instruction at address ", 0), 0u);
  }
  munmap(page, 4096);
}

TEST(FaultGuard, KeepsCatchingThousandsOfFaultsInARow) {
  void* page = NoAccessPage();
  auto read = [page] { ReadFrom(page); };
  int caught = 0;
  // One caught fault proves little: a signal left blocked after the first would make the kernel
  // end the process at the second, and anything leaked per fault adds up over the rounds.
  for (int n = 0; n < 5000; ++n) {
    try {
      RunFaultGuarded(read);
    } catch (const ProcessorFault&) {
      ++caught;
    }
  }
  EXPECT_EQ(caught, 5000);
  munmap(page, 4096);
}

const int GuardedSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE};

// The handler of each guarded signal, as sigaction reports it.
std::vector<void*> CurrentHandlers() {
  std::vector<void*> handlers;
  for (int signal : GuardedSignals) {
    struct sigaction now{};
    // A null new action only asks for the current one and changes nothing.
    sigaction(signal, nullptr, &now);
    // On Linux sa_sigaction and sa_handler share storage, so this also gives the address of a
    // handler set through sa_handler, such as OwnHandlers::Ignore.
    handlers.push_back(reinterpret_cast<void*>(now.sa_sigaction));
  }
  return handlers;
}

// While it lives, a do-nothing handler of the test's own takes the four
// signals; the handlers from before come back afterwards.
class OwnHandlers {
 public:
  OwnHandlers() {
    struct sigaction mine{};
    mine.sa_handler = Ignore;
    // saved_ follows the order of GuardedSignals, and the destructor relies on it. A fifth signal
    // needs the loops, saved_ and the expected vector of 4 changed together.
    for (int i = 0; i < 4; ++i) sigaction(GuardedSignals[i], &mine, &saved_[i]);
  }
  ~OwnHandlers() {
    for (int i = 0; i < 4; ++i) sigaction(GuardedSignals[i], &saved_[i], nullptr);
  }
  static void Ignore(int) {}

 private:
  struct sigaction saved_[4];
};

TEST(FaultGuard, RestoresThePreviousHandlersAndRunsCleanBodiesThrough) {
  const OwnHandlers mine;
  int calls = 0;
  auto clean = [&calls] { ++calls; };
  RunFaultGuarded(clean);
  EXPECT_EQ(calls, 1);
  try {
    RunFaultGuarded(ExecuteUd2, nullptr);
  } catch (const ProcessorFault&) {
  }
  // Checked after both a clean body and a faulting one, since the guard leaves by a different path
  // in each.
  EXPECT_EQ(CurrentHandlers(), std::vector<void*>(4, reinterpret_cast<void*>(OwnHandlers::Ignore)));
}

TEST(FaultGuard, AnExceptionFromTheBodyDisarmsTheGuard) {
  struct sigaction before{};
  sigaction(SIGSEGV, nullptr, &before);
  auto throws = [] { throw std::runtime_error("from the body"); };
  EXPECT_THROW(RunFaultGuarded(throws), std::runtime_error);
  struct sigaction after{};
  sigaction(SIGSEGV, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
  // A fault now would find no stale guard; the next guard works as before.
  void* page = NoAccessPage();
  auto read = [page] { ReadFrom(page); };
  EXPECT_THROW(RunFaultGuarded(read), ProcessorFault);
  munmap(page, 4096);
}

TEST(FaultGuard, NestedGuardsEachCatchTheirOwnFault) {
  void* page = NoAccessPage();
  int innerCaught = 0;
  // The inner guard must hand back to the outer one after its catch; otherwise the second read
  // would have no guard to land in.
  auto outer = [&] {
    auto inner = [page] { ReadFrom(page); };
    try {
      RunFaultGuarded(inner);
    } catch (const ProcessorFault&) {
      ++innerCaught;
    }
    ReadFrom(page);  // the outer guard's fault
  };
  EXPECT_THROW(RunFaultGuarded(outer), ProcessorFault);
  EXPECT_EQ(innerCaught, 1);
  munmap(page, 4096);
}

TEST(ProcessFaultHandlers, ThousandsOfFaultsOnSeveralThreadsAtOnceEachStayWithItsThread) {
  constexpr int Threads = 8;
  constexpr int Rounds = 2000;
  struct Tally {
    void* Page = nullptr;
    int Reads = 0;       // faults at the expected address
    int Instructions = 0;  // invalid-instruction faults
    int Clean = 0;       // guarded bodies that ran through
    int Wrong = 0;       // anything else: a fault from elsewhere, or none
  };
  std::vector<Tally> tallies(Threads);
  for (Tally& tally : tallies) tally.Page = NoAccessPage();
  {
    // Lives in a scope of its own, so the handlers are installed before the first thread starts
    // and go only after the last is joined.
    ProcessFaultHandlers handlers;
    std::atomic<int> waiting{Threads};
    std::vector<std::thread> threads;
    for (Tally& tally : tallies) {
      threads.emplace_back([&tally, &waiting] {
        // All start together, so the faults overlap.
        --waiting;
        while (waiting.load() > 0) std::this_thread::yield();
        for (int round = 0; round < Rounds; ++round) {
          // Each round reads another byte, and each thread has its own page, so an address in a
          // message belongs to one thread and one round. Round 1999 reads Page + 1999; 2000 rounds
          // stay inside the page.
          char* const address = static_cast<char*>(tally.Page) + round % 4096;
          auto read = [address] { ReadFrom(address); };
          try {
            RunFaultGuarded(read);
            ++tally.Wrong;
          } catch (const ProcessorFault& fault) {
            char text[32];
            std::snprintf(text, sizeof text, "%p", static_cast<void*>(address));
            const bool ours = fault.Signal() == SIGSEGV && std::string(fault.what()).find(text) != std::string::npos;
            ++(ours ? tally.Reads : tally.Wrong);
          }
          int sum = 0;
          // Adding 1 makes the result differ from the initial 0 even in round 0, so a body that
          // never ran is counted as Wrong.
          auto clean = [&sum, round] { sum = round + 1; };
          RunFaultGuarded(clean);
          ++(sum == round + 1 ? tally.Clean : tally.Wrong);
          // Rounds 0, 10 and so on up to 1990 mix in a second kind of signal, 200 per thread.
          if (round % 10 == 0) {
            try {
              RunFaultGuarded(ExecuteUd2, nullptr);
              ++tally.Wrong;
            } catch (const ProcessorFault& fault) {
              ++(fault.Signal() == SIGILL ? tally.Instructions : tally.Wrong);
            }
          }
        }
      });
    }
    // Joining also makes the tallies, which are plain ints written by one thread each, readable
    // below without a lock.
    for (std::thread& thread : threads) thread.join();
  }
  for (const Tally& tally : tallies) {
    EXPECT_EQ(tally.Reads, Rounds);
    EXPECT_EQ(tally.Instructions, Rounds / 10);
    EXPECT_EQ(tally.Clean, Rounds);
    EXPECT_EQ(tally.Wrong, 0);
    munmap(tally.Page, 4096);
  }
}

TEST(ProcessFaultHandlers, GuardsInsideLeaveTheHandlersAndThePreviousOnesComeBackAtTheEnd) {
  // With known handlers in place first, installed is sure to differ from before if the object does
  // its work.
  const OwnHandlers mine;
  const std::vector<void*> before = CurrentHandlers();
  {
    ProcessFaultHandlers handlers;
    const std::vector<void*> installed = CurrentHandlers();
    EXPECT_NE(installed, before);
    try {
      RunFaultGuarded(ExecuteUd2, nullptr);
    } catch (const ProcessorFault&) {
    }
    EXPECT_EQ(CurrentHandlers(), installed) << "a guard must not take them away from other threads";
    {
      // Its end must leave the outer object's handlers in place, not the ones from before both.
      ProcessFaultHandlers nested;
    }
    EXPECT_EQ(CurrentHandlers(), installed);
  }
  EXPECT_EQ(CurrentHandlers(), before);
}

}  // namespace
