// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// The program's one pseudo-random generator: a 32-bit linear congruential
// generator. Process-wide, 0 at start; the benchmark resets it to 0.
extern uint32_t RandomState;

// One draw in 0 .. Range - 1 (0 for Range 0) from State; always advances it.
// The result is the high half of Range x state, so it depends on the whole
// state. A validation on a worker thread draws from a state of its own.
inline uint32_t NextRandom(uint32_t& State, uint32_t Range) {
  State = State * 134775813u + 1u;  // 0x8088405
  return static_cast<uint32_t>((uint64_t{Range} * State) >> 32);
}

// One draw from the process-wide RandomState.
inline uint32_t NextRandom(uint32_t Range) { return NextRandom(RandomState, Range); }
