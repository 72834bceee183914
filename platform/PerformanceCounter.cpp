#include "PerformanceCounter.h"

#include <ctime>

namespace {

PerformanceCounterSource CurrentSource = ReadMonotonicClock;

}  // namespace

bool ReadMonotonicClock(int64_t& Ticks) {
  timespec now{};
  if (clock_gettime(CLOCK_MONOTONIC, &now) != 0) return false;
  Ticks = static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
  return true;
}

bool QueryPerformanceCounter(int64_t& Ticks) { return CurrentSource(Ticks); }

bool QueryPerformanceFrequency(int64_t& Frequency) {
  timespec resolution{};
  if (clock_getres(CLOCK_MONOTONIC, &resolution) != 0) return false;
  Frequency = 1000000000;
  return true;
}

PerformanceCounterSource SetPerformanceCounterSource(PerformanceCounterSource Source) {
  const PerformanceCounterSource previous = CurrentSource;
  CurrentSource = Source != nullptr ? Source : ReadMonotonicClock;
  return previous;
}
