// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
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

// What a step that ran out of time was doing, as the parent saw it.
struct StepAtTimeout {
  std::string Call;       // the call in progress, "" when not known
  uint64_t Calls = 0;     // calls made in the step, as far as they are published
  bool Returning = false;  // calls were still returning in the last second
};

// "the routine did not return within 60 s (ABI check, Length 11, P1 offset 1,
// P2 offset 5, last byte differs)" for a routine stuck in one call;
// "the routine did not finish the validation within 60 s: its calls return,
// but slowly (2301 calls)" for one whose calls return; "the routine did not
// finish the benchmark of memcmp, round 1 of 3 within 60 s" where its calls
// are not followed.
std::string TimeoutText(const CheckStep& Step, int Seconds, const StepAtTimeout& Seen);

// "the routine was stopped by signal SIGSTOP (Stopped (signal)) during the
// ABI check": the child stopped, and was ended rather than waited for.
std::string ChildStopText(const CheckStep& Step, int Signal);
