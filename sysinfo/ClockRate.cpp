// SPDX-License-Identifier: MIT
// GetCPUClockRate: the time-stamp counter's rate against the performance
// counter, measured once per process.
#include <cerrno>
#include <system_error>

#include "PerformanceCounter.h"
#include "ProcessorInstructions.h"
#include "SystemInfoUnit.h"

namespace {

double CachedRate = 0;
bool RateMeasured = false;

// A failing counter read is an operating-system failure like any other; a
// source that fails without saying why is reported as an I/O error.
[[noreturn]] void ThrowCounterFailure(const char* call, int error) {
  throw std::system_error(error != 0 ? error : EIO, std::system_category(), call);
}

int64_t ReadCounter() {
  int64_t ticks = 0;
  errno = 0;
  if (!QueryPerformanceCounter(ticks)) ThrowCounterFailure("QueryPerformanceCounter", errno);
  return ticks;
}

}  // namespace

uint64_t ReadTimeStampCounter() { return ExecuteRDTSC(); }

double MeasureCPUClockRate() {
  int64_t frequency = 0;
  errno = 0;
  if (!QueryPerformanceFrequency(frequency)) ThrowCounterFailure("QueryPerformanceFrequency", errno);

  // Half a second unmeasured, so a processor that clocks up under load has
  // done so before the measured quarter second starts.
  int64_t start = ReadCounter();
  int64_t deadline = start + frequency / 2;
  while (ReadCounter() < deadline) {
  }

  start = ReadCounter();
  const uint64_t cyclesAtStart = ReadTimeStampCounter();
  deadline = start + frequency / 4;
  int64_t now = start;
  do {
    now = ReadCounter();
  } while (now < deadline);
  const uint64_t cyclesAtEnd = ReadTimeStampCounter();

  // cycles x frequency in a 64-bit mantissa: exact as an integer product
  // would be, but without its overflow when the thread was held up for
  // seconds inside the window (2.6 GHz x 10^9 passes 2^63 after 3.5 s).
  const long double cycles = static_cast<long double>(cyclesAtEnd - cyclesAtStart);
  return static_cast<double>(cycles * frequency / static_cast<long double>(now - start));
}

double GetCPUClockRate() {
  if (!RateMeasured) {
    CachedRate = MeasureCPUClockRate();
    RateMeasured = true;
  }
  return CachedRate;
}
