// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

// The processor's cycle and instruction counts of the calling thread (user
// mode only), through perf_event_open. Many virtual machines and locked-down
// kernels refuse: then Supported() is false and Reason() gives the system's
// words ("not supported: No such file or directory"), and reads give zeros.
class HardwareCounters {
 public:
  struct Reading {
    uint64_t Cycles = 0;
    uint64_t Instructions = 0;
  };

  // Opens and starts both counters for the calling thread; never throws for
  // a kernel that refuses.
  HardwareCounters();
  ~HardwareCounters();
  HardwareCounters(const HardwareCounters&) = delete;
  HardwareCounters& operator=(const HardwareCounters&) = delete;

  bool Supported() const { return supported_; }
  const std::string& Reason() const { return reason_; }

  // The counts so far; the difference of two reads is what ran between them.
  // Counts the kernel had to multiplex are scaled to the whole time.
  Reading Read() const;

 private:
  int cycles_ = -1;
  int instructions_ = -1;
  bool supported_ = false;
  std::string reason_;
};
