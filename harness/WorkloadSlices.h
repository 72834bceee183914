// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "BenchmarkWorkloads.h"

// The three workloads cut into consecutive slices of their call sequence.
// A slice starts where a step of its workload starts (an iteration of the
// small workload, a sweep of the medium or large one), with the generator
// state the whole workload has there and both buffers all zero, as the
// workload leaves them after every step. Run one after the other, the
// slices of a workload make exactly its calls.
//
// The medium workload is the first of the benchmark's two timed runs: the
// one that follows a complete small workload.

enum class WorkloadKind { Small, Medium, Large };
inline constexpr int WorkloadKindCount = 3;
inline constexpr std::array<WorkloadKind, WorkloadKindCount> WorkloadKinds = {
    WorkloadKind::Small, WorkloadKind::Medium, WorkloadKind::Large};

// What a whole workload is made of.
struct WorkloadShape {
  const char* Name;        // "small", "medium", "large"
  int32_t Steps;           // 20,000,001 iterations; 51 or 4 sweeps
  int64_t CallsPerStep;    // 2; 192,000; 1,260
  uint64_t DrawsPerStep;   // 6; 375; 3,150
  uint32_t StartState;     // the generator state the workload starts from
  double Scale;            // the benchmark's score factor
  WorkloadSliceLoop Loop;  // the timed loop of a slice
};
const WorkloadShape& ShapeOf(WorkloadKind Kind);

struct WorkloadSlice {
  WorkloadKind Kind;
  int32_t First = 0;   // its first step
  int32_t Steps = 0;
  uint32_t State = 0;  // the generator state at its start

  int64_t Calls() const { return Steps * ShapeOf(Kind).CallsPerStep; }
  // The part of the whole workload it is: Steps / all steps.
  double Share() const { return static_cast<double>(Steps) / ShapeOf(Kind).Steps; }
};

// The workload in slices of StepsPerSlice steps; the steps left over join
// the last slice, so that no slice is shorter (a short one, scaled up to the
// whole workload, would carry its noise many times over). Throws
// std::invalid_argument for fewer than 1 step.
std::vector<WorkloadSlice> CutWorkload(WorkloadKind Kind, int32_t StepsPerSlice);

// The slices tessarine-rank times: 50,000 small iterations (100,000 calls,
// about 2 to 3 ms), one medium sweep, one large sweep.
int32_t DefaultStepsPerSlice(WorkloadKind Kind);

// The state after Draws draws from State, without drawing them.
uint32_t AdvanceRandomState(uint32_t State, uint64_t Draws);
