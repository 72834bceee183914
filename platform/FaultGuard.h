// SPDX-License-Identifier: MIT
#pragma once

#include <csignal>
#include <stdexcept>
#include <string>

// A processor fault (access violation, invalid instruction, bus error,
// arithmetic fault) caught by RunFaultGuarded, as an ordinary exception.
class ProcessorFault : public std::runtime_error {
 public:
  ProcessorFault(int signal, const void* faultAddress, const void* instructionAddress);
  int Signal() const { return signal_; }

 private:
  int signal_;
};

// Calls Body(Context) with handlers for SIGSEGV, SIGBUS, SIGILL and SIGFPE
// armed on an alternate stack, and restores the previous handlers afterwards.
// A fault inside Body throws ProcessorFault. Guards nest. While a
// ProcessFaultHandlers lives, the guard leaves the handlers alone and only
// sets its thread's jump target, so several threads can be guarded at once.
//
// NOTE: a fault leaves Body by siglongjmp, so Body and everything it calls
// must own nothing that needs a destructor; keep buffers outside.
void RunFaultGuarded(void (*Body)(void* Context), void* Context);

// Convenience form for a lambda; the lambda object itself lives outside the
// guarded region.
template <class Call>
void RunFaultGuarded(Call& call) {
  RunFaultGuarded([](void* context) { (*static_cast<Call*>(context))(); }, &call);
}

// Installs the fault handlers for the whole process for as long as it lives,
// and gives the previous handlers back when it ends. Create it before the
// guarded threads start and end it after they have stopped; a fault in one
// guarded thread then never disturbs another. Installations nest.
class ProcessFaultHandlers {
 public:
  ProcessFaultHandlers();
  ~ProcessFaultHandlers();
  ProcessFaultHandlers(const ProcessFaultHandlers&) = delete;
  ProcessFaultHandlers& operator=(const ProcessFaultHandlers&) = delete;

 private:
  // SIGSEGV, SIGBUS, SIGILL and SIGFPE, in that order.
  struct sigaction previous_[4];
};
