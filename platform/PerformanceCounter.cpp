// SPDX-License-Identifier: MIT
#include "PerformanceCounter.h"

#include <ctime>

namespace {

// Serves tick counts and their frequency through two replaceable function pointers, which start
// out at the monotonic clock. The query functions just forward to the current source, so its
// failure reaches the caller as false. The two sources are set separately: a replacement counter
// with another tick length needs a matching frequency source.
PerformanceCounterSource CurrentSource = ReadMonotonicClock;
PerformanceFrequencySource CurrentFrequencySource = ReadMonotonicClockFrequency;

}  // namespace

bool ReadMonotonicClock(int64_t& Ticks) {
  timespec now{};
  if (clock_gettime(CLOCK_MONOTONIC, &now) != 0) return false;
  // Widened before multiplying so the product is 64-bit; 2 s and 5 ns give 2000000005.
  Ticks = static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
  return true;
}

bool QueryPerformanceCounter(int64_t& Ticks) { return CurrentSource(Ticks); }

// The clock counts nanoseconds; asking for its resolution tells whether the
// clock is there at all.
bool ReadMonotonicClockFrequency(int64_t& Frequency) {
  timespec resolution{};
  if (clock_getres(CLOCK_MONOTONIC, &resolution) != 0) return false;
  Frequency = 1000000000;
  return true;
}

bool QueryPerformanceFrequency(int64_t& Frequency) { return CurrentFrequencySource(Frequency); }

PerformanceFrequencySource SetPerformanceFrequencySource(PerformanceFrequencySource Source) {
  const PerformanceFrequencySource previous = CurrentFrequencySource;
  // A null Source is replaced here, so the query can call the pointer unchecked and the returned
  // previous source can be installed again.
  CurrentFrequencySource = Source != nullptr ? Source : ReadMonotonicClockFrequency;
  return previous;
}

PerformanceCounterSource SetPerformanceCounterSource(PerformanceCounterSource Source) {
  const PerformanceCounterSource previous = CurrentSource;
  CurrentSource = Source != nullptr ? Source : ReadMonotonicClock;
  return previous;
}
