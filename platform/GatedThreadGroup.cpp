// SPDX-License-Identifier: MIT
#include "GatedThreadGroup.h"

#include <pthread.h>

#include <cerrno>
#include <system_error>

#include "CpuSet.h"

namespace {

// Runs routines on threads that first block at a shared gate. Create starts a thread in RunAtGate,
// SetAffinity can then place it while it waits, Start opens the gate, and WaitAll blocks until the
// finished count reaches the number of threads. The mutex guards the two gate flags and that
// count. Thread creation, affinity and the timed wait go through the replaceable table Calls.
std::thread StartThread(std::function<void()> body) { return std::thread(std::move(body)); }

int SetAffinityOf(std::thread::native_handle_type thread, size_t setSize, const cpu_set_t* set) {
  return pthread_setaffinity_np(thread, setSize, set);
}

std::cv_status WaitOnCondition(std::condition_variable& condition,
                               std::unique_lock<std::mutex>& lock,
                               std::chrono::steady_clock::time_point deadline) {
  return condition.wait_until(lock, deadline);
}

ThreadCalls Calls = RealThreadCalls();

}  // namespace

ThreadCalls RealThreadCalls() { return {StartThread, SetAffinityOf, WaitOnCondition}; }

ThreadCalls SetThreadCalls(const ThreadCalls& NewCalls) {
  const ThreadCalls previous = Calls;
  Calls = NewCalls;
  return previous;
}

GatedThreadGroup::~GatedThreadGroup() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    // A group that was started keeps its routines running to their end; the joins below then wait
    // for them.
    if (!open_) abandoned_ = true;
  }
  gate_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void GatedThreadGroup::RunAtGate(Routine Run, void* Argument) {
  bool run = false;
  {
    std::unique_lock<std::mutex> lock(mutex_);
    gate_.wait(lock, [this] { return open_ || abandoned_; });
    // Copied under the lock so that the routine itself runs without it, side by side with the
    // others.
    run = open_;
  }
  if (run) Run(Argument);
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    ++finishedCount_;
  }
  finished_.notify_all();
}

void GatedThreadGroup::Create(Routine Run, void* Argument) {
  // Reserved first, so that storing the new thread cannot fail and leave it
  // unjoined.
  threads_.reserve(threads_.size() + 1);
  // The lambda keeps a pointer to this group, so the group must stay in place until the join. A
  // thread created after Start finds the gate open and runs at once.
  threads_.push_back(Calls.CreateThread([this, Run, Argument] { RunAtGate(Run, Argument); }));
}

void GatedThreadGroup::SetAffinity(size_t Index, int Processor) {
  if (Index >= threads_.size() || Processor < 0)
    throw std::system_error(EINVAL, std::system_category(), "pthread_setaffinity_np");
  // The set needs Processor + 1 bits, as numbering starts at 0: processor 70 takes 71 bits, which
  // CPU_ALLOC_SIZE rounds up to whole longs.
  const CpuSet set = AllocateCpuSet(Processor + 1);
  const size_t size = CPU_ALLOC_SIZE(Processor + 1);
  CPU_SET_S(Processor, size, set.get());
  const int error = Calls.SetThreadAffinity(threads_[Index].native_handle(), size, set.get());
  if (error != 0) throw std::system_error(error, std::system_category(), "pthread_setaffinity_np");
}

void GatedThreadGroup::Start() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    open_ = true;
  }
  gate_.notify_all();
}

void GatedThreadGroup::WaitAll(std::chrono::milliseconds Timeout) {
  // Fixed once, so wakeups by single finishing threads do not extend the total wait.
  const auto deadline = std::chrono::steady_clock::now() + Timeout;
  std::unique_lock<std::mutex> lock(mutex_);
  while (finishedCount_ < threads_.size()) {
    // The count is checked again on a timeout: a last thread that finishes right at the deadline
    // still counts as success.
    if (Calls.WaitUntil(finished_, lock, deadline) == std::cv_status::timeout &&
        finishedCount_ < threads_.size())
      throw std::system_error(ETIMEDOUT, std::system_category(), "waiting for the threads");
  }
}
