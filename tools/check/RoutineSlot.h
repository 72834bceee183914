// SPDX-License-Identifier: MIT
#pragma once

#include "CandidateRegistry.h"

// Puts a routine into the selection slot, which the suites call, for the
// object's lifetime, and gives the slot its earlier routine back afterwards.
class RoutineSlot {
 public:
  explicit RoutineSlot(CompareMemFunction Routine) : earlier_(CurrentCandidate) {
    CurrentCandidate = Routine;
  }
  ~RoutineSlot() { CurrentCandidate = earlier_; }
  RoutineSlot(const RoutineSlot&) = delete;
  RoutineSlot& operator=(const RoutineSlot&) = delete;

 private:
  CompareMemFunction earlier_;
};
