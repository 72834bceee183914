// SPDX-License-Identifier: MIT
#include "CheckRun.h"

// An empty result counts as a failure when its check was asked for. If validation fails, RunCheck
// leaves Benchmark empty, and both tests would give false.
bool CheckResult::Passed() const {
  if (!Abi.Passed) return false;
  if (Options.Validate && !(Validation && Validation->Passed)) return false;
  if (Options.Benchmark && !(Benchmark && Benchmark->Fault.empty())) return false;
  return true;
}

CheckResult RunCheck(const CheckOptions& Options, CompareMemFunction Routine, const void* Address,
                     const CheckProgress& Progress) {
  CheckResult result;
  result.Options = Options;
  result.Address = Address;
  Progress(AbiStepText);
  result.Abi = CheckRoutineAbi(Routine);
  // Returning here leaves Validation and Benchmark empty, which the reports show as not run.
  if (!result.Abi.Passed) return result;
  if (Options.Validate) {
    Progress(ValidationStepText);
    result.Validation = ValidateRoutine(Routine);
    // Timing a routine that gives wrong answers or faults tells nothing.
    if (!result.Validation->Passed) return result;
  }
  if (Options.Benchmark) {
    // Turns the benchmark's three values into one line. StepOfProgress recognises it by its first
    // words, so BenchmarkStepText must stay in front. A single round gives just "Benchmarking
    // memcmp".
    const auto starting = [&Progress](const std::string& Name, int Round, int Rounds) {
      const std::string round =
          Rounds > 1 ? ", round " + std::to_string(Round) + " of " + std::to_string(Rounds) : "";
      Progress(BenchmarkStepText + Name + round);
    };
    result.Benchmark = BenchmarkAgainstReference(Routine, Options.Symbol, Options.Repeat, starting);
  }
  return result;
}
