// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "CompareMemFunction.h"
#include "ProfileBuffers.h"
#include "ProfileGrid.h"
#include "RoutineSet.h"

// A routine the profile times, by the name the output gives it.
using ProfileRoutine = NamedRoutine;

// The raw figures of one point. Every vector has one entry per routine, the
// selected ones in order and the empty routine (the harness's own cost) last.
struct PointFigures {
  int32_t Length = 0;
  BlockOffsets Offsets;
  DifferencePlace Place = DifferencePlace::None;
  std::vector<int64_t> Calls;             // calls per batch
  std::vector<std::vector<double>> Ns;    // ns per call, one per round in round order
  std::vector<std::vector<double>> Cycles;  // cycles per call likewise; empty without counters
  std::vector<bool> Wrong;                // gave a wrong answer at this point
};

struct ProfileSettings {
  int Rounds = 15;
  double TimeLimitSeconds = 540;
  uint64_t Seed = 0;
  // Asked before each point: true ends the run there (Ctrl-C, SIGTERM).
  std::function<bool()> Interrupted;
};

// Batch lengths, in seconds: long enough that the clock's cost and
// resolution vanish, short enough that a round of every routine sees the
// same conditions.
inline constexpr double ShortestBatch = 10e-6;
inline constexpr double LongestBatch = 2e-3;
// A point's calibration costs about this many batches per routine.
inline constexpr double CalibrationBatches = 1.5;

// The batch length that spreads Remaining seconds over Batches batches,
// within ShortestBatch and LongestBatch.
double PlannedBatchSeconds(double RemainingSeconds, double Batches);

struct ProfileMeasurement {
  std::vector<PointFigures> Points;  // in grid order: offsets, then places, then lengths
  int PointCount = 0;                // the grid's; more than Points.size() when time ran out
  bool Interrupted = false;          // ended early by an interrupt, after the last point measured
  double Seconds = 0;
  bool CountersUsed = false;
  std::string CounterReason;  // why not, when not
};

// Told after each point: how many are done of how many.
using ProfileProgress = std::function<void(int Done, int Count, const PointFigures& Point)>;

// Every point of Grid in Buffers: at each, every routine of Routines and the
// empty routine calibrated to a batch, then Settings.Rounds rounds, each
// timing one batch of every routine in an order shuffled from Settings.Seed.
// Stops after the point at which Settings.TimeLimitSeconds ran out, or after
// the point in which Settings.Interrupted turned true. A fault
// inside a routine throws ProcessorFault.
ProfileMeasurement MeasureProfile(const std::vector<ProfileRoutine>& Routines, const ProfileGrid& Grid,
                                  ProfileBuffers& Buffers, const ProfileSettings& Settings,
                                  const ProfileProgress& Progress);

// The points a grid has (lengths without a byte to differ left out).
int CountPoints(const ProfileGrid& Grid);
