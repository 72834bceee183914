// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

#include "CompareMemFunction.h"
#include "ValidationSuite.h"

struct RoutineValidation {
  bool Passed = false;
  // The failure report of the test that failed: its number and length.
  std::optional<ValidationSuite::Failure> Failure;
  // What ended the run early: "processor fault: " or "error: " and the
  // message, or the write into a block ("the routine wrote into P2 at
  // offset 7, Length 11"); "" when the tests ran to their verdict.
  std::string Fault;
};

// Runs the sixteen validation tests on Routine as the Validate command runs
// them on a candidate: in order, stopping at the first failure, with every
// fault caught; a call that changes either block fails the run (BlockWatch).
RoutineValidation ValidateRoutine(CompareMemFunction Routine);
