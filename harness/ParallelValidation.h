// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "CompareMemFunction.h"
#include "FaultGuard.h"
#include "ValidationSuite.h"

// Validates a list of candidates side by side on worker threads, each
// candidate with a suite of its own, and hands the outcomes out in list order,
// exactly as validating them one after another would have given them.
//
// NOTE: test 15 draws from the generator, so a candidate's outcome may depend
// on how many draws the candidates before it made. A worker starts from the
// state it expects (every unfinished earlier candidate drawing all of test
// 15's draws); Next() checks that guess against the real chain of states and
// validates the candidate again from the right state when it was wrong.
class ParallelValidation {
 public:
  // Starts Workers threads (at least one) on Candidates, first to last;
  // FirstRandom is the generator state the first candidate starts from.
  ParallelValidation(std::vector<CompareMemFunction> Candidates, int Workers, uint32_t FirstRandom);
  // Stops the workers; each finishes the candidate it is validating.
  ~ParallelValidation();
  ParallelValidation(const ParallelValidation&) = delete;
  ParallelValidation& operator=(const ParallelValidation&) = delete;

  struct Result {
    ValidationOutcome Outcome;
    // The generator state after this candidate, as a run one by one leaves it.
    uint32_t RandomAfter;
  };
  // Waits for the next candidate in list order and returns its outcome.
  // Throws HarnessError when every candidate has been handed out.
  Result Next();
  // As Next, but gives up after Wait and returns nothing when the next
  // outcome is not ready by then: the caller may handle other work between
  // the waits.
  std::optional<Result> TryNext(std::chrono::milliseconds Wait);

 private:
  struct Slot {
    bool Done = false;
    uint32_t Start = 0;
    uint32_t End = 0;
    int Draws = 0;
    ValidationOutcome Outcome;
  };

  void Work();
  uint32_t ExpectedStart(size_t Position) const;
  void Stop();

  // Installed before the first worker starts, given back after the last ends.
  ProcessFaultHandlers faultHandlers_;
  const std::vector<CompareMemFunction> candidates_;
  std::mutex mutex_;
  std::condition_variable changed_;
  // Guarded by mutex_: what is still to validate (front first), the slots,
  // how many outcomes Next() has handed out, and the state after the last.
  std::deque<size_t> queue_;
  std::vector<Slot> slots_;
  size_t taken_ = 0;
  uint32_t random_;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

// Worker threads for a validation of Count candidates: one per processor the
// process may use, at most Count, at least one.
int ValidationWorkerCount(int Count);
