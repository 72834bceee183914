// SPDX-License-Identifier: MIT
#include "ChildEnd.h"

#include <sys/wait.h>

#include <csignal>
#include <cstring>

#include "CheckRun.h"

namespace {

// While the library loads, the routine has not been called yet, so only the library's own start-up
// code can be to blame.
std::string Actor(const CheckStep& step) {
  return step.Step == CheckStep::Kind::Loading ? "the library's initialisation" : "the routine";
}

// Loading adds nothing because Actor already names that stage. Validation reads without an
// article, while the other two steps take "the" before their name.
std::string During(const CheckStep& step) {
  switch (step.Step) {
    case CheckStep::Kind::Loading: return "";
    case CheckStep::Kind::Validation: return " during validation";
    case CheckStep::Kind::Abi:
    case CheckStep::Kind::Benchmark: return " during the " + step.Name;
  }
  return "";
}

// The signals of a processor fault, which the fault guard would have caught
// inside the routine: outside it they are a crash.
bool IsCrash(int signal) { return signal == SIGSEGV || signal == SIGBUS || signal == SIGILL || signal == SIGFPE; }

// sigabbrev_np gives "ABRT" without the "SIG", and null for a number it has no abbreviation for,
// such as a real-time signal; the number is shown then.
std::string SignalName(int signal) {
  const char* const abbreviation = sigabbrev_np(signal);
  return abbreviation != nullptr ? std::string("SIG") + abbreviation : "signal " + std::to_string(signal);
}

}  // namespace

// Compares with the same constants that RunCheck sends. "Benchmarking memcmp, round 1 of 3"
// becomes "benchmark of memcmp, round 1 of 3". Any other text, an empty one included, counts as
// loading.
CheckStep StepOfProgress(const std::string& ProgressLine) {
  if (ProgressLine == AbiStepText) return {CheckStep::Kind::Abi, "ABI check"};
  if (ProgressLine == ValidationStepText) return {CheckStep::Kind::Validation, "validation"};
  const std::string benchmark = BenchmarkStepText;
  if (ProgressLine.rfind(benchmark, 0) == 0)
    return {CheckStep::Kind::Benchmark, "benchmark of " + ProgressLine.substr(benchmark.size())};
  return {CheckStep::Kind::Loading, ""};
}

std::string ChildEndText(const CheckStep& Step, int WaitStatus) {
  if (WIFEXITED(WaitStatus))
    return Actor(Step) + " ended the process with exit status " + std::to_string(WEXITSTATUS(WaitStatus)) +
           During(Step);
  if (WIFSIGNALED(WaitStatus)) {
    const int signal = WTERMSIG(WaitStatus);
    // A crash is told by its description alone, while other signals also get their name.
    if (IsCrash(signal)) return Actor(Step) + " crashed" + During(Step) + ": " + strsignal(signal);
    return Actor(Step) + " was killed by signal " + SignalName(signal) + " (" + strsignal(signal) + ")" +
           During(Step);
  }
  return Actor(Step) + " ended the process" + During(Step);
}

std::string TimeoutText(const CheckStep& Step, int Seconds, const StepAtTimeout& Seen) {
  const std::string within = " within " + std::to_string(Seconds) + " s";
  // Must come first, because a loading step has an empty Name that the sentences below would leave
  // as a gap.
  if (Step.Step == CheckStep::Kind::Loading) return Actor(Step) + " did not finish" + within;
  // Tested before Call, so a routine whose calls still return is reported as slow even when a call
  // in progress is known.
  if (Seen.Returning)
    return Actor(Step) + " did not finish the " + Step.Name + within + ": its calls return, but slowly (" +
           std::to_string(Seen.Calls) + " calls)";
  if (Seen.Call.empty()) return Actor(Step) + " did not finish the " + Step.Name + within;
  return Actor(Step) + " did not return" + within + " (" + Step.Name + ", " + Seen.Call + ")";
}

// Signal is the signal number itself, not a wait status such as ChildEndText takes.
std::string ChildStopText(const CheckStep& Step, int Signal) {
  return Actor(Step) + " was stopped by signal " + SignalName(Signal) + " (" + strsignal(Signal) + ")" + During(Step);
}
