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
  // message; "" when the tests ran to their verdict.
  std::string Fault;
};

// Runs the sixteen validation tests on Routine as the Validate command runs
// them on a candidate: in order, stopping at the first failure, with every
// fault caught.
RoutineValidation ValidateRoutine(CompareMemFunction Routine);
