// SPDX-License-Identifier: MIT
#include "DeferredInterrupts.h"

namespace {

// Holds back interrupts by noting the signal number in one process-wide variable, so a later
// signal replaces an earlier one. The depth counter makes only the outermost object save, install
// and restore handlers.
volatile std::sig_atomic_t pendingInterrupt = 0;
int depth = 0;  // DeferredInterrupts alive, nested

void RecordInterrupt(int Signal) { pendingInterrupt = Signal; }

}  // namespace

DeferredInterrupts::DeferredInterrupts() {
  outermost_ = depth++ == 0;
  if (!outermost_) return;
  pendingInterrupt = 0;
  struct sigaction record = {};
  record.sa_handler = RecordInterrupt;
  sigemptyset(&record.sa_mask);
  record.sa_flags = 0;  // no SA_RESTART: a blocking wait returns EINTR
  for (int n = 0; n < InterruptCount; ++n) {
    sigaction(Interrupts[n], nullptr, &previous_[n]);
    // installed_ stays false here, so the destructor leaves an ignored signal alone.
    if (previous_[n].sa_handler == SIG_IGN) continue;
    installed_[n] = sigaction(Interrupts[n], &record, nullptr) == 0;
  }
  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGXFSZ, &ignore, &previousFileSize_);
}

DeferredInterrupts::~DeferredInterrupts() {
  --depth;
  if (!outermost_) return;
  sigaction(SIGXFSZ, &previousFileSize_, nullptr);
  for (int n = 0; n < InterruptCount; ++n)
    if (installed_[n]) sigaction(Interrupts[n], &previous_[n], nullptr);
  // Read only after the earlier handlers are back, so that raise reaches them and not
  // RecordInterrupt.
  const int pending = pendingInterrupt;
  pendingInterrupt = 0;
  if (pending != 0) std::raise(pending);
}

bool DeferredInterrupts::Interrupted() const { return pendingInterrupt != 0; }
