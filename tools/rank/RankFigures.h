// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "CodeRecords.h"
#include "MedianInterval.h"
#include "QuietRounds.h"
#include "RankPrecision.h"
#include "RankRounds.h"

// What the rounds of a run come to: per routine, the ranking, and the
// placement verdict per algorithm.

struct WorkloadFigures {
  MedianEstimate Score;      // the benchmark's units, scaled to the whole workload
  MedianEstimate NsPerCall;
  std::optional<MedianEstimate> CyclesPerCall;  // where the kernel counts them
  std::optional<MedianEstimate> InstructionsPerCall;
  MedianEstimate BytesPerNs;  // the lengths of its calls over their time
  std::optional<MedianEstimate> CyclesPerByte;
};

struct RoutineFigures {
  MedianEstimate Total;  // the sum of the three scores, per round
  std::array<WorkloadFigures, WorkloadKindCount> Workloads;
  PairedRatio RatioToReference;  // of the per-round totals
  // The ranks it may have, by the practical order: it is placed apart only
  // from the routines it is surely more than RankMarginPercent faster or
  // slower than, so that the rank text holds from run to run.
  int RankLow = 1;
  int RankHigh = 1;
  // The same by the strict statistical order: apart from every routine whose
  // paired ratio's interval excludes 1.
  int StrictRankLow = 1;
  int StrictRankHigh = 1;
  // The routines it is surely faster than (indices): the paired ratio's
  // interval lies below 1.
  std::vector<int> FasterThan;
  // Those it is surely faster than by more than the margin.
  std::vector<int> FasterBeyondMargin;
  std::vector<double> TotalPerRound;
};

// "3" or "3-5": the practical ranks, and the strict ones.
std::string RankText(const RoutineFigures& Figures);
std::string StrictRankText(const RoutineFigures& Figures);

// Differences between copies below this many percent are not called
// placement: independent runs on a shared machine agree to about this much
// (tests/bench/rank-reproducibility.sh), so a smaller one, however sure
// within a run, need not reproduce.
inline constexpr double PlacementMarginPercent = 1.5;
// Ranks use the same margin, for the same reason: byte-identical copies at
// other addresses differ by a few tenths of a percent, surely within a run,
// and not the same way in the next.
inline constexpr double RankMarginPercent = PlacementMarginPercent;

struct PlacementVerdict {
  std::string Algorithm;            // the name without its copy letter
  std::vector<std::string> Copies;  // the selected copies, in list order
  // Some pair's interval lies wholly beyond the margin.
  bool Matters = false;
  // No pair's interval reaches beyond the margin without holding 1: any
  // difference lies within WithinPercent.
  bool Indistinguishable = true;
  // Too few rounds for the family's confidence, or for any verdict
  // (MinimumVerdictRounds): nothing is told apart.
  bool TooFewRounds = false;
  int Rounds = 0;
  // The pair that made the verdict, and differs most among those that
  // could: beyond the margin for "matters", told apart and reaching beyond
  // the margin for "may matter", any pair otherwise. Slower over Faster,
  // with the interval for the confidence of the whole family of the
  // algorithm's pairs.
  std::string Slower;
  std::string Faster;
  MedianEstimate Ratio;
  // Every pair's interval lies within this many percent of 1.
  double WithinPercent = 0;
  // The copies' letters fastest first, in groups of copies not surely more
  // than the margin apart: "a ~ b ~ c < d".
  std::string Order;
  // Where the measured program holds each copy: its entry's position in its
  // 64-byte line, in the order of Copies; the same order by positions,
  // "0 ~ 20 ~ 40 < 60"; and the algorithm's loops (PlacementWording.h).
  std::vector<int> Positions;
  std::string PositionOrder;
  std::vector<LoopSpan> Loops;

  // "copies at 0, 20, 40, 60 mod 64 indistinguishable (within 0.6 %)",
  // "placement matters: at 60 mod 64 (d), loop pair 124..147 crosses a
  // 64-byte line: 22.7 % slower than at 0 (a) (21.7 % to 23.8 %); 0 ~ 20 ~
  // 40 < 60", or "placement may matter: ..." for a difference that is sure
  // but not surely beyond the margin.
  std::string Text() const;
};

struct RankFigures {
  // Which rounds the figures come from: the quiet ones, or all of them.
  RoundQuietness Quietness;
  int RoundsUsed = 0;
  // Fewer than MinimumVerdictRounds: the figures stand, every verdict is
  // withheld (every routine shares every rank, no placement verdict).
  bool TooFewRounds = false;
  // The ratios' precision, against the run's target where it has one.
  PrecisionAccount Precision;
  std::vector<RoutineFigures> Routines;  // in the routine list's order
  std::vector<int> Ranking;              // indices, fastest median total first
  std::vector<PlacementVerdict> Placement;
  // Some ratio to the reference is known less precisely than the margin:
  // differences of that size may go untold.
  bool Unstable = false;
  // The width of the reference's own interval in percent of its median: how
  // much the host moved the absolute figures. The paired ratios cancel most
  // of that; it says nothing about what can be told apart.
  double ReferenceWidthPercent = 0;
};

// Needs at least one complete round (throws std::invalid_argument). The
// reference is the routine list's first entry. The figures come from the
// quiet rounds (QuietRounds.h), or from every round with EveryRound;
// TargetPercent is the precision the run aimed at (0: none).
RankFigures MakeFigures(const std::vector<RankedRoutine>& Routines, const RankMeasurements& Data,
                        bool EveryRound = false, double TargetPercent = 0);

// The precision of the figures a run would make now: from the quiet rounds,
// or from every round with EveryRound. Cheap enough to ask after every round.
PrecisionAccount PrecisionSoFar(const RankMeasurements& Data, double TargetPercent, bool EveryRound);

// The quiet rounds of Data and the measurements of those rounds alone.
RankMeasurements QuietPart(const RankMeasurements& Data, RoundQuietness& Quietness);

// A routine's scores of one workload, and its totals, one per complete round
// (a round's visits taken together: their mean time over their slices' mean
// share).
std::vector<double> ScoresPerRound(const RankMeasurements& Data, size_t Routine, WorkloadKind Kind);
std::vector<double> TotalsPerRound(const RankMeasurements& Data, size_t Routine);

// The score of one slice time scaled to its whole workload: Scale x seconds / share.
double ScaledScore(WorkloadKind Kind, double Share, double Nanoseconds);
double ScaledScore(const WorkloadSlice& Slice, double Nanoseconds);
