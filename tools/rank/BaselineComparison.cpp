// SPDX-License-Identifier: MIT
#include "BaselineComparison.h"

#include <fnmatch.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ProgramOptions.h"  // UsageError
#include "RunConditions.h"

namespace {

// Judges how each routine's ratio to the reference changed between two runs. CompareRuns refuses
// runs that do not compare, pairs the routines by name and estimates each change. It then settles
// one noise figure for the whole comparison and gives verdicts last, because a routine marked
// unchanged can raise the noise that the others are judged by. Differing conditions do not stop a
// comparison: SettingWarnings lists them, and VerdictText qualifies each verdict with them.
std::string Decimals(double Value, int Count) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", Count, Value);
  return text;
}

bool Matches(const std::string& Pattern, const std::string& Name) {
  // With flags 0 a star also matches a slash or a leading dot. The pattern must cover the whole
  // name: "sort" does not match "sort_small", "sort*" does.
  return fnmatch(Pattern.c_str(), Name.c_str(), 0) == 0;
}

// Meaningfully apart: by a factor of 1.5 and by more than one waiting task.
bool LoadsDiffer(double A, double B) {
  // A negative load is one that was not recorded, so no difference is claimed from it.
  if (A < 0 || B < 0) return false;
  // Both tests must hold. 0.2 against 0.9 is a factor of 4.5 but only 0.7 apart, 10 against 12 is
  // 2 apart but only a factor of 1.2; 1 against 3 passes both. Multiplying instead of dividing
  // keeps a load of 0 harmless.
  return std::fabs(A - B) > 1.0 && std::max(A, B) > 1.5 * std::min(A, B);
}

double MeanLoad(const RunSetting& Setting) {
  // With one reading missing the maximum picks the other one. With both missing the result stays
  // negative, which LoadsDiffer takes as unknown.
  if (Setting.LoadBefore < 0 || Setting.LoadAfter < 0) return std::max(Setting.LoadBefore, Setting.LoadAfter);
  return (Setting.LoadBefore + Setting.LoadAfter) / 2;
}

// How far from 0 the interval reaches, in percent.
double Reach(const ChangeEstimate& Change) {
  // An interval from -2 % to +0.5 % reaches 2.
  return std::max(std::fabs(Change.LowPercent()), std::fabs(Change.HighPercent()));
}

}  // namespace

std::string VerdictName(ChangeVerdict Verdict) {
  switch (Verdict) {
    case ChangeVerdict::Faster: return "faster";
    case ChangeVerdict::Slower: return "slower";
    case ChangeVerdict::NoChange: break;
  }
  return "no change beyond the noise";
}

std::string SignedPercent(double Percent) {
  // -0.0 reads as +0.0.
  const double rounded = std::round(Percent * 10) / 10;
  // The sign is chosen after rounding so that it fits the printed digits: -0.04 becomes "+0.0 %"
  // and -0.26 becomes "-0.3 %". A negative number brings its own minus sign.
  return (rounded >= 0 ? "+" : "") + Decimals(rounded == 0 ? 0.0 : rounded, 1) + " %";
}

std::string Comparison::VerdictText(const RoutineChange& Routine) const {
  std::string text = VerdictName(Routine.Verdict);
  // CompareRuns leaves such a routine at NoChange, so this remark tells a change that could not be
  // judged from one that was judged and found within the noise.
  if (!Routine.Change.Reached()) text += " (too few rounds for 95 %)";
  if (!Warnings.empty()) text += " (conditions differ)";
  return text;
}

void CheckComparable(const RunIdentity& Baseline, const RunIdentity& Current, const std::string& BaselineFile) {
  const std::string start = BaselineFile + ": does not compare with ";
  if (Baseline.Processor != Current.Processor)
    throw BaselineError(start + "a run on another processor (\"" + Baseline.Processor + "\" against \"" +
                        Current.Processor + "\")");
  if (Baseline.WorkloadVersion != Current.WorkloadVersion)
    throw BaselineError(start + "a run of another workload version (" + std::to_string(Baseline.WorkloadVersion) +
                        " against " + std::to_string(Current.WorkloadVersion) + ")");
  if (Baseline.Slices != Current.Slices)
    throw BaselineError(start + "a run whose workloads are cut into other slices");
}

std::vector<std::string> SettingWarnings(const RunSetting& Old, const RunSetting& New) {
  std::vector<std::string> warnings;
  // The lists are compared in order, so the same processors listed in another order also give a
  // warning.
  if (Old.Processors != New.Processors) {
    const auto text = [](const std::vector<int>& Processors) {
      return Processors.empty() ? std::string("not recorded") : ProcessorsText(Processors);
    };
    warnings.push_back("the runs held different processors: " + text(Old.Processors) + " in the baseline, " +
                       text(New.Processors) + " in the new run");
  }
  const double oldLoad = MeanLoad(Old);
  const double newLoad = MeanLoad(New);
  if (LoadsDiffer(oldLoad, newLoad))
    warnings.push_back("the load differed: " + Decimals(oldLoad, 2) + " in the baseline, " + Decimals(newLoad, 2) +
                       " in the new run (1-minute load average, before and after)");
  // Compared only where both runs recorded it, and in percentage points: 0.5 against 2 gives a
  // warning, 0.2 against 1.1 does not.
  if (Old.StolenPercent && New.StolenPercent && std::fabs(*Old.StolenPercent - *New.StolenPercent) > 1.0)
    warnings.push_back("the host stole different shares of the processor: " + Decimals(*Old.StolenPercent, 2) +
                       " % in the baseline, " + Decimals(*New.StolenPercent, 2) + " % in the new run");
  return warnings;
}

bool SurelySlowerBeyond(const RoutineChange& Routine, double Percent) {
  // The verdict already puts the low end beyond the noise, so a smaller Percent adds nothing: with
  // noise 1.5 and Percent 0.5 the low end must still exceed 1.5.
  return Routine.Verdict == ChangeVerdict::Slower && Routine.Change.LowPercent() > Percent;
}

Comparison CompareRuns(const ComparedRun& Old, const ComparedRun& New, const std::vector<std::string>& Unchanged) {
  CheckComparable(Old.Identity, New.Identity, Old.FileName);
  // Ratios to different routines have no common unit, so their quotient would say nothing about a
  // change.
  if (Old.Reference != New.Reference)
    throw BaselineError(Old.FileName + ": does not compare: its reference is " + Old.Reference + ", the new run's " +
                        New.Reference);
  Comparison comparison;
  comparison.OldFile = Old.FileName;
  comparison.NewFile = New.FileName;
  comparison.Reference = New.Reference;
  comparison.Warnings = SettingWarnings(Old.Setting, New.Setting);
  for (const ComparedRoutine& routine : New.Routines) {
    // The reference's ratio to itself is 1 in every round, so there is no change to estimate.
    if (routine.Name == New.Reference) continue;
    const ComparedRoutine* before = Old.Find(routine.Name);
    if (before == nullptr) {
      comparison.OnlyNew.push_back(routine.Name);
      continue;
    }
    RoutineChange change;
    change.Name = routine.Name;
    change.User = routine.User;
    change.OldRatio = before->Ratio;
    change.NewRatio = routine.Ratio;
    // The baseline's rounds go first: a positive change then means the new run is slower, as the
    // verdicts below assume.
    change.Change = EstimateChange(before->RatioPerRound, routine.RatioPerRound);
    comparison.Routines.push_back(change);
  }
  for (const ComparedRoutine& routine : Old.Routines)
    if (routine.Name != Old.Reference && New.Find(routine.Name) == nullptr) comparison.OnlyOld.push_back(routine.Name);

  // The noise: what the runs show of their own agreement. The reference's
  // precision in either run (every ratio is to it), the routines the user
  // knows unchanged (how far their change reaches), and at least the floor.
  comparison.NoisePercent = NoiseFloorPercent;
  comparison.NoiseSource = "the least noise allowed for, the agreement of independent runs on this machine";
  for (const ComparedRun* run : {&Old, &New}) {
    const double halfWidth = run->ReferenceWidthPercent / 2;
    // A reference interval 4 % wide gives 2 and raises the noise from 1.5; one 3 % wide gives
    // exactly 1.5 and leaves the floor and its source in place.
    if (halfWidth > comparison.NoisePercent) {
      comparison.NoisePercent = halfWidth;
      comparison.NoiseSource = "the precision of the reference " + New.Reference + " in " +
                               (run == &Old ? "the baseline" : "the new run") + " (half its interval)";
    }
  }
  for (const std::string& pattern : Unchanged) {
    bool matched = false;
    for (RoutineChange& routine : comparison.Routines) {
      if (!Matches(pattern, routine.Name)) continue;
      matched = true;
      routine.Yardstick = true;
      // The noise ends at least as large as this reach, so a marked routine cannot itself be
      // judged faster or slower. An interval from +1 % to +3 % raises the noise to 3, and its low
      // end of 1 is not beyond that.
      if (Reach(routine.Change) > comparison.NoisePercent) {
        comparison.NoisePercent = Reach(routine.Change);
        comparison.NoiseSource = "the change of " + routine.Name + ", marked unchanged (how far its interval reaches)";
      }
    }
    // Only routines of both runs are tried, and the reference is not among them, so a pattern that
    // names just the reference ends here too.
    if (!matched) throw UsageError("--unchanged " + pattern + ": no routine of both runs matches it");
  }
  // This needs a loop of its own: the noise is final only after all patterns have been applied.
  for (RoutineChange& routine : comparison.Routines) {
    const ChangeEstimate& change = routine.Change;
    if (!change.Reached()) continue;
    // With noise 1.5 an interval from +1.8 % to +4 % counts as slower, one from +1.2 % to +4 %
    // does not.
    if (change.LowPercent() > comparison.NoisePercent) routine.Verdict = ChangeVerdict::Slower;
    if (change.HighPercent() < -comparison.NoisePercent) routine.Verdict = ChangeVerdict::Faster;
  }
  return comparison;
}
