// SPDX-License-Identifier: MIT
#include "RoutineChoice.h"

#include <system_error>

#include "ProgramErrors.h"
#include "ReportLines.h"
#include "SupervisedRun.h"

// Handles the options that pick routines. The rows from RoutineChoiceRows fill a RoutineChoice,
// CompleteRoutineChoice adds the operands and refuses choices that conflict, and
// SuperviseUserRoutines puts the rest of the run under supervision when it calls a user's routine.
// MemcmpStyleForm gives a signature that WrapText keeps on one line.
std::string MemcmpStyleForm() {
  std::string form = "int f(const void*, const void*, size_t)";
  for (char& c : form)
    if (c == ' ') c = NoBreakSpace;
  return form;
}

std::vector<OptionRow> RoutineChoiceRows(RoutineChoice& Choice) {
  return {SwitchRow("all", Choice.All),
          {{"routine"}, "LIBRARY:SYMBOL[:memcmp]", [&Choice](const std::string& Text) {
             const std::optional<UserRoutineRequest> request = ReadUserRoutineRequest(Text);
             if (!request)
               throw UsageError("--routine needs LIBRARY:SYMBOL or LIBRARY:SYMBOL:memcmp, not \"" + Text + "\"");
             // Appended, so --routine can be given several times.
             Choice.Users.push_back(*request);
           }},
          WholeNumberRow("timeout", "SECONDS", Choice.TimeoutSeconds, 1, 24 * 3600)};
}

std::optional<int> SuperviseUserRoutines(const std::string& Program, const RoutineChoice& Choice) {
  // No value means that nothing needs supervision. A failed start returns StatusFailed instead, so
  // the caller can tell the two apart.
  if (Choice.Users.empty()) return std::nullopt;
  SupervisionSettings settings{Program, {}, Choice.TimeoutSeconds};
  for (const UserRoutineRequest& user : Choice.Users) settings.Routines.push_back(user.Symbol);
  try {
    return SuperviseRestOfRun(settings);
  } catch (const std::system_error& error) {
    ReportProgramError(Program, std::string("cannot start the process that calls the routine: ") + error.what());
    return StatusFailed;
  }
}

void CompleteRoutineChoice(RoutineChoice& Choice, const std::vector<std::string>& Operands) {
  Choice.Names = Operands;
  // --all would hide what the names were meant to pick.
  if (Choice.All && !Choice.Names.empty())
    throw UsageError("--all and the names \"" + Choice.Names.front() + "\"... exclude each other");
  int memcmpStyle = 0;
  for (const UserRoutineRequest& user : Choice.Users) memcmpStyle += user.MemcmpStyle ? 1 : 0;
  // The adapter calls through the single pointer MemcmpStyleRoutine, which can hold only one
  // routine at a time.
  if (memcmpStyle > 1) throw UsageError("only one --routine can be memcmp-style");
}
