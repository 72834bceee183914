// SPDX-License-Identifier: MIT
#include "BlockWalk.h"

// Runs the routine from local copies of the walk's fields, so that the unknown call cannot force
// them to be reloaded, and stores Index back for the next batch.
int64_t CallThroughWalk(CompareMemFunction Routine, BlockWalk& Walk, int32_t Length, int64_t Calls) {
  const uint8_t* const first = Walk.First;
  const uint8_t* const second = Walk.Second;
  const uint64_t stride = Walk.Stride;
  const uint32_t mask = Walk.Mask;
  uint32_t index = Walk.Index;
  int64_t equal = 0;
  for (int64_t call = 0; call < Calls; ++call) {
    const uint64_t at = uint64_t(index) * stride;
    equal += Routine(first + at, second + at, Length) == 1;
    index = NextBlockPair(index, mask);
  }
  Walk.Index = index;
  return equal;
}
