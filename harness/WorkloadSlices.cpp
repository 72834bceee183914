// SPDX-License-Identifier: MIT
#include "WorkloadSlices.h"

#include <algorithm>
#include <stdexcept>

#include "BenchmarkSuite.h"

namespace {

// The lengths of one sweep: the timed loops' own size loop, without calls.
int64_t LengthsPerSweep(double First, double Last, double Growth) {
  int64_t lengths = 0;
  // Multiplies step by step as the timed loops do, since a closed formula could round differently
  // and miscount near Last.
  for (double size = First; size <= Last; size *= Growth) ++lengths;
  return lengths;
}

WorkloadShape SmallShape() {
  return {"small", SmallIterationBound + 1, 2, 6, 0, SmallScale, SmallSlice};
}

WorkloadShape MediumShape() {
  const int64_t changes = LengthsPerSweep(ShortLengthBound, MediumLengthBound, MediumGrowth) * ChangesPerLength;
  // Taken from SmallShape, not ShapeOf, whose static table is still being initialized when this
  // runs.
  const WorkloadShape small = SmallShape();
  // It follows a complete small workload, which starts from 0.
  const uint32_t start = AdvanceRandomState(0, static_cast<uint64_t>(small.Steps) * small.DrawsPerStep);
  return {"medium", MediumSweepBound + 1, changes * 2 * 256, static_cast<uint64_t>(changes), start,
          MediumScale, MediumSlice};
}

WorkloadShape LargeShape() {
  const int64_t changes =
      LengthsPerSweep(MediumLengthBound, static_cast<double>(BenchBufferSize), LargeGrowth) * ChangesPerLength;
  return {"large", LargeSweepBound + 1, changes * 2, static_cast<uint64_t>(changes) * 5, 0, LargeScale,
          LargeSlice};
}

}  // namespace

const WorkloadShape& ShapeOf(WorkloadKind Kind) {
  // Indexed by the enum's value, so the order must match WorkloadKind.
  static const WorkloadShape shapes[WorkloadKindCount] = {SmallShape(), MediumShape(), LargeShape()};
  return shapes[static_cast<int>(Kind)];
}

uint32_t AdvanceRandomState(uint32_t State, uint64_t Draws) {
  // The generator is x -> a x + c (mod 2^32); n steps are x -> A x + C with
  // (A, C) composed by squaring, so a jump costs 64 steps, not Draws.
  uint32_t multiplier = 134775813u;
  uint32_t increment = 1u;
  uint32_t totalMultiplier = 1u;
  uint32_t totalIncrement = 0u;
  for (; Draws != 0; Draws >>= 1) {
    if (Draws & 1) {
      totalMultiplier *= multiplier;
      totalIncrement = totalIncrement * multiplier + increment;
    }
    // Doubling a step gives a(ax + c) + c = a²x + (a + 1)c, so the increment must change before
    // the multiplier is squared. For 3 draws, the total ends as a³x + a² + a + 1.
    increment = (multiplier + 1u) * increment;
    multiplier *= multiplier;
  }
  return totalMultiplier * State + totalIncrement;
}

std::vector<WorkloadSlice> CutWorkload(WorkloadKind Kind, int32_t StepsPerSlice) {
  if (StepsPerSlice < 1) throw std::invalid_argument("a slice needs at least one step");
  const WorkloadShape& shape = ShapeOf(Kind);
  // 20,000,001 steps in slices of 50,000 give 400 slices, the last with 50,001. A slice size above
  // the step count gives one slice holding everything.
  const int32_t count = std::max(1, shape.Steps / StepsPerSlice);
  std::vector<WorkloadSlice> slices;
  slices.reserve(static_cast<size_t>(count));
  for (int32_t n = 0; n < count; ++n) {
    WorkloadSlice slice{Kind};
    slice.First = n * StepsPerSlice;
    slice.Steps = n + 1 < count ? StepsPerSlice : shape.Steps - slice.First;
    slice.State = AdvanceRandomState(shape.StartState, static_cast<uint64_t>(slice.First) * shape.DrawsPerStep);
    slices.push_back(slice);
  }
  return slices;
}

int32_t DefaultStepsPerSlice(WorkloadKind Kind) { return Kind == WorkloadKind::Small ? 50000 : 1; }
