// SPDX-License-Identifier: MIT
#pragma once

#include <QJsonObject>
#include <string>
#include <vector>

#include "BaselineComparison.h"
#include "BaselineRun.h"
#include "RankOptions.h"
#include "RankedRoutines.h"

// tessarine-rank's comparisons as the program runs them.

// --compare OLD NEW: reads both, compares, writes text or JSON to standard
// output and the CSV to --csv. Returns the exit status: 0, 1 for a file
// that could not be written or a routine --fail-if-slower found, 2 for a
// file that cannot be compared (said on standard error).
int RunCompare(const RankOptions& Options);

// --baseline FILE, the parts around a run.
class BaselineStep {
 public:
  // Reads the baseline and checks it against this machine (processor,
  // workload version, slices) before anything is measured. Throws
  // BaselineError.
  explicit BaselineStep(const RankOptions& Options);

  // Before the rounds: every --unchanged pattern names a routine of both the
  // baseline and the selection. Throws UsageError.
  void CheckRoutines(const std::vector<RankedRoutine>& Routines) const;

  // After the run: the comparison with the run's ranking (its JSON object).
  Comparison Compare(const QJsonObject& Ranking) const;

 private:
  ComparedRun baseline_;
  std::vector<std::string> unchanged_;
};

// The identity of a run on this machine now: its processor, the workload
// version, the default slices.
RunIdentity CurrentIdentity();

// The routines --fail-if-slower finds (none without the option), and the
// message that names them.
std::vector<const RoutineChange*> SlowerThanAllowed(const Comparison& Comparison, const RankOptions& Options);
std::string SlowerMessage(const std::vector<const RoutineChange*>& Slower, double Percent);
