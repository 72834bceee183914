// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// The high-resolution counter: a monotonic signed 64-bit tick count with a
// fixed frequency. Ours is CLOCK_MONOTONIC in nanoseconds. A read that fails
// returns false.
bool QueryPerformanceCounter(int64_t& Ticks);
bool QueryPerformanceFrequency(int64_t& Frequency);

// Test seam: the source QueryPerformanceCounter reads. The product always
// uses the real clock; tests install a counter that fails or runs backwards.
using PerformanceCounterSource = bool (*)(int64_t& Ticks);
bool ReadMonotonicClock(int64_t& Ticks);
// Installs Source (nullptr: the real clock) and returns the previous source.
PerformanceCounterSource SetPerformanceCounterSource(PerformanceCounterSource Source);

// The same seam for the frequency.
using PerformanceFrequencySource = bool (*)(int64_t& Frequency);
bool ReadMonotonicClockFrequency(int64_t& Frequency);
PerformanceFrequencySource SetPerformanceFrequencySource(PerformanceFrequencySource Source);
