// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "BaselineRun.h"
#include "ChangeInterval.h"

// A routine's change between two runs and what it means. The ratio to the
// reference cancels the machine's speed (the reference runs in both), so
// the change compared is that of the per-round ratios: new over old, the
// Hodges-Lehmann estimate with its Mann-Whitney interval (ChangeInterval.h)
// of the baseline's rounds against the new run's.

enum class ChangeVerdict { Faster, Slower, NoChange };

// "faster", "slower", "no change beyond the noise".
std::string VerdictName(ChangeVerdict Verdict);

struct RoutineChange {
  std::string Name;
  bool User = false;
  bool Yardstick = false;  // marked unchanged by the user
  double OldRatio = 0;     // the runs' own medians of the ratio to the reference
  double NewRatio = 0;
  ChangeEstimate Change;
  ChangeVerdict Verdict = ChangeVerdict::NoChange;
};

// Independent runs of the same code on this shared machine agree to about
// this much (tests/bench/rank-reproducibility.sh, tests/bench/rank-baseline.sh):
// the least noise a verdict allows for.
inline constexpr double NoiseFloorPercent = 1.5;

struct Comparison {
  std::string OldFile;  // the baseline
  std::string NewFile;
  std::string Reference;
  std::vector<RoutineChange> Routines;  // in the new run's order; not the reference
  std::vector<std::string> OnlyOld;     // in the baseline only
  std::vector<std::string> OnlyNew;
  // A change counts where its whole interval lies beyond this many percent
  // from 0; NoiseSource says what set it.
  double NoisePercent = NoiseFloorPercent;
  std::string NoiseSource;
  // How the runs' conditions differ; any makes every verdict provisional.
  std::vector<std::string> Warnings;

  // The verdict, and " (conditions differ)" when there are warnings.
  std::string VerdictText(const RoutineChange& Routine) const;
};

// Throws BaselineError naming the baseline file and the reason where the
// runs do not compare: another processor, another workload version, other
// slices.
void CheckComparable(const RunIdentity& Baseline, const RunIdentity& Current, const std::string& BaselineFile);

// Where the runs' conditions differ: the processor number, the load, the
// time the host stole.
std::vector<std::string> SettingWarnings(const RunSetting& Old, const RunSetting& New);

// Compares every routine of both runs (by name) but the reference.
// Unchanged: names or shell patterns of routines the user knows unchanged,
// the yardstick of the noise beside the reference; throws UsageError for a
// pattern that matches no routine of both runs. Checks CheckComparable first.
Comparison CompareRuns(const ComparedRun& Old, const ComparedRun& New, const std::vector<std::string>& Unchanged);

// Slower, with the whole interval above Percent.
bool SurelySlowerBeyond(const RoutineChange& Routine, double Percent);

// "+5.0 %", "-0.3 %".
std::string SignedPercent(double Percent);
