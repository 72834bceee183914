#include "BenchmarkWorkloads.h"

#include <emmintrin.h>

#include "CandidateRegistry.h"
#include "Random.h"

namespace {

// Size rounded to the nearest integer, ties to even. cvtsd2si rounds in the
// current mode, which is that by default, and keeps a library call out of
// the timed loops.
inline int32_t RoundedLength(double Size) { return _mm_cvtsd_si32(_mm_set_sd(Size)); }

}  // namespace

void SmallWorkload(WorkloadRun& Run) {
  uint8_t* const buffer1 = Run.Buffer1;
  uint8_t* const buffer2 = Run.Buffer2;
  uint8_t result1 = 1;
  uint8_t result2 = 1;
  RandomState = 0;
  for (int32_t iteration = 0; iteration <= SmallIterationBound; ++iteration) {
    const uint32_t offset1 = NextRandom(15);
    const uint32_t offset2 = NextRandom(15);
    const uint32_t length = NextRandom(ShortLengthBound);
    // The changed bytes count from the buffer start, not from the offsets:
    // they may lie inside or outside either compared range.
    const uint32_t pos = NextRandom(length);
    buffer1[pos] = static_cast<uint8_t>(NextRandom(255));
    buffer2[pos] = static_cast<uint8_t>(NextRandom(255));
    result1 = CurrentCandidate(buffer1 + offset1, buffer2 + offset2, static_cast<int32_t>(length));
    buffer1[pos] = 0;
    buffer2[pos] = 0;
    result2 = CurrentCandidate(buffer1 + offset1, buffer2 + offset2, static_cast<int32_t>(length));
  }
  Run.Result1 = result1;
  Run.Result2 = result2;
}

void MediumWorkload(WorkloadRun& Run) {
  uint8_t* const buffer1 = Run.Buffer1;
  uint8_t* const buffer2 = Run.Buffer2;
  uint8_t result1 = 1;
  uint8_t result2 = 1;
  for (int32_t sweep = 0; sweep <= MediumSweepBound; ++sweep) {
    // The running Size is never recomputed from the start, so each length
    // carries the rounding of every step before it.
    for (double size = ShortLengthBound; size <= MediumLengthBound; size *= MediumGrowth) {
      const int32_t length = RoundedLength(size);
      for (int32_t change = 0; change < ChangesPerLength; ++change) {
        const uint32_t pos = NextRandom(static_cast<uint32_t>(length - 1));
        buffer1[pos] = 1;
        for (int32_t i = 0; i <= 15; ++i)
          for (int32_t j = 0; j <= 15; ++j) result1 = CurrentCandidate(buffer1 + i, buffer2 + j, length);
        buffer1[pos] = 0;
        for (int32_t i = 0; i <= 15; ++i)
          for (int32_t j = 0; j <= 15; ++j) result2 = CurrentCandidate(buffer1 + i, buffer2 + j, length);
      }
    }
  }
  Run.Result1 = result1;
  Run.Result2 = result2;
}

void LargeWorkload(WorkloadRun& Run) {
  uint8_t* const buffer1 = Run.Buffer1;
  uint8_t* const buffer2 = Run.Buffer2;
  uint8_t result1 = 1;
  RandomState = 0;
  for (int32_t sweep = 0; sweep <= LargeSweepBound; ++sweep) {
    for (double size = MediumLengthBound; size <= static_cast<double>(BenchBufferSize); size *= LargeGrowth) {
      const int32_t length = RoundedLength(size);
      for (int32_t change = 0; change < ChangesPerLength; ++change) {
        const uint32_t pos = NextRandom(static_cast<uint32_t>(length));
        buffer1[pos] = 1;
        uint32_t offset1 = NextRandom(15);
        uint32_t offset2 = NextRandom(15);
        // Compares against the changed byte; this answer is not kept.
        (void)CurrentCandidate(buffer1 + offset1, buffer2 + offset2, length);
        buffer1[pos] = 0;
        offset1 = NextRandom(15);
        offset2 = NextRandom(15);
        result1 = CurrentCandidate(buffer1 + offset1, buffer2 + offset2, length);
      }
    }
  }
  Run.Result1 = result1;
}
