// SPDX-License-Identifier: MIT
#pragma once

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

  bool Empty() const { return Names.empty() && !All && Users.empty(); }
};

// The rows of --all and --routine; a --routine that is no
// LIBRARY:SYMBOL[:memcmp] is refused when it is read.
std::vector<OptionRow> RoutineChoiceRows(RoutineChoice& Choice);

// Takes the operands as the names, and refuses what no single option can
// tell: --all beside names, and a second memcmp-style routine (the adapter
// calls one). Throws UsageError.
void CompleteRoutineChoice(RoutineChoice& Choice, const std::vector<std::string>& Operands);
