// SPDX-License-Identifier: MIT
#include "SliceBytes.h"

#include <cmath>

#include "Random.h"
#include "WorkloadConstants.h"

namespace {

// The lengths of one sweep, as the timed loops grow and round them (ties to
// even, the running size never recomputed), times the calls per length.
int64_t SweepBytes(double From, double To, double Growth, int64_t CallsPerLength) {
  int64_t bytes = 0;
  for (double size = From; size <= To; size *= Growth) bytes += static_cast<int64_t>(std::nearbyint(size)) * CallsPerLength;
  return bytes;
}

}  // namespace

int64_t SliceBytes(const WorkloadSlice& Slice) {
  switch (Slice.Kind) {
    case WorkloadKind::Small: {
      uint32_t state = Slice.State;
      int64_t bytes = 0;
      for (int32_t step = 0; step < Slice.Steps; ++step) {
        NextRandom(state, 15);
        NextRandom(state, 15);
        const uint32_t length = NextRandom(state, ShortLengthBound);
        NextRandom(state, length);
        NextRandom(state, 255);
        NextRandom(state, 255);
        bytes += 2 * int64_t{length};  // two calls of that length
      }
      return bytes;
    }
    case WorkloadKind::Medium:
      return Slice.Steps * SweepBytes(ShortLengthBound, MediumLengthBound, MediumGrowth, ChangesPerLength * 2 * 256);
    case WorkloadKind::Large:
      return Slice.Steps *
             SweepBytes(MediumLengthBound, static_cast<double>(BenchBufferSize), LargeGrowth, ChangesPerLength * 2);
  }
  return 0;
}
