// SPDX-License-Identifier: MIT
#pragma once

// The steps the timed loops repeat: one iteration of the small workload, one
// sweep of the medium or the large one. A whole workload and a slice of it
// run the same steps, so a slice's calls are the workload's calls. Forced
// inline: inside a timed loop the only call is the candidate's.
//
// NOTE: include only from BenchmarkWorkloads.cpp, which is compiled at the
// timed loops' own fixed level.

#include <emmintrin.h>

#include <cstdint>

#include "CandidateRegistry.h"
#include "Random.h"
#include "WorkloadConstants.h"

#define TIMED_STEP [[gnu::always_inline]] inline

// Size rounded to the nearest integer, ties to even. cvtsd2si rounds in the
// current mode, which is that by default, and keeps a library call out of
// the timed loops.
TIMED_STEP int32_t RoundedLength(double Size) { return _mm_cvtsd_si32(_mm_set_sd(Size)); }

// Six draws, two calls; leaves both buffers all zero.
TIMED_STEP void SmallIteration(uint8_t* const Buffer1, uint8_t* const Buffer2, uint8_t& Result1,
                               uint8_t& Result2) {
  const uint32_t offset1 = NextRandom(15);
  const uint32_t offset2 = NextRandom(15);
  const uint32_t length = NextRandom(ShortLengthBound);
  // The changed bytes count from the buffer start, not from the offsets:
  // they may lie inside or outside either compared range.
  const uint32_t pos = NextRandom(length);
  Buffer1[pos] = static_cast<uint8_t>(NextRandom(255));
  Buffer2[pos] = static_cast<uint8_t>(NextRandom(255));
  Result1 = CurrentCandidate(Buffer1 + offset1, Buffer2 + offset2, static_cast<int32_t>(length));
  Buffer1[pos] = 0;
  Buffer2[pos] = 0;
  Result2 = CurrentCandidate(Buffer1 + offset1, Buffer2 + offset2, static_cast<int32_t>(length));
}

// 25 lengths x 15 changes x 512 calls, one draw per change.
TIMED_STEP void MediumSweep(uint8_t* const Buffer1, uint8_t* const Buffer2, uint8_t& Result1,
                            uint8_t& Result2) {
  // The running Size is never recomputed from the start, so each length
  // carries the rounding of every step before it.
  for (double size = ShortLengthBound; size <= MediumLengthBound; size *= MediumGrowth) {
    const int32_t length = RoundedLength(size);
    for (int32_t change = 0; change < ChangesPerLength; ++change) {
      const uint32_t pos = NextRandom(static_cast<uint32_t>(length - 1));
      Buffer1[pos] = 1;
      for (int32_t i = 0; i <= 15; ++i)
        for (int32_t j = 0; j <= 15; ++j) Result1 = CurrentCandidate(Buffer1 + i, Buffer2 + j, length);
      Buffer1[pos] = 0;
      for (int32_t i = 0; i <= 15; ++i)
        for (int32_t j = 0; j <= 15; ++j) Result2 = CurrentCandidate(Buffer1 + i, Buffer2 + j, length);
    }
  }
}

// 42 lengths x 15 changes x 2 calls, five draws per change.
TIMED_STEP void LargeSweep(uint8_t* const Buffer1, uint8_t* const Buffer2, uint8_t& Result1) {
  for (double size = MediumLengthBound; size <= static_cast<double>(BenchBufferSize); size *= LargeGrowth) {
    const int32_t length = RoundedLength(size);
    for (int32_t change = 0; change < ChangesPerLength; ++change) {
      const uint32_t pos = NextRandom(static_cast<uint32_t>(length));
      Buffer1[pos] = 1;
      uint32_t offset1 = NextRandom(15);
      uint32_t offset2 = NextRandom(15);
      // Compares against the changed byte; this answer is not kept.
      (void)CurrentCandidate(Buffer1 + offset1, Buffer2 + offset2, length);
      Buffer1[pos] = 0;
      offset1 = NextRandom(15);
      offset2 = NextRandom(15);
      Result1 = CurrentCandidate(Buffer1 + offset1, Buffer2 + offset2, length);
    }
  }
}
