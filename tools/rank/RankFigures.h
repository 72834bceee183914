// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "MedianInterval.h"
#include "QuietRounds.h"
#include "RankRounds.h"

// What the rounds of a run come to: per routine, the ranking, and the
// placement verdict per algorithm.

struct WorkloadFigures {
  MedianEstimate Score;      // the benchmark's units, scaled to the whole workload
  MedianEstimate NsPerCall;
  std::optional<MedianEstimate> CyclesPerCall;  // where the kernel counts them
  std::optional<MedianEstimate> InstructionsPerCall;
};

struct RoutineFigures {
  MedianEstimate Total;  // the sum of the three scores, per round
  std::array<WorkloadFigures, WorkloadKindCount> Workloads;
  PairedRatio RatioToReference;  // of the per-round totals
  int RankLow = 1;   // the ranks it may have: equal when it is told apart
  int RankHigh = 1;  // from every other routine
  // The routines it is surely faster than (indices): the paired ratio's
  // interval lies below 1.
  std::vector<int> FasterThan;
  std::vector<double> TotalPerRound;
};

// "3" or "3-5".
std::string RankText(const RoutineFigures& Figures);

// Differences between copies below this many percent are not called
// placement: independent runs on a shared machine agree to about this much
// (tests/bench/rank-reproducibility.sh), so a smaller one, however sure
// within a run, need not reproduce.
inline constexpr double PlacementMarginPercent = 1.5;

struct PlacementVerdict {
  std::string Algorithm;            // the name without its copy letter
  std::vector<std::string> Copies;  // the selected copies, in list order
  // Some pair's interval lies wholly beyond the margin.
  bool Matters = false;
  // No pair's interval reaches beyond the margin without holding 1: any
  // difference lies within WithinPercent.
  bool Indistinguishable = true;
  // Too few rounds for the family's confidence: nothing is told apart.
  bool TooFewRounds = false;
  // The pair that differs most (among those beyond the margin, where some
  // are): Slower over Faster, with the interval for the confidence of the
  // whole family of the algorithm's pairs.
  std::string Slower;
  std::string Faster;
  MedianEstimate Ratio;
  // Every pair's interval lies within this many percent of 1.
  double WithinPercent = 0;
  // The copies' letters fastest first, in groups of copies not surely more
  // than the margin apart: "a ~ b ~ c < d".
  std::string Order;

  // "copies indistinguishable (within 0.6 %)", "placement matters: X is
  // 22.7 % slower than Y (21.7 % to 23.8 %); a ~ b ~ c < d", or "placement
  // may matter: ..." for a difference that is sure but not surely beyond
  // the margin.
  std::string Text() const;
};

struct RankFigures {
  // Which rounds the figures come from: the quiet ones, or all of them.
  RoundQuietness Quietness;
  int RoundsUsed = 0;
  std::vector<RoutineFigures> Routines;  // in the routine list's order
  std::vector<int> Ranking;              // indices, fastest median total first
  std::vector<PlacementVerdict> Placement;
  // The reference's interval is wider than UnstableWidthPercent of its median.
  bool Unstable = false;
  double ReferenceWidthPercent = 0;
};

inline constexpr double UnstableWidthPercent = 2.0;

// Needs at least one complete round (throws std::invalid_argument). The
// reference is the routine list's first entry. The figures come from the
// quiet rounds (QuietRounds.h), or from every round with EveryRound.
RankFigures MakeFigures(const std::vector<RankedRoutine>& Routines, const RankMeasurements& Data,
                        bool EveryRound = false);

// The quiet rounds of Data and the measurements of those rounds alone.
RankMeasurements QuietPart(const RankMeasurements& Data, RoundQuietness& Quietness);

// A routine's scores of one workload, and its totals, one per complete round.
std::vector<double> ScoresPerRound(const RankMeasurements& Data, size_t Routine, WorkloadKind Kind);
std::vector<double> TotalsPerRound(const RankMeasurements& Data, size_t Routine);

// The score of one slice time scaled to its whole workload: Scale x seconds / share.
double ScaledScore(const WorkloadSlice& Slice, double Nanoseconds);
