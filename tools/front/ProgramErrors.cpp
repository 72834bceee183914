// SPDX-License-Identifier: MIT
#include "ProgramErrors.h"

#include <cstdio>

#include "ProgramOptions.h"

// Writes error messages to standard error under the program's name. ReportUsageError adds the hint
// about --help and returns the exit status for its caller to pass on.
void ReportProgramError(const std::string& Program, const std::string& Message) {
  std::fprintf(stderr, "%s: %s\n", Program.c_str(), Message.c_str());
  std::fflush(stderr);
}

int ReportUsageError(const std::string& Program, const std::string& Message) {
  ReportProgramError(Program, Message + "\n" + TryHelpText(QString::fromStdString(Program)).toStdString());
  return StatusUsage;
}
