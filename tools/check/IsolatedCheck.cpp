// SPDX-License-Identifier: MIT
#include "IsolatedCheck.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <optional>
#include <system_error>

#include "CallInProgress.h"
#include "CheckReport.h"
#include "CheckRun.h"
#include "ChildEnd.h"
#include "ChildMessages.h"
#include "DeferredInterrupts.h"
#include "SystemDescription.h"
#include "UserRoutine.h"

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void ThrowSystemError(const char* call) {
  throw std::system_error(errno, std::generic_category(), call);
}

// The child's routine and its library, never unloaded: the child ends with
// _exit. Held here (volatile, so the store stays), where a leak checker
// finds it, also when the routine calls exit.
const UserRoutine* volatile ChildRoutine = nullptr;

// The child: loads the library, runs the checks, sends the report, and ends
// at once, so that the library's destructors and exit handlers never run.
[[noreturn]] void RunChild(const CheckOptions& options, int messages) {
  // A process group of its own, so that whatever the routine starts ends
  // with it (the parent kills the whole group).
  setpgid(0, 0);
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  dup2(STDERR_FILENO, STDOUT_FILENO);
  try {
    ChildRoutine = new UserRoutine({options.Library, options.Symbol, options.MemcmpStyle});
    const void* const address = ChildRoutine->Address();
    SendChildMessage(messages, ChildMessage::Loaded, std::to_string(reinterpret_cast<uintptr_t>(address)));
    const CheckResult result = RunCheck(options, ChildRoutine->Routine(), address, [messages](const std::string& step) {
      ForgetPublishedCall();
      SendChildMessage(messages, ChildMessage::Step, step);
    });
    const std::string report = options.Json ? CheckReportJson(result, SystemDescriptionJson()) : CheckReportText(result);
    SendChildMessage(messages, ChildMessage::Report, (result.Passed() ? "0" : "1") + report);
  } catch (const std::exception& error) {
    SendChildMessage(messages, ChildMessage::Error, error.what());
  } catch (...) {
    SendChildMessage(messages, ChildMessage::Error, "the check ended with an unknown error");
  }
  _exit(0);
}

// The record of the call in progress, in a page the child shares.
CallInProgress* SharedCallRecord() {
  void* const page = mmap(nullptr, sizeof(CallInProgress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (page == MAP_FAILED) ThrowSystemError("mmap");
  return new (page) CallInProgress;
}

// A descriptor that becomes readable when the child ends; -1 where the
// kernel has none, and the pipe's end of file has to do.
int ChildEndDescriptor(pid_t child) { return static_cast<int>(syscall(SYS_pidfd_open, child, 0)); }

// The report of a check whose child ended in Step without its own: the
// steps before it passed (each runs only after the one before passed), the
// step itself failed with Problem.
CheckOutput ReportOfEndedChild(const CheckOptions& options, const void* address, const CheckStep& step,
                               const std::string& problem) {
  CheckResult result;
  result.Options = options;
  result.Address = address;
  result.Abi.Passed = step.Step != CheckStep::Kind::Abi;
  if (!result.Abi.Passed) result.Abi.Problem = problem;
  if (options.Validate && step.Step == CheckStep::Kind::Validation)
    result.Validation = RoutineValidation{false, std::nullopt, problem};
  else if (options.Validate && step.Step == CheckStep::Kind::Benchmark)
    result.Validation = RoutineValidation{true, std::nullopt, {}};
  if (step.Step == CheckStep::Kind::Benchmark) {
    result.Benchmark = BenchmarkComparison{};
    result.Benchmark->Fault = problem;
  }
  return {1, options.Json ? CheckReportJson(result, SystemDescriptionJson()) : CheckReportText(result), {}};
}

// How often the parent looks at the child between its messages: whether it
// stopped, and whether its calls still return.
constexpr auto LookInterval = std::chrono::milliseconds(100);

// The parent's side: follows the child's messages and its steps' time.
class ChildWatch {
 public:
  ChildWatch(const CheckOptions& options, pid_t child, int messages, const CallInProgress& call,
             const std::function<void(const std::string&)>& progress)
      : options_(options), child_(child), messages_(messages), end_(ChildEndDescriptor(child)), call_(call),
        progress_(progress) {
    fcntl(messages_, F_SETFL, fcntl(messages_, F_GETFL) | O_NONBLOCK);
  }
  ~ChildWatch() {
    if (end_ >= 0) close(end_);
    close(messages_);
  }
  ChildWatch(const ChildWatch&) = delete;
  ChildWatch& operator=(const ChildWatch&) = delete;

  // Interrupted is asked after every wake; true ends the child's process
  // group at once and gives nothing.
  std::optional<CheckOutput> Follow(const std::function<bool()>& Interrupted) {
    auto deadline = Clock::now() + std::chrono::seconds(options_.TimeoutSeconds);
    bool pipeOpen = true;
    for (;;) {
      pollfd watched[2] = {{messages_, POLLIN, 0}, {end_, POLLIN, 0}};
      const auto now = Clock::now();
      if (now >= deadline) return TimedOut();
      const auto wait = std::min<Clock::duration>(deadline - now, LookInterval);
      const int ready = poll(pipeOpen ? watched : watched + 1, pipeOpen ? 2 : 1,
                             static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(wait).count()));
      if (ready < 0 && errno != EINTR) ThrowSystemError("poll");
      if (Interrupted()) {
        EndGroup();
        return std::nullopt;
      }
      if (pipeOpen && (watched[0].revents & (POLLIN | POLLHUP))) {
        const size_t steps = steps_;
        pipeOpen = ReadMessages();
        if (steps_ != steps) {
          stepStarted_ = Clock::now();
          deadline = stepStarted_ + std::chrono::seconds(options_.TimeoutSeconds);
          stepCalls_ = call_.Calls.load(std::memory_order_relaxed);
        }
      }
      const bool ended = end_ >= 0 ? (watched[1].revents & POLLIN) != 0 : !pipeOpen;
      if (ended || report_ || error_) return Ended();
      if (const int signal = StopSignal(); signal != 0) return Stopped(signal);
      NoteCalls();
    }
  }

 private:
  // Reads what has arrived; false at the end of the pipe.
  bool ReadMessages() {
    char buffer[65536];
    for (;;) {
      const ssize_t count = read(messages_, buffer, sizeof buffer);
      if (count == 0) return false;
      if (count < 0) return errno == EAGAIN || errno == EINTR;
      reader_.Add(buffer, static_cast<size_t>(count));
      while (std::optional<ChildMessageReader::Message> message = reader_.Next()) Take(*message);
    }
  }

  void Take(const ChildMessageReader::Message& message) {
    switch (message.Kind) {
      case ChildMessage::Loaded:
        address_ = reinterpret_cast<const void*>(std::stoull(message.Text));
        break;
      case ChildMessage::Step:
        step_ = StepOfProgress(message.Text);
        ++steps_;
        progress_(message.Text);
        break;
      case ChildMessage::Report: report_ = message.Text; break;
      case ChildMessage::Error: error_ = message.Text; break;
    }
  }

  // The signal that stopped the child, 0 while it runs.
  int StopSignal() const {
    siginfo_t info = {};
    if (waitid(P_PID, static_cast<id_t>(child_), &info, WSTOPPED | WNOHANG | WNOWAIT) != 0) return 0;
    return info.si_pid == child_ && info.si_code == CLD_STOPPED ? info.si_status : 0;
  }

  // Notes the count of published calls.
  void NoteCalls() { lastCalls_ = call_.Calls.load(std::memory_order_relaxed); }

  // Whether the routine's calls still return: the count moves on within a
  // second after the timeout (a routine stuck in one call never moves it;
  // a second is long enough for a slow one on a loaded machine).
  bool CallsStillReturn() {
    const uint64_t before = call_.Calls.load(std::memory_order_relaxed);
    for (int look = 0; look < 10; ++look) {
      if (call_.Calls.load(std::memory_order_relaxed) != before) return true;
      poll(nullptr, 0, 100);
    }
    return call_.Calls.load(std::memory_order_relaxed) != before;
  }

  // Ends the child and everything it started, stopped or not; the child,
  // ended or not, is not reaped yet, so its group still exists.
  void EndGroup() {
    kill(-child_, SIGKILL);
    kill(child_, SIGKILL);
    Reap();
  }

  int Reap() {
    int status = 0;
    while (waitpid(child_, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
  }

  CheckOutput Ended() {
    kill(-child_, SIGKILL);  // what the routine left running
    const int status = Reap();
    ReadMessages();  // what the child sent before it ended
    if (report_) return {(*report_)[0] == '0' ? 0 : 1, report_->substr(1), {}};
    if (error_) return {2, options_.Json ? CheckFailureJson(options_, "Error", *error_) : std::string(), *error_};
    return Failed(ChildEndText(step_, status));
  }

  CheckOutput TimedOut() {
    StepAtTimeout seen;
    if (step_.Step != CheckStep::Kind::Loading) seen.Call = PublishedCallText(call_);
    // A slow routine, not one stuck in its call.
    seen.Returning = step_.Step != CheckStep::Kind::Loading && CallsStillReturn();
    NoteCalls();
    seen.Calls = lastCalls_ - stepCalls_;
    EndGroup();
    return Failed(TimeoutText(step_, options_.TimeoutSeconds, seen));
  }

  CheckOutput Stopped(int signal) {
    EndGroup();
    return Failed(ChildStopText(step_, signal));
  }

  CheckOutput Failed(const std::string& problem) {
    if (step_.Step == CheckStep::Kind::Loading)
      return {1, options_.Json ? CheckFailureJson(options_, "Failed", problem) : std::string(), problem};
    return ReportOfEndedChild(options_, address_, step_, problem);
  }

  const CheckOptions& options_;
  pid_t child_;
  int messages_;
  int end_;
  const CallInProgress& call_;
  const std::function<void(const std::string&)>& progress_;
  ChildMessageReader reader_;
  CheckStep step_;
  size_t steps_ = 0;
  const void* address_ = nullptr;
  std::optional<std::string> report_;
  std::optional<std::string> error_;
  uint64_t stepCalls_ = 0;  // published calls when the step started
  uint64_t lastCalls_ = 0;
  Clock::time_point stepStarted_ = Clock::now();
};

}  // namespace

CheckOutput RunCheckIsolated(const CheckOptions& Options, const std::function<void(const std::string&)>& Progress) {
  CallInProgress* const call = SharedCallRecord();
  PublishedCall = call;
  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) ThrowSystemError("pipe2");
  // Nothing buffered may be written twice, by the parent and by the child.
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) ThrowSystemError("fork");
  if (child == 0) {
    close(pipeEnds[0]);
    RunChild(Options, pipeEnds[1]);
  }
  setpgid(child, child);  // also here: the group exists before the parent may kill it
  close(pipeEnds[1]);
  // An interrupt (Ctrl-C reaches only this process: the child has a group
  // of its own) ends the child's group first; it is raised again when this
  // returns.
  const DeferredInterrupts interrupts;
  ChildWatch watch(Options, child, pipeEnds[0], *call, Progress);
  std::optional<CheckOutput> output = watch.Follow([&interrupts] { return interrupts.Interrupted(); });
  if (!output) {
    std::fputs("tessarine-check: interrupted; the routine's process and what it started were ended\n", stderr);
    return {1, {}, {}};
  }
  return *output;
}
