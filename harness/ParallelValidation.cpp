// SPDX-License-Identifier: MIT
#include "ParallelValidation.h"

#include <algorithm>

#include "HarnessError.h"
#include "Random.h"
#include "UsableProcessors.h"

namespace {

// Validates candidates on several threads yet yields the outcomes of a single sequential run.
// Workers take positions from a queue, guess the generator state each one starts from, validate
// without holding the lock, and store the outcome and states in a slot. TryNext hands slots out in
// order, accepting one only if its start equals the real state reached so far and requeuing it
// otherwise. One mutex and one condition variable serve both sides.
uint32_t Advance(uint32_t state, int draws) {
  for (int n = 0; n < draws; ++n) NextRandom(state, 1);
  return state;
}

// The draws a run made from From to To; one run makes at most test 15's.
int DrawsBetween(uint32_t from, uint32_t to) {
  // The states are compared before drawing, so equal states give 0 and a run that drew three times
  // gives 3.
  for (int n = 0; n < ValidationTest15Draws; ++n) {
    if (from == to) return n;
    NextRandom(from, 1);
  }
  return ValidationTest15Draws;
}

}  // namespace

ParallelValidation::ParallelValidation(std::vector<CompareMemFunction> Candidates, int Workers,
                                       uint32_t FirstRandom)
    : candidates_(std::move(Candidates)), slots_(candidates_.size()), random_(FirstRandom) {
  for (size_t position = 0; position < candidates_.size(); ++position) queue_.push_back(position);
  try {
    for (int n = 0; n < std::max(Workers, 1); ++n) workers_.emplace_back([this] { Work(); });
  } catch (...) {
    // The destructor does not run when the constructor throws, and destroying a joinable thread
    // terminates the program, so the threads already started are joined here.
    Stop();
    throw;
  }
}

ParallelValidation::~ParallelValidation() { Stop(); }

void ParallelValidation::Stop() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  for (std::thread& worker : workers_)
    if (worker.joinable()) worker.join();
}

uint32_t ParallelValidation::ExpectedStart(size_t Position) const {
  uint32_t state = random_;
  // With positions 0 and 1 handed out, position 4 starts from random_ advanced by the draws of
  // slots 2 and 3. For position taken_ the loop is empty and the result is exactly random_, so a
  // repeated validation starts right.
  for (size_t earlier = taken_; earlier < Position; ++earlier) {
    const Slot& slot = slots_[earlier];
    state = Advance(state, slot.Done ? slot.Draws : ValidationTest15Draws);
  }
  return state;
}

void ParallelValidation::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || !queue_.empty() || taken_ == slots_.size(); });
    // Nothing queued and not stopping: every outcome has been handed out.
    if (stopping_ || queue_.empty()) return;
    const size_t position = queue_.front();
    queue_.pop_front();
    const uint32_t start = ExpectedStart(position);
    lock.unlock();

    uint32_t random = start;
    ValidationOutcome outcome = ValidateCandidate(candidates_[position], random);
    const int draws = DrawsBetween(start, random);

    lock.lock();
    Slot& slot = slots_[position];
    slot.Start = start;
    slot.End = random;
    slot.Draws = draws;
    slot.Outcome = std::move(outcome);
    slot.Done = true;
    changed_.notify_all();
  }
}

ParallelValidation::Result ParallelValidation::Next() {
  for (;;)
    if (std::optional<Result> result = TryNext(std::chrono::hours(1))) return std::move(*result);
}

std::optional<ParallelValidation::Result> ParallelValidation::TryNext(std::chrono::milliseconds Wait) {
  const auto deadline = std::chrono::steady_clock::now() + Wait;
  std::unique_lock<std::mutex> lock(mutex_);
  if (taken_ == slots_.size()) throw HarnessError("No candidate left to validate");
  const size_t position = taken_;
  Slot& slot = slots_[position];
  for (;;) {
    // On a timeout nothing has been taken, so the next call waits for the same slot.
    if (!changed_.wait_until(lock, deadline, [&slot] { return slot.Done; })) return std::nullopt;
    if (slot.Start == random_) break;
    // An earlier candidate drew otherwise than expected: once more, first in
    // the queue, from the state that is now known.
    slot.Done = false;
    queue_.push_front(position);
    changed_.notify_all();
  }
  random_ = slot.End;
  ++taken_;
  // Wakes workers waiting on an empty queue; they could not end sooner because a wrong guess may
  // still requeue a candidate.
  if (taken_ == slots_.size()) changed_.notify_all();
  return Result{std::move(slot.Outcome), random_};
}

int ValidationWorkerCount(int Count) {
  const int processors = static_cast<int>(UsableProcessors().size());
  return std::max(1, std::min(processors, Count));
}
