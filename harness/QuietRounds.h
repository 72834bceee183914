// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <vector>

// The rounds a shared host left alone. On a virtual machine the host slows
// every routine of this guest at times, for seconds at a time (a busy
// sibling thread, another tenant), and not all routines alike: a ratio
// measured in such a stretch is another ratio. A round's slowdown is the
// median, over every measured cell (a routine's time in one workload), of
// the cell's time in that round over the cell's median time; the quiet
// level is the tenth percentile of the slowdowns (but at least the sixth
// fastest round's, so that a short run keeps rounds enough for an
// interval), and a round is quiet when its slowdown lies within QuietMargin
// of that level. On a quiet machine that keeps nearly every round.
inline constexpr double QuietMargin = 0.10;
inline constexpr size_t MinimumQuietRounds = 6;

struct RoundQuietness {
  std::vector<double> Slowdown;  // per round
  std::vector<bool> Quiet;       // per round
  double QuietLevel = 0;
  int QuietCount = 0;
};

// Cells: one row per cell, one value per round in each (all rows equally
// long). No rows or no rounds give no rounds. Rows whose median is 0 are
// left out of the slowdown. MinimumKept replaces the six rounds kept at
// least where a caller needs more for what it concludes.
RoundQuietness FindQuietRounds(const std::vector<std::vector<double>>& Cells,
                               size_t MinimumKept = MinimumQuietRounds);
