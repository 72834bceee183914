// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "CompareMemFunction.h"
#include "ProfileBuffers.h"
#include "ProfileGrid.h"
#include "ProfilePoint.h"
#include "RoutineSet.h"

// A routine the profile times, by the name the output gives it.
using ProfileRoutine = NamedRoutine;

// A point's rounds are taken in this many visits, each in a pass of its own
// over the shuffled grid. At the shortest lengths a routine settles, per
// visit, into one of several speeds (how the processor's predictors and
// decoders meet the code and that one length) and keeps it for the whole
// visit: rounds of one visit agree far better than visits do, so an
// interval from one visit is too narrow and two runs name different
// winners. Rounds spread over visits carry that spread into the interval.
inline constexpr int PointVisits = 3;

struct ProfileSettings {
  int Rounds = 15;
  double TimeLimitSeconds = 540;
  uint64_t Seed = 0;
  // Asked before each point: true ends the run there (Ctrl-C, SIGTERM).
  std::function<bool()> Interrupted;
  // Visits per point (1 or more, at most Rounds).
  int Visits = PointVisits;
  // Called before each visit of a point (its place in the grid, the visit
  // from 0): where the run takes turns on several processors, it moves to
  // the one for Point + Visit, so that a point's visits lie on different
  // ones and neighbours in a pass too.
  std::function<void(int Point, int Visit)> BeforeVisit;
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
  // In grid order (offsets, then places, then lengths), though measured in
  // an order shuffled from the seed: a change of the load then spreads over
  // the grid as noise instead of spoiling a block of neighbouring lengths.
  std::vector<PointFigures> Points;
  int PointCount = 0;                // the grid's; more than Points.size() when time ran out
  bool Interrupted = false;          // ended early by an interrupt, after the last point measured
  double Seconds = 0;
  int Remeasured = 0;  // spoiled points measured once more
  bool CountersUsed = false;
  std::string CounterReason;  // why not, when not
};

// Told after each point: how many are done of how many.
using ProfileProgress = std::function<void(int Done, int Count, const PointFigures& Point)>;

// Every point of Grid in Buffers, in an order shuffled from Settings.Seed: at
// each, every routine of Routines and the empty routine calibrated to a
// batch, then Settings.Rounds rounds, each timing one batch of every routine
// in an order shuffled from the seed too. The rounds are shared out over
// Settings.Visits passes over the grid, each in an order of its own; a
// visit after the first starts with one untimed batch of every routine. Stops after the point at which
// Settings.TimeLimitSeconds ran out, or after the point in which
// Settings.Interrupted turned true. Then, unless interrupted, the points a
// burst spoiled are measured once more while time is left (SpoiledPoints.h).
// A fault inside a routine throws ProcessorFault.
ProfileMeasurement MeasureProfile(const std::vector<ProfileRoutine>& Routines, const ProfileGrid& Grid,
                                  ProfileBuffers& Buffers, const ProfileSettings& Settings,
                                  const ProfileProgress& Progress);

// The points a grid has (lengths without a byte to differ left out).
int CountPoints(const ProfileGrid& Grid);
