// SPDX-License-Identifier: MIT
#include "BaselineProgram.h"

#include <fnmatch.h>

#include <iostream>

#include "BaselineReport.h"
#include "OutputSink.h"
#include "ProgramErrors.h"
#include "RankJson.h"
#include "SystemInfoUnit.h"

namespace {

// Drives a comparison in two ways: RunCompare takes two saved rankings, while BaselineStep wraps a
// run that is still to be measured. BaselineStep does its refusing early, in the constructor and
// in CheckRoutines, and compares once the ranking exists. Both ways end in CompareRuns, so they
// share its rules and verdicts.
void ReportError(const std::string& Message) { ReportProgramError("tessarine-rank", Message); }

}  // namespace

RunIdentity CurrentIdentity() {
  RunIdentity identity;
  identity.Processor = ProcessorIdentity(GetCPUDescription());
  identity.WorkloadVersion = WorkloadVersion;
  std::array<std::vector<WorkloadSlice>, WorkloadKindCount> slices;
  for (WorkloadKind kind : WorkloadKinds)
    slices[static_cast<size_t>(kind)] = CutWorkload(kind, DefaultStepsPerSlice(kind));
  // The slices take their JSON form here because that is how a baseline file holds them, and
  // CheckComparable compares the two objects directly.
  identity.Slices = SlicesJson(slices);
  return identity;
}

std::vector<const RoutineChange*> SlowerThanAllowed(const Comparison& Comparison, const RankOptions& Options) {
  // The pointers lead into Comparison.Routines, so they hold only while that comparison lives and
  // its list is not changed.
  std::vector<const RoutineChange*> slower;
  if (!Options.FailIfSlowerPercent) return slower;
  for (const RoutineChange& routine : Comparison.Routines)
    if (SurelySlowerBeyond(routine, *Options.FailIfSlowerPercent)) slower.push_back(&routine);
  return slower;
}

std::string SlowerMessage(const std::vector<const RoutineChange*>& Slower, double Percent) {
  std::string text;
  for (const RoutineChange* routine : Slower)
    text += std::string(text.empty() ? "" : ", ") + routine->Name + " " + SignedPercent(routine->Change.Percent()) +
            " (" + SignedPercent(routine->Change.LowPercent()) + " to " + SignedPercent(routine->Change.HighPercent()) +
            ")";
  char limit[32];
  // %g drops needless zeros: a limit of 5 prints as "5", one of 2.5 as "2.5".
  std::snprintf(limit, sizeof limit, "%g", Percent);
  return "surely slower than the baseline by more than " + std::string(limit) + " %: " + text;
}

BaselineStep::BaselineStep(const RankOptions& Options)
    : baseline_(ReadBaseline(Options.BaselineFile)), unchanged_(Options.Unchanged) {
  CheckComparable(baseline_.Identity, CurrentIdentity(), baseline_.FileName);
}

void BaselineStep::CheckRoutines(const std::vector<RankedRoutine>& Routines) const {
  // The same rule as in CompareRuns, applied to the selection so that a mistyped pattern fails
  // before time is spent on rounds.
  for (const std::string& pattern : unchanged_) {
    bool found = false;
    for (const RankedRoutine& routine : Routines)
      found |= routine.Name != baseline_.Reference && baseline_.Find(routine.Name) != nullptr &&
               fnmatch(pattern.c_str(), routine.Name.c_str(), 0) == 0;
    if (!found)
      throw UsageError("--unchanged " + pattern + ": no routine of both the baseline and this run matches it");
  }
}

Comparison BaselineStep::Compare(const QJsonObject& Ranking) const {
  // The ranking goes through the same reader as a file, so both sides pass the same checks; "this
  // run" takes the place of the file name in messages.
  return CompareRuns(baseline_, BaselineFromJson(Ranking, "this run"), unchanged_);
}

int RunCompare(const RankOptions& Options) {
  // Declared outside the try block because the report and the pointers in the list of slower
  // routines use it afterwards.
  Comparison comparison;
  try {
    const ComparedRun old = ReadBaseline(Options.CompareFile);
    const ComparedRun now = ReadBaseline(Options.NewFile);
    comparison = CompareRuns(old, now, Options.Unchanged);
  } catch (const BaselineError& error) {
    ReportError(error.what());
    return StatusUsage;
  } catch (const UsageError& error) {
    return ReportUsageError("tessarine-rank", error.what());
  }
  OutputSink sink("tessarine-rank");
  if (!Options.CsvFile.empty()) sink.WriteFile(Options.CsvFile, ComparisonCsv(comparison));
  // The report is written before the limit is tested, so a run that fails the limit still shows
  // its whole comparison.
  sink.Print(Options.Json ? ComparisonDocument(comparison) : ComparisonText(comparison));
  int status = sink.Status(StatusDone);
  const std::vector<const RoutineChange*> slower = SlowerThanAllowed(comparison, Options);
  if (!slower.empty()) {
    ReportError(SlowerMessage(slower, *Options.FailIfSlowerPercent));
    // Replaces whatever status the sink gave.
    status = StatusFailed;
  }
  return status;
}
