#include "GatedThreadGroup.h"

#include <cerrno>
#include <system_error>

namespace {

int CreateJoinableThread(pthread_t* thread, void* (*start)(void*), void* argument) {
  return pthread_create(thread, nullptr, start, argument);
}

int SetAffinityOf(pthread_t thread, size_t setSize, const cpu_set_t* set) {
  return pthread_setaffinity_np(thread, setSize, set);
}

int WaitOnCondition(pthread_cond_t* condition, pthread_mutex_t* mutex, const timespec* deadline) {
  return pthread_cond_timedwait(condition, mutex, deadline);
}

ThreadCalls Calls{CreateJoinableThread, SetAffinityOf, WaitOnCondition};

void ThrowIfFailed(int error, const char* call) {
  if (error != 0) throw std::system_error(error, std::system_category(), call);
}

struct FreeCpuSet {
  void operator()(cpu_set_t* set) const { CPU_FREE(set); }
};

}  // namespace

ThreadCalls RealThreadCalls() { return {CreateJoinableThread, SetAffinityOf, WaitOnCondition}; }

ThreadCalls SetThreadCalls(const ThreadCalls& NewCalls) {
  const ThreadCalls previous = Calls;
  Calls = NewCalls;
  return previous;
}

GatedThreadGroup::GatedThreadGroup() {
  ThrowIfFailed(pthread_mutex_init(&mutex_, nullptr), "pthread_mutex_init");
  pthread_condattr_t monotonic;
  pthread_condattr_init(&monotonic);
  // The deadline must not move when someone sets the wall clock.
  pthread_condattr_setclock(&monotonic, CLOCK_MONOTONIC);
  int error = pthread_cond_init(&gate_, &monotonic);
  if (error == 0) {
    error = pthread_cond_init(&finished_, &monotonic);
    if (error != 0) pthread_cond_destroy(&gate_);
  }
  pthread_condattr_destroy(&monotonic);
  if (error != 0) {
    pthread_mutex_destroy(&mutex_);
    ThrowIfFailed(error, "pthread_cond_init");
  }
}

GatedThreadGroup::~GatedThreadGroup() {
  pthread_mutex_lock(&mutex_);
  if (!open_) abandoned_ = true;
  pthread_cond_broadcast(&gate_);
  pthread_mutex_unlock(&mutex_);
  for (const auto& member : members_) pthread_join(member->Thread, nullptr);
  pthread_cond_destroy(&finished_);
  pthread_cond_destroy(&gate_);
  pthread_mutex_destroy(&mutex_);
}

void* GatedThreadGroup::ThreadMain(void* argument) {
  Member& member = *static_cast<Member*>(argument);
  GatedThreadGroup& group = *member.Group;
  pthread_mutex_lock(&group.mutex_);
  while (!group.open_ && !group.abandoned_) pthread_cond_wait(&group.gate_, &group.mutex_);
  const bool run = group.open_;
  pthread_mutex_unlock(&group.mutex_);

  if (run) member.Run(member.Argument);

  pthread_mutex_lock(&group.mutex_);
  ++group.finishedCount_;
  pthread_cond_broadcast(&group.finished_);
  pthread_mutex_unlock(&group.mutex_);
  return nullptr;
}

void GatedThreadGroup::Create(Routine Run, void* Argument) {
  members_.push_back(std::make_unique<Member>(Member{this, Run, Argument, {}}));
  const int error = Calls.CreateThread(&members_.back()->Thread, ThreadMain, members_.back().get());
  if (error != 0) {
    members_.pop_back();
    ThrowIfFailed(error, "pthread_create");
  }
}

void GatedThreadGroup::SetAffinity(size_t Index, int Processor) {
  if (Index >= members_.size() || Processor < 0)
    throw std::system_error(EINVAL, std::system_category(), "pthread_setaffinity_np");
  const std::unique_ptr<cpu_set_t, FreeCpuSet> set(CPU_ALLOC(Processor + 1));
  if (set == nullptr) throw std::system_error(ENOMEM, std::system_category(), "CPU_ALLOC");
  const size_t size = CPU_ALLOC_SIZE(Processor + 1);
  CPU_ZERO_S(size, set.get());
  CPU_SET_S(Processor, size, set.get());
  ThrowIfFailed(Calls.SetThreadAffinity(members_[Index]->Thread, size, set.get()),
                "pthread_setaffinity_np");
}

void GatedThreadGroup::Start() {
  pthread_mutex_lock(&mutex_);
  open_ = true;
  pthread_cond_broadcast(&gate_);
  pthread_mutex_unlock(&mutex_);
}

void GatedThreadGroup::WaitAll(int TimeoutMilliseconds) {
  timespec deadline{};
  if (clock_gettime(CLOCK_MONOTONIC, &deadline) != 0)
    throw std::system_error(errno, std::system_category(), "clock_gettime");
  deadline.tv_sec += TimeoutMilliseconds / 1000;
  deadline.tv_nsec += static_cast<long>(TimeoutMilliseconds % 1000) * 1000000;
  if (deadline.tv_nsec >= 1000000000) {
    deadline.tv_sec += 1;
    deadline.tv_nsec -= 1000000000;
  }

  pthread_mutex_lock(&mutex_);
  int error = 0;
  while (finishedCount_ < members_.size() && error == 0)
    error = Calls.WaitUntil(&finished_, &mutex_, &deadline);
  const bool allFinished = finishedCount_ == members_.size();
  pthread_mutex_unlock(&mutex_);
  if (!allFinished) ThrowIfFailed(error, "pthread_cond_timedwait");
}
