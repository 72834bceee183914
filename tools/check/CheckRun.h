// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "BenchmarkComparison.h"
#include "CheckOptions.h"
#include "RoutineAbi.h"
#include "ValidateRoutine.h"

// Everything one run of tessarine-check found. A check that was asked for
// but is empty did not run, because an earlier one failed.
struct CheckResult {
  CheckOptions Options;
  const void* Address = nullptr;  // where the symbol's code starts
  AbiOutcome Abi;
  std::optional<RoutineValidation> Validation;
  std::optional<BenchmarkComparison> Benchmark;

  // True when every check asked for ran and passed.
  bool Passed() const;
};

// Told when a step starts: one of the texts below, the benchmark's followed
// by the routine's name and the round ("Benchmarking memcmp, round 1 of 3").
using CheckProgress = std::function<void(const std::string& Step)>;
inline constexpr char AbiStepText[] = "Checking the calling convention";
inline constexpr char ValidationStepText[] = "Validating";
inline constexpr char BenchmarkStepText[] = "Benchmarking ";

// Runs the checks the options ask for on Routine, the loaded symbol or its
// adapter: the ABI check first, since a routine that breaks the calling
// convention cannot be called safely from the suites; then validation, and
// the benchmark for a routine that passed it.
CheckResult RunCheck(const CheckOptions& Options, CompareMemFunction Routine, const void* Address,
                     const CheckProgress& Progress);
