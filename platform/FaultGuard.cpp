// SPDX-License-Identifier: MIT
#include "FaultGuard.h"

#include <atomic>
#include <csetjmp>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <ucontext.h>

namespace {

constexpr int GuardedSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE};
constexpr int SignalCount = sizeof GuardedSignals / sizeof GuardedSignals[0];

// State of the thread's innermost guard; only that thread touches it. The
// handler reads it, so it sits in static TLS, which a handler may read.
#define GUARD_THREAD_LOCAL thread_local __attribute__((tls_model("initial-exec")))
GUARD_THREAD_LOCAL sigjmp_buf* ActiveJump = nullptr;
GUARD_THREAD_LOCAL volatile sig_atomic_t FaultSignal = 0;
GUARD_THREAD_LOCAL const void* volatile FaultAddress = nullptr;
GUARD_THREAD_LOCAL const void* volatile FaultInstruction = nullptr;

// The handler runs on this stack, so a fault from a broken stack pointer is
// caught too.
alignas(16) GUARD_THREAD_LOCAL char AlternateStack[64 * 1024];

// Live ProcessFaultHandlers; while there are any, guards keep the handlers.
std::atomic<int> ProcessWideInstallations{0};

void HandleFault(int signal, siginfo_t* info, void* context) {
  if (ActiveJump == nullptr) {
    // A fault outside any guard: behave as if no handler were installed.
    std::signal(signal, SIG_DFL);
    return;
  }
  FaultSignal = signal;
  FaultAddress = info->si_addr;
  FaultInstruction =
      reinterpret_cast<const void*>(static_cast<ucontext_t*>(context)->uc_mcontext.gregs[REG_RIP]);
  siglongjmp(*ActiveJump, 1);
}

std::string Describe(int signal, const void* faultAddress, const void* instructionAddress) {
  char text[160];
  switch (signal) {
    case SIGSEGV:
      std::snprintf(text, sizeof text, "Access violation at address %p. Access of address %p",
                    instructionAddress, faultAddress);
      break;
    case SIGBUS:
      std::snprintf(text, sizeof text, "Bus error at address %p. Access of address %p",
                    instructionAddress, faultAddress);
      break;
    case SIGILL:
      std::snprintf(text, sizeof text, "Invalid instruction at address %p", instructionAddress);
      break;
    default:
      std::snprintf(text, sizeof text, "Arithmetic fault at address %p", instructionAddress);
      break;
  }
  return text;
}

void ThrowOnFailure(int result, const char* what) {
  if (result != 0) throw std::system_error(errno, std::generic_category(), what);
}

void InstallHandlers(struct sigaction (&previous)[SignalCount]) {
  struct sigaction action{};
  action.sa_sigaction = HandleFault;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < SignalCount; ++i) sigaction(GuardedSignals[i], &action, &previous[i]);
}

void RestoreHandlers(const struct sigaction (&previous)[SignalCount]) {
  for (int i = 0; i < SignalCount; ++i) sigaction(GuardedSignals[i], &previous[i], nullptr);
}

}  // namespace

ProcessorFault::ProcessorFault(int signal, const void* faultAddress, const void* instructionAddress)
    : std::runtime_error(Describe(signal, faultAddress, instructionAddress)), signal_(signal) {}

void RunFaultGuarded(void (*Body)(void* Context), void* Context) {
  stack_t alternate{};
  alternate.ss_sp = AlternateStack;
  alternate.ss_size = sizeof AlternateStack;
  stack_t previousStack{};
  ThrowOnFailure(sigaltstack(&alternate, &previousStack), "sigaltstack");

  // Handlers are process-wide: with other threads guarded, leave them be.
  const bool ownHandlers = ProcessWideInstallations.load() == 0;
  struct sigaction previous[SignalCount];
  if (ownHandlers) InstallHandlers(previous);

  sigjmp_buf* const outer = ActiveJump;
  auto restore = [&] {
    ActiveJump = outer;
    if (ownHandlers) RestoreHandlers(previous);
    // A nested guard runs on the outer one's alternate stack already; leave it.
    if (!(previousStack.ss_flags & SS_ONSTACK)) sigaltstack(&previousStack, nullptr);
  };

  sigjmp_buf jump;
  FaultSignal = 0;
  // 1: the signal mask is saved and restored, so the next fault is caught too.
  if (sigsetjmp(jump, 1) == 0) {
    ActiveJump = &jump;
    try {
      Body(Context);
    } catch (...) {
      // An ordinary exception from the body leaves the guard too.
      restore();
      throw;
    }
  }
  restore();

  if (FaultSignal != 0) {
    const int signal = FaultSignal;
    FaultSignal = 0;
    throw ProcessorFault(signal, FaultAddress, FaultInstruction);
  }
}

static_assert(SignalCount == 4, "ProcessFaultHandlers saves four handlers");

ProcessFaultHandlers::ProcessFaultHandlers() {
  InstallHandlers(previous_);
  ++ProcessWideInstallations;
}

ProcessFaultHandlers::~ProcessFaultHandlers() {
  --ProcessWideInstallations;
  RestoreHandlers(previous_);
}
