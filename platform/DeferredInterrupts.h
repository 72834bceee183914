// SPDX-License-Identifier: MIT
#pragma once

#include <csignal>

// While it lives, an interrupt (SIGINT, SIGTERM, SIGHUP, SIGQUIT) is only
// recorded, and SIGXFSZ is ignored so that a write past the file-size limit
// fails with EFBIG instead of ending the process. When it ends, the earlier
// handlers come back and a recorded interrupt is raised again: a rewrite that
// runs under it ends whole, or cleans up, before the process acts on it.
//
// NOTE: the handlers are installed without SA_RESTART, so a call that blocks
// (waiting for a lock) returns EINTR and can ask Interrupted(). They nest:
// only the outermost installs the handlers and acts on the interrupt at its
// end, so a caller can hold an interrupt until it has shown what it must
// (the block that could not be saved). One thread at a time; signals that
// were ignored stay ignored.
class DeferredInterrupts {
 public:
  DeferredInterrupts();
  ~DeferredInterrupts();
  DeferredInterrupts(const DeferredInterrupts&) = delete;
  DeferredInterrupts& operator=(const DeferredInterrupts&) = delete;

  // Whether an interrupt has arrived since construction.
  bool Interrupted() const;

 private:
  static constexpr int Interrupts[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
  static constexpr int InterruptCount = sizeof(Interrupts) / sizeof(Interrupts[0]);
  struct sigaction previous_[InterruptCount] = {};
  bool installed_[InterruptCount] = {};
  struct sigaction previousFileSize_ = {};
  bool outermost_ = false;
};
