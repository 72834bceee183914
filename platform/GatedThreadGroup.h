#pragma once

#include <pthread.h>
#include <sched.h>

#include <cstddef>
#include <ctime>
#include <memory>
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

  GatedThreadGroup();
  ~GatedThreadGroup();
  GatedThreadGroup(const GatedThreadGroup&) = delete;
  GatedThreadGroup& operator=(const GatedThreadGroup&) = delete;

  // Creates a thread that waits at the gate, then calls Run(Argument).
  void Create(Routine Run, void* Argument);
  // Restricts thread Index to the logical processor Processor.
  void SetAffinity(size_t Index, int Processor);
  // Opens the gate for every thread of the group.
  void Start();
  // Waits until every thread has run its routine, at most Timeout
  // milliseconds; a timeout throws (ETIMEDOUT) like any failed wait.
  void WaitAll(int TimeoutMilliseconds);

  size_t Size() const { return members_.size(); }

 private:
  struct Member {
    GatedThreadGroup* Group;
    Routine Run;
    void* Argument;
    pthread_t Thread;
  };
  static void* ThreadMain(void* member);

  pthread_mutex_t mutex_;
  pthread_cond_t gate_;
  pthread_cond_t finished_;
  bool open_ = false;
  bool abandoned_ = false;
  size_t finishedCount_ = 0;
  std::vector<std::unique_ptr<Member>> members_;
};

// The thread services the group uses, as calls that return 0 or an error
// number. Test seam: tests replace one to make it fail; the product always
// uses the real ones.
struct ThreadCalls {
  int (*CreateThread)(pthread_t* Thread, void* (*Start)(void*), void* Argument);
  int (*SetThreadAffinity)(pthread_t Thread, size_t SetSize, const cpu_set_t* Set);
  // Waits on Condition until Deadline (CLOCK_MONOTONIC); ETIMEDOUT after it.
  int (*WaitUntil)(pthread_cond_t* Condition, pthread_mutex_t* Mutex, const timespec* Deadline);
};
ThreadCalls RealThreadCalls();
// Installs Calls and returns the ones in use before.
ThreadCalls SetThreadCalls(const ThreadCalls& Calls);
