// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>

#include "CheckOptions.h"

// What tessarine-check prints and ends with.
struct CheckOutput {
  int Status = 0;   // 0 passed, 1 failed, 2 the check could not run
  std::string Out;  // the report, for standard output
  std::string Err;  // a message for standard error, "" when none
};

// Loads the routine and runs the checks (RunCheck) in a child process, so
// that nothing the routine or its library does can take the checker with
// it: a step that takes longer than the options' timeout is killed, and a
// child that ends without its report (exit, abort, a crash outside the fault
// guard) is a failed check, described in plain words in the report of the
// step it ended in. The child's standard output goes to standard error, so
// what the routine prints never mixes with the report. Progress is told each
// step's line as the child starts it. CPU identification must have run.
CheckOutput RunCheckIsolated(const CheckOptions& Options, const std::function<void(const std::string&)>& Progress);
