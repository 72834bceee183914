// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "RankedRoutines.h"
#include "WorkloadSlices.h"

// Per routine and workload, one value per complete round.
using PerWorkload = std::array<std::vector<double>, WorkloadKindCount>;
// Per workload, the slice each visit of a round timed (indices into Slices).
using RoundSliceList = std::array<std::vector<int>, WorkloadKindCount>;

// Everything a run measured, kept raw so that every figure can be made again.
struct RankMeasurements {
  uint64_t Seed = 0;
  std::array<std::vector<WorkloadSlice>, WorkloadKindCount> Slices;
  // Per complete round: the slices of each workload it timed, one per visit
  // (RoundSliceList), the order of the routines (indices into the routine
  // list).
  std::vector<RoundSliceList> RoundSlices;
  // How often each round visited each routine per workload (RoundsPlan).
  std::array<int, WorkloadKindCount> Visits = {1, 1, 1};
  std::vector<std::vector<int>> RoundOrders;
  // [routine][workload][round]: nanoseconds of the slice.
  std::vector<PerWorkload> Nanoseconds;
  // The same for cycles and instructions, empty where the kernel refused;
  // CountersProblem then says why.
  std::vector<PerWorkload> Cycles;
  std::vector<PerWorkload> Instructions;
  std::string CountersProblem;
  // The run ended on an interrupt, not by its plan.
  bool Interrupted = false;
  // What ended it: the rounds asked for, the time, the precision reached, or
  // an interrupt.
  enum class End { Rounds, Time, Precision, Interrupted };
  End EndedBy = End::Time;
  std::chrono::duration<double> Elapsed{0};

  int Rounds() const { return static_cast<int>(RoundSlices.size()); }
};

// How often a round visits each routine on each workload (small, medium,
// large), each visit on a slice of its own. Some copies run at one of two
// speeds on all three workloads, and which one follows the small slice they
// ran (the same small slice, the same speed, in 95 of 96 repeats seen; the
// medium and large slices timed after it keep it): with one visit per round,
// or several of the same slices, the rounds fall into two groups by the
// slices drawn and the median jumps between them from run to run. Visits on
// slices of their own, each in an order of its own with the other routines
// between, make a round's figure the mean of several draws. The small
// workload weighs most in the total and costs least, the large one the
// reverse: visits go where they buy most.
using WorkloadVisits = std::array<int, WorkloadKindCount>;
inline constexpr WorkloadVisits DefaultVisits = {4, 4, 2};

// How often a ranking times the reference per pass (RoundsPlan::
// FirstRoutineRepeats). In two runs of --all, routines' per-round ratios to
// the reference spread by 2.2 to 2.4 % (median over the routines), their
// ratios to the mean of all routines by 1.3 to 1.4 %: most of a ratio's
// noise was the reference's own. With 4 its spread against that mean fell
// from 2.0 and 1.7 % to 1.6 and 1.1 %, for about 4 % more time a round.
inline constexpr int ReferenceRepeats = 4;

struct RoundsPlan {
  uint64_t Seed = 0;
  std::optional<int> Rounds;  // else by Time
  std::chrono::seconds Time{300};
  // Asked after every complete round of a run by time: yes ends the run
  // before its time (the precision it aimed at is reached).
  std::function<bool(const RankMeasurements& SoFar)> Enough;
  // Visits per round on each workload (1 or more).
  WorkloadVisits Visits = DefaultVisits;
  // How often each pass times the first routine, at places of its own in the
  // order and on the round's slices in turn (1 or more): where it is the
  // reference, its own noise goes into every ratio, and a shift of its
  // median moves them all at once.
  int FirstRoutineRepeats = 1;
  // Called before each pass of a round over the routines (a round makes as
  // many passes as its most visits), with the round's number from 0 and the
  // pass's: where the run takes turns on several processors, it moves there.
  std::function<void(int Round, int Visit)> BeforeVisit;
};

// Told after every complete round; Left is the time the plan still expects.
using RoundDone = std::function<void(const RankMeasurements& SoFar, std::chrono::duration<double> Left)>;

// Runs the rounds on the calling thread, which the caller has put on its
// processor. Before the first round, every routine runs one slice of each
// workload untimed (code, data and predictors warm, faults found early).
// A round draws a slice of each workload for each of its visits and an
// order of the routines, then times every routine on the first visit's small
// slice, then every routine on its medium slice, then on its large one; then
// again, in an order drawn anew each time, on the workloads of more visits,
// until each has had its visits. So the other routines run between a
// routine's slice of one workload and its slice of the next, whose start
// would otherwise keep the state the first left in its code: in two runs of
// --all, 50 and 56 of 100 ratios fell short of ±0.5 % where 73 to 99 did
// (three pairs) with each routine's slices back to back. A routine's figure
// of the round for a workload is the mean of its visits (and of the first
// routine's repeats, which time every slice of the round equally often).
// RoundOrders keep each round's first pass, the first routine as often as it
// ran in it. Interrupted is asked after every slice: when it says yes, the
// round under way is dropped and the run ends.
// Throws RoutineFailure naming a routine that faults, HarnessError for a
// counter that fails.
RankMeasurements RunRounds(const std::vector<RankedRoutine>& Routines, const RoundsPlan& Plan,
                           const std::function<bool()>& Interrupted, const RoundDone& Done);
