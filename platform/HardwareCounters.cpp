// SPDX-License-Identifier: MIT
#include "HardwareCounters.h"

#include <linux/perf_event.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Counts user-mode cycles and instructions of the constructing thread through two perf events. The
// constructor opens the cycle counter as group leader and the instruction counter as its member,
// so the kernel schedules them together. If either open fails, the object keeps the reason, holds
// no descriptor and reads as zeros. Read passes both descriptors to ReadCounter, which corrects
// for time a counter was not running.
int OpenCounter(uint64_t Config, int GroupLeader) {
  perf_event_attr attributes{};
  attributes.type = PERF_TYPE_HARDWARE;
  attributes.size = sizeof(attributes);
  attributes.config = Config;
  attributes.exclude_kernel = 1;
  attributes.exclude_hv = 1;
  attributes.read_format = PERF_FORMAT_TOTAL_TIME_ENABLED | PERF_FORMAT_TOTAL_TIME_RUNNING;
  // pid 0, cpu -1: this thread, on whichever processor it runs.
  return static_cast<int>(syscall(SYS_perf_event_open, &attributes, 0, -1, GroupLeader, 0));
}

// One counter's value, scaled up when the kernel ran it only part of the time.
uint64_t ReadCounter(int Descriptor) {
  uint64_t values[3] = {};  // value, time enabled, time running
  if (Descriptor < 0 || read(Descriptor, values, sizeof(values)) != static_cast<ssize_t>(sizeof(values)))
    return 0;
  // A running time of 0 would divide by zero below, and equal times need no scaling.
  if (values[2] == 0 || values[2] == values[1]) return values[0];
  // Value times enabled over running: 600 counted in 100 of 300 ns gives 1800. Doubles keep the
  // product from overflowing 64 bits.
  return static_cast<uint64_t>(static_cast<double>(values[0]) * static_cast<double>(values[1]) /
                               static_cast<double>(values[2]));
}

}  // namespace

HardwareCounters::HardwareCounters() {
  cycles_ = OpenCounter(PERF_COUNT_HW_CPU_CYCLES, -1);
  if (cycles_ < 0) {
    reason_ = std::string("not supported: ") + std::strerror(errno);
    return;
  }
  instructions_ = OpenCounter(PERF_COUNT_HW_INSTRUCTIONS, cycles_);
  if (instructions_ < 0) {
    reason_ = std::string("not supported: ") + std::strerror(errno);
    close(cycles_);
    // Reset so the destructor does not close the descriptor a second time.
    cycles_ = -1;
    return;
  }
  supported_ = true;
}

HardwareCounters::~HardwareCounters() {
  if (instructions_ >= 0) close(instructions_);
  if (cycles_ >= 0) close(cycles_);
}

HardwareCounters::Reading HardwareCounters::Read() const {
  if (!supported_) return {};
  return {ReadCounter(cycles_), ReadCounter(instructions_)};
}
