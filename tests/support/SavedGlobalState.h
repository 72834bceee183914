// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "CandidateRegistry.h"
#include "Random.h"

// The process-wide state the harness keeps between commands: the selection
// slot and the generator. Saved on construction and put back on destruction,
// so that a test leaves nothing behind for the next one in the same process.
class SavedGlobalState {
 public:
  SavedGlobalState() = default;
  ~SavedGlobalState() {
    CurrentCandidate = candidate_;
    RandomState = randomState_;
  }
  SavedGlobalState(const SavedGlobalState&) = delete;
  SavedGlobalState& operator=(const SavedGlobalState&) = delete;

 private:
  CompareMemFunction candidate_ = CurrentCandidate;
  uint32_t randomState_ = RandomState;
};
