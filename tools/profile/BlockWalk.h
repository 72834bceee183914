// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "CompareMemFunction.h"

// The block pairs a run of calls goes through: Mask + 1 pairs (a power of
// two), Stride bytes apart, in the order of a full-period generator, so that
// a pass visits every pair once and the prefetchers see no stride. Warm
// blocks are one pair (Mask 0): every call meets the same bytes.
struct BlockWalk {
  const uint8_t* First = nullptr;   // pair 0, offset included
  const uint8_t* Second = nullptr;
  uint64_t Stride = 0;
  uint32_t Mask = 0;
  uint32_t Index = 0;  // the pair the next call uses
};

// The pair after Index: x -> (1664525 x + 1013904223) mod (Mask + 1), of full
// period for every power of two (odd increment, multiplier 1 mod 4).
inline uint32_t NextBlockPair(uint32_t Index, uint32_t Mask) {
  return (Index * 1664525u + 1013904223u) & Mask;
}

// Calls Routine Calls times on the walk's pairs with Length, leaving Index
// where the next call goes on; returns how many calls answered 1. Nothing
// else happens in the loop: it is what the clock reads around.
int64_t CallThroughWalk(CompareMemFunction Routine, BlockWalk& Walk, int32_t Length, int64_t Calls);

// A routine that reads nothing and answers 1: timed like the others, it
// gives the cost of the loop and the call itself.
extern "C" uint8_t EmptyCompareRoutine(const void* P1, const void* P2, int32_t Length);
