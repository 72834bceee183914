// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "OptionTable.h"
#include "UserRoutine.h"

// The routines a command line names: candidates by name or shell pattern,
// --all, and a user's routines by --routine LIBRARY:SYMBOL[:memcmp].
struct RoutineChoice {
  std::vector<std::string> Names;
  bool All = false;
  std::vector<UserRoutineRequest> Users;  // in the order given
  // The longest a run that calls a user's routine may go without progress
  // (a step, a round, a point) before it is ended; see SupervisedRun.h.
  int TimeoutSeconds = DefaultTimeoutSeconds;
  static constexpr int DefaultTimeoutSeconds = 300;

  bool Empty() const { return Names.empty() && !All && Users.empty(); }
};

// "int f(const void*, const void*, size_t)", the form of a memcmp-style
// routine, for the help texts: kept on one line (NoBreakSpace).
std::string MemcmpStyleForm();

// The rows of --all, --routine and --timeout; a --routine that is no
// LIBRARY:SYMBOL[:memcmp] is refused when it is read.
std::vector<OptionRow> RoutineChoiceRows(RoutineChoice& Choice);

// Takes the operands as the names, and refuses what no single option can
// tell: --all beside names, and a second memcmp-style routine (the adapter
// calls one). Throws UsageError.
void CompleteRoutineChoice(RoutineChoice& Choice, const std::vector<std::string>& Operands);

// A run with a user's routine goes on in a supervised child process
// (SuperviseRestOfRun, with the routines' names and the timeout); in the
// parent this returns the program's status once the child has ended. A run
// of candidates only, and the child, get nothing. When no child can be
// started, says so and returns StatusFailed.
std::optional<int> SuperviseUserRoutines(const std::string& Program, const RoutineChoice& Choice);
