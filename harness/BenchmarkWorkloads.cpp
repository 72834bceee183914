// SPDX-License-Identifier: MIT
#include "BenchmarkWorkloads.h"

#include "WorkloadSteps.h"

// Loops the small, medium and large steps over two buffers, either as whole runs or as stretches
// from a given generator state. Results are gathered in locals and stored in Run only after the
// loop, so a run that does not finish leaves Run's results unchanged. RandomState is shared by
// them all, which makes the order of the runs matter.
void SmallWorkload(WorkloadRun& Run) {
  uint8_t* const buffer1 = Run.Buffer1;
  uint8_t* const buffer2 = Run.Buffer2;
  uint8_t result1 = 1;
  uint8_t result2 = 1;
  RandomState = 0;
  for (int32_t iteration = 0; iteration <= SmallIterationBound; ++iteration)
    SmallIteration(buffer1, buffer2, result1, result2);
  Run.Result1 = result1;
  Run.Result2 = result2;
}

void MediumWorkload(WorkloadRun& Run) {
  uint8_t* const buffer1 = Run.Buffer1;
  uint8_t* const buffer2 = Run.Buffer2;
  uint8_t result1 = 1;
  uint8_t result2 = 1;
  // With no reset here, a repeated run starts from the state the previous one left.
  for (int32_t sweep = 0; sweep <= MediumSweepBound; ++sweep) MediumSweep(buffer1, buffer2, result1, result2);
  Run.Result1 = result1;
  Run.Result2 = result2;
}

void LargeWorkload(WorkloadRun& Run) {
  uint8_t* const buffer1 = Run.Buffer1;
  uint8_t* const buffer2 = Run.Buffer2;
  uint8_t result1 = 1;
  RandomState = 0;
  for (int32_t sweep = 0; sweep <= LargeSweepBound; ++sweep) LargeSweep(buffer1, buffer2, result1);
  // Result2 is not written, so it keeps the value the caller gave it.
  Run.Result1 = result1;
}

// The slices: the same steps from a given generator state, which is set
// inside the timed interval as the whole workloads reset it there.

namespace {

using TimedStep = void (*)(uint8_t* Buffer1, uint8_t* Buffer2, uint8_t& Result1, uint8_t& Result2);

// The large sweep keeps one result only.
TIMED_STEP void LargeSweepOfTwo(uint8_t* const Buffer1, uint8_t* const Buffer2, uint8_t& Result1, uint8_t&) {
  // The unnamed fourth parameter only gives the sweep the signature TimedStep requires.
  LargeSweep(Buffer1, Buffer2, Result1);
}

template <TimedStep Step>
TIMED_STEP void RunSteps(WorkloadRun& Run, int32_t Steps, uint32_t State) {
  uint8_t* const buffer1 = Run.Buffer1;
  uint8_t* const buffer2 = Run.Buffer2;
  uint8_t result1 = 1;
  uint8_t result2 = 1;
  RandomState = State;
  // Steps is an exclusive count, unlike the inclusive bounds above: 0 makes no call and stores
  // both results as 1.
  for (int32_t step = 0; step < Steps; ++step) Step(buffer1, buffer2, result1, result2);
  Run.Result1 = result1;
  Run.Result2 = result2;
}

}  // namespace

void SmallSlice(WorkloadRun& Run, int32_t Steps, uint32_t State) { RunSteps<SmallIteration>(Run, Steps, State); }

void MediumSlice(WorkloadRun& Run, int32_t Steps, uint32_t State) { RunSteps<MediumSweep>(Run, Steps, State); }

void LargeSlice(WorkloadRun& Run, int32_t Steps, uint32_t State) { RunSteps<LargeSweepOfTwo>(Run, Steps, State); }
