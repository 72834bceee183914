#pragma once

#include <cstdint>

// The program's one pseudo-random generator: a 32-bit linear congruential
// generator. Process-wide, 0 at start; the benchmark resets it to 0.
extern uint32_t RandomState;

// One draw in 0 .. Range - 1 (0 for Range 0); always advances the state. The
// result is the high half of Range x state, so it depends on the whole state.
inline uint32_t NextRandom(uint32_t Range) {
  RandomState = RandomState * 134775813u + 1u;  // 0x8088405
  return static_cast<uint32_t>((uint64_t{Range} * RandomState) >> 32);
}
