// SPDX-License-Identifier: MIT
#pragma once

#include <span>

#include "CompareMemFunction.h"

// The sweep library (candidate_sweep): every algorithm's body once more, at
// each of the sixteen 4-byte positions of a 64-byte line, placed by the same
// macros as its four copies. Position n x 4 is Positions[n].
inline constexpr int SweepPositionCount = 16;

struct SweptAlgorithm {
  const char* Stem;
  CompareMemFunction Positions[SweepPositionCount];
};

// Every algorithm, in the candidate list's order.
std::span<const SweptAlgorithm> SweptAlgorithms();
