// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// The fixed sizes of the benchmark's workloads, for the timed loops and
// for those who cut or describe them.

// Both buffers hold BenchBufferSize bytes.
inline constexpr int32_t BenchBufferSize = 4194319;  // 4 MiB + 15

inline constexpr int32_t SmallIterationBound = 20000000;  // inclusive: 20,000,001 iterations
inline constexpr uint32_t ShortLengthBound = 200;
inline constexpr double MediumLengthBound = 2000.0;  // inclusive
inline constexpr int32_t MediumSweepBound = 50;      // inclusive: 51 sweeps
inline constexpr int32_t LargeSweepBound = 3;        // inclusive: 4 sweeps
inline constexpr double MediumGrowth = 1.1;
inline constexpr double LargeGrowth = 1.2;
inline constexpr int32_t ChangesPerLength = 15;
