// SPDX-License-Identifier: MIT
#pragma once

#include <sched.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Threads created "suspended": each waits at a common start gate until
// Start(), so it can be placed on a processor before it runs. Every failed
// call throws std::system_error with the system's message.
//
// The destructor lets threads that never passed the gate end without running
// their routine and joins every thread, so memory a routine writes to (owned
// by the caller, declared before the group) outlives all of them, also after
// a failed wait.
class GatedThreadGroup {
 public:
  // Runs on the new thread once the gate opens; must not throw.
  using Routine = void (*)(void* Argument);

  GatedThreadGroup() = default;
  ~GatedThreadGroup();
  GatedThreadGroup(const GatedThreadGroup&) = delete;
  GatedThreadGroup& operator=(const GatedThreadGroup&) = delete;

  // Creates a thread that waits at the gate, then calls Run(Argument).
  void Create(Routine Run, void* Argument);
  // Restricts thread Index to the logical processor Processor.
  void SetAffinity(size_t Index, int Processor);
  // Opens the gate for every thread of the group.
  void Start();
  // Waits until every thread has run its routine, at most Timeout (on the
  // steady clock, which no one can set); a timeout throws (ETIMEDOUT) like
  // any failed wait.
  void WaitAll(std::chrono::milliseconds Timeout);

  size_t Size() const { return threads_.size(); }

 private:
  void RunAtGate(Routine Run, void* Argument);

  std::mutex mutex_;
  std::condition_variable gate_;
  std::condition_variable finished_;
  bool open_ = false;
  bool abandoned_ = false;
  size_t finishedCount_ = 0;
  std::vector<std::thread> threads_;
};

// The thread services the group uses. Test seam: tests replace one to make
// it fail; the product always uses the real ones.
struct ThreadCalls {
  // Starts Body on a new thread; throws std::system_error when it cannot.
  std::thread (*CreateThread)(std::function<void()> Body);
  // Restricts Thread to Set; 0 or an error number, as pthread_setaffinity_np.
  int (*SetThreadAffinity)(std::thread::native_handle_type Thread, size_t SetSize,
                           const cpu_set_t* Set);
  // Waits on Condition until Deadline, as std::condition_variable::wait_until.
  std::cv_status (*WaitUntil)(std::condition_variable& Condition,
                              std::unique_lock<std::mutex>& Lock,
                              std::chrono::steady_clock::time_point Deadline);
};
ThreadCalls RealThreadCalls();
// Installs Calls and returns the ones in use before.
ThreadCalls SetThreadCalls(const ThreadCalls& Calls);
