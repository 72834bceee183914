// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "RankedRoutines.h"
#include "RoutineChoice.h"

// What tessarine-rank --sweep times: the reference first, as in a ranking,
// then each named algorithm's code at the sixteen positions 0, 4, ..., 60 of
// a 64-byte line (the sweep library's instances, the same bytes as the
// copies), in that order, named "CompareMem_QUM_IA32_1 at 20".
struct SweptRoutines {
  std::vector<RankedRoutine> List;
  std::vector<std::string> Algorithms;  // in the candidate list's order
  // Where algorithm a's position p lies in List: 1 + 16 a + p / 4.
  static size_t IndexOf(size_t Algorithm, int Position) { return 1 + 16 * Algorithm + static_cast<size_t>(Position / 4); }
};

// Refuses what a sweep cannot time, with UsageError: --all, a user's routine
// (its code cannot be placed anew), and no name at all.
void CheckSweepChoice(const RoutineChoice& Choice);

// The algorithms the names or patterns select (a copy's name stands for its
// algorithm), each once. Throws SelectionError for a pattern that matches
// nothing, UsageError when they name only the reference.
SweptRoutines SweepRoutines(const std::vector<std::string>& Names);
