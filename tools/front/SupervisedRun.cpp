// SPDX-License-Identifier: MIT
#include "SupervisedRun.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <new>
#include <system_error>

#include "DeferredInterrupts.h"
#include "StandardOutput.h"

namespace {

using Clock = std::chrono::steady_clock;

// What the child tells the parent without a message: how far it got.
struct SharedRecord {
  enum : int { Running = 0, Measured = 1, Reported = 2 };
  std::atomic<uint64_t> Beats{0};
  std::atomic<int> State{Running};
  char Where[160] = {};  // the last beat's text; read once the child is stopped or gone
};

SharedRecord* ChildRecord = nullptr;  // set in the child only
int ResultsDescriptor = -1;           // the child's end of the results pipe
// The parent's, made before the fork so that no interrupt falls between;
// kept where the child, which never ends it, leaves it alone.
DeferredInterrupts* HeldInterrupts = nullptr;

constexpr int StatusFailed = 1;  // a result could not be had, as every companion says it

void ReportProgramError(const std::string& Program, const std::string& Message) {
  std::fprintf(stderr, "%s: %s\n", Program.c_str(), Message.c_str());
  std::fflush(stderr);
}

[[noreturn]] void ThrowSystemError(const char* Call) { throw std::system_error(errno, std::generic_category(), Call); }

std::string SignalName(int Signal) {
  const char* const abbreviation = sigabbrev_np(Signal);
  return abbreviation != nullptr ? std::string("SIG") + abbreviation : "signal " + std::to_string(Signal);
}

std::string RoutineText(const std::vector<std::string>& Routines) {
  if (Routines.size() == 1) return "the routine " + Routines.front();
  std::string text = "one of the routines ";
  for (size_t n = 0; n < Routines.size(); ++n) text += (n == 0 ? "" : ", ") + Routines[n];
  return text;
}

class ChildFollower {
 public:
  ChildFollower(const SupervisionSettings& Settings, pid_t Child, int Results, const SharedRecord& Record)
      : settings_(Settings), child_(Child), results_(Results), end_(int(syscall(SYS_pidfd_open, Child, 0))),
        record_(Record) {
    fcntl(results_, F_SETFL, fcntl(results_, F_GETFL) | O_NONBLOCK);
  }
  ~ChildFollower() {
    if (end_ >= 0) close(end_);
    close(results_);
  }
  ChildFollower(const ChildFollower&) = delete;
  ChildFollower& operator=(const ChildFollower&) = delete;

  int Follow() {
    const auto timeout = std::chrono::seconds(settings_.TimeoutSeconds);
    auto lastBeat = Clock::now();
    uint64_t beats = record_.Beats.load();
    bool passedOn = false;
    bool pipeOpen = true;
    for (;;) {
      pollfd watched[2] = {{results_, POLLIN, 0}, {end_, POLLIN, 0}};
      const int ready = poll(pipeOpen ? watched : watched + 1, pipeOpen ? 2 : 1, 100);
      if (ready < 0 && errno != EINTR) ThrowSystemError("poll");
      if (pipeOpen && (watched[0].revents & (POLLIN | POLLHUP))) pipeOpen = ReadResults();
      if (HeldInterrupts->Interrupted() && !passedOn) {
        // The child ends after its current round or point, with its figures.
        kill(child_, HeldInterrupts->Signal());
        passedOn = true;
      }
      const bool ended = end_ >= 0 ? (watched[1].revents & POLLIN) != 0 : !pipeOpen;
      if (ended) return Ended();
      if (const int signal = StopSignal(); signal != 0) {
        EndGroup();
        return Failed(RoutineText(settings_.Routines) + " stopped its process (signal " + SignalName(signal) +
                      ") at " + Where() + "; the run was ended");
      }
      if (const uint64_t now = record_.Beats.load(); now != beats) {
        beats = now;
        lastBeat = Clock::now();
      } else if (Clock::now() - lastBeat >= timeout) {
        EndGroup();
        return Failed(RoutineText(settings_.Routines) + " made no progress for " +
                      std::to_string(settings_.TimeoutSeconds) + " s at " + Where() +
                      " (stuck in a call, or too slow for this run): the run was ended; --timeout SECONDS sets the "
                      "limit");
      }
    }
  }

 private:
  // Reads what the child has printed; false at the end of the pipe.
  bool ReadResults() {
    char buffer[65536];
    for (;;) {
      const ssize_t count = read(results_, buffer, sizeof buffer);
      if (count == 0) return false;
      if (count < 0) return errno == EAGAIN || errno == EINTR;
      out_.append(buffer, size_t(count));
    }
  }

  int StopSignal() const {
    siginfo_t info = {};
    if (waitid(P_PID, id_t(child_), &info, WSTOPPED | WNOHANG | WNOWAIT) != 0) return 0;
    return info.si_pid == child_ && info.si_code == CLD_STOPPED ? info.si_status : 0;
  }

  int Reap() {
    int status = 0;
    while (waitpid(child_, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
  }

  void EndGroup() {
    kill(-child_, SIGKILL);
    kill(child_, SIGKILL);
    Reap();
  }

  std::string Where() const { return record_.Where[0] != 0 ? std::string(record_.Where) : "the start"; }

  int Ended() {
    kill(-child_, SIGKILL);  // what the routine left running
    const int status = Reap();
    while (ReadResults()) {
    }
    const int state = record_.State.load();
    if (state != SharedRecord::Running) {
      // The program's own end: its results (if any) and its status.
      const bool printed = std::fwrite(out_.data(), 1, out_.size(), stdout) == out_.size();
      if (!FinishStandardOutput(settings_.Program.c_str()) || !printed) return StatusFailed;
      if (WIFEXITED(status)) return WEXITSTATUS(status);
      ReportProgramError(settings_.Program, "the process ended by signal " + SignalName(WTERMSIG(status)) +
                                                " after its results");
      return StatusFailed;
    }
    const std::string who = RoutineText(settings_.Routines);
    if (WIFEXITED(status))
      return Failed(who + " ended the process with exit status " + std::to_string(WEXITSTATUS(status)) + " at " +
                    Where() + "; no figures");
    const int signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    const bool crash = signal == SIGSEGV || signal == SIGBUS || signal == SIGILL || signal == SIGFPE;
    if (crash) return Failed(who + " crashed at " + Where() + ": " + strsignal(signal) + "; no figures");
    return Failed(who + " was killed by signal " + SignalName(signal) + " (" + strsignal(signal) + ") at " + Where() +
                  "; no figures");
  }

  int Failed(const std::string& Problem) {
    ReportProgramError(settings_.Program, Problem);
    return StatusFailed;
  }

  const SupervisionSettings& settings_;
  pid_t child_;
  int results_;
  int end_;
  const SharedRecord& record_;
  std::string out_;
};

}  // namespace

std::optional<int> SuperviseRestOfRun(const SupervisionSettings& Settings) {
  void* const page = mmap(nullptr, sizeof(SharedRecord), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (page == MAP_FAILED) ThrowSystemError("mmap");
  SharedRecord* const record = new (page) SharedRecord;
  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) ThrowSystemError("pipe2");
  HeldInterrupts = new DeferredInterrupts;
  std::fflush(nullptr);  // nothing buffered is written twice
  const pid_t child = fork();
  if (child < 0) ThrowSystemError("fork");
  if (child == 0) {
    // A group of its own: the parent ends it whole, and Ctrl-C reaches only
    // the parent, which passes it on.
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    close(pipeEnds[0]);
    ResultsDescriptor = pipeEnds[1];
    dup2(STDERR_FILENO, STDOUT_FILENO);
    ChildRecord = record;
    SupervisionBeat("the loading of its library");
    return std::nullopt;
  }
  setpgid(child, child);
  close(pipeEnds[1]);
  int status = StatusFailed;
  {
    ChildFollower follower(Settings, child, pipeEnds[0], *record);
    status = follower.Follow();
  }
  munmap(page, sizeof(SharedRecord));
  // An interrupt the run passed on is raised here, after the results.
  delete HeldInterrupts;
  HeldInterrupts = nullptr;
  return status;
}

void SupervisionBeat(const std::string& Where) {
  if (ChildRecord == nullptr) return;
  const size_t length = std::min(Where.size(), sizeof ChildRecord->Where - 1);
  std::memcpy(ChildRecord->Where, Where.data(), length);
  ChildRecord->Where[length] = 0;
  ChildRecord->Beats.fetch_add(1);
}

void SupervisionMeasured() {
  if (ChildRecord == nullptr || ChildRecord->State.load() == SharedRecord::Measured) return;
  std::fflush(stdout);  // what the routine printed, to standard error
  dup2(ResultsDescriptor, STDOUT_FILENO);
  ChildRecord->State.store(SharedRecord::Measured);
}

void SupervisionErrorReported() {
  if (ChildRecord != nullptr && ChildRecord->State.load() == SharedRecord::Running)
    ChildRecord->State.store(SharedRecord::Reported);
}
