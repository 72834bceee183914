#pragma once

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
// A fault inside Body throws ProcessorFault. Guards nest.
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
