// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// Where the check stood when the child process that calls the routine
// ended without a report, and the plain words for what happened.

struct CheckStep {
  enum class Kind { Loading, Abi, Validation, Benchmark };
  Kind Step = Kind::Loading;
  // "ABI check", "validation", "benchmark of memcmp, round 1 of 3"; "" while loading.
  std::string Name;
};

// The step a progress line starts (CheckProgress's texts).
CheckStep StepOfProgress(const std::string& ProgressLine);

// What ended the child, from its wait status: "the routine ended the process
// with exit status 0 during validation", "the library's initialisation
// crashed: Segmentation fault", "the routine was killed by signal SIGABRT
// (Aborted) during the ABI check".
std::string ChildEndText(const CheckStep& Step, int WaitStatus);

// "the routine did not return within 60 s (ABI check, Length 11, P1 offset 1,
// P2 offset 5, last byte differs)"; Call is the call it was in, "" when not known.
std::string TimeoutText(const CheckStep& Step, int Seconds, const std::string& Call);
