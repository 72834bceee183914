// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

// The order of the routines in each round and the parts of the workloads a
// round times, drawn from a printed seed so that a run can be repeated.
// The generator is SplitMix64 and the shuffle a Fisher-Yates written here,
// with draws by rejection: unlike the standard library's distributions, both
// give the same sequence with every compiler and library version.
class RoundOrder {
 public:
  explicit RoundOrder(uint64_t Seed) : state_(Seed) {}

  // The next 64 bits of SplitMix64.
  uint64_t Next64();
  // A uniform draw in 0 .. Range - 1; Range must be at least 1.
  uint64_t Draw(uint64_t Range);
  // 0 .. Count - 1 in a new random order.
  std::vector<int> Shuffled(int Count);

 private:
  uint64_t state_;
};

// A seed for a run that was given none, from the system's random source
// (the clock where that fails).
uint64_t FreshSeed();
