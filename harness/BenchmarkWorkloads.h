// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "WorkloadConstants.h"

// The timed workloads of the three sub-benchmarks. Each is one timed run: it
// calls CurrentCandidate on pointers into the two buffers with lengths,
// offsets and changed bytes drawn from NextRandom, and leaves every buffer
// byte as it found it (0). Nothing else happens inside: no allocation, no
// guard, no bookkeeping beyond the results of the last iteration.

// What one timed run works on, and the candidate's answers of its last
// iteration (1 until a call overwrites them).
struct WorkloadRun {
  uint8_t* Buffer1;
  uint8_t* Buffer2;
  uint8_t Result1 = 1;
  uint8_t Result2 = 1;
};

using Workload = void (*)(WorkloadRun& Run);

// Short random lengths and offsets; resets RandomState to 0 first.
// 120,000,006 draws, 40,000,002 calls.
void SmallWorkload(WorkloadRun& Run);
// 25 growing lengths from 200 against every offset pair 0..15 x 0..15;
// continues from the RandomState it finds. 9,792,000 calls.
void MediumWorkload(WorkloadRun& Run);
// 42 growing lengths from 2000 with random offsets; resets RandomState to 0
// first. 5,040 calls; only Result1 is kept.
void LargeWorkload(WorkloadRun& Run);

// A stretch of a workload: Steps iterations (small) or sweeps (medium,
// large) from the generator state State, the calls the whole workload makes
// at that point; see WorkloadSlices.h for where the stretches lie.
using WorkloadSliceLoop = void (*)(WorkloadRun& Run, int32_t Steps, uint32_t State);
void SmallSlice(WorkloadRun& Run, int32_t Steps, uint32_t State);
void MediumSlice(WorkloadRun& Run, int32_t Steps, uint32_t State);
void LargeSlice(WorkloadRun& Run, int32_t Steps, uint32_t State);
