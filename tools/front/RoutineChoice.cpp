// SPDX-License-Identifier: MIT
#include "RoutineChoice.h"

std::vector<OptionRow> RoutineChoiceRows(RoutineChoice& Choice) {
  return {SwitchRow("all", Choice.All),
          {{"routine"}, "LIBRARY:SYMBOL[:memcmp]", [&Choice](const std::string& Text) {
             const std::optional<UserRoutineRequest> request = ReadUserRoutineRequest(Text);
             if (!request)
               throw UsageError("--routine needs LIBRARY:SYMBOL or LIBRARY:SYMBOL:memcmp, not \"" + Text + "\"");
             Choice.Users.push_back(*request);
           }}};
}

void CompleteRoutineChoice(RoutineChoice& Choice, const std::vector<std::string>& Operands) {
  Choice.Names = Operands;
  // --all would hide what the names were meant to pick.
  if (Choice.All && !Choice.Names.empty())
    throw UsageError("--all and the names \"" + Choice.Names.front() + "\"... exclude each other");
  int memcmpStyle = 0;
  for (const UserRoutineRequest& user : Choice.Users) memcmpStyle += user.MemcmpStyle ? 1 : 0;
  if (memcmpStyle > 1) throw UsageError("only one --routine can be memcmp-style");
}
