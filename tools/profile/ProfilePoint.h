// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include "ProfileGrid.h"

// The raw figures of one point. Every vector has one entry per routine, the
// selected ones in order and the empty routine (the harness's own cost) last.
struct PointFigures {
  int32_t Length = 0;
  BlockOffsets Offsets;
  DifferencePlace Place = DifferencePlace::None;
  std::vector<int64_t> Calls;             // calls per batch
  std::vector<std::vector<double>> Ns;    // ns per call, one per round in round order
  std::vector<std::vector<double>> Cycles;  // cycles per call likewise; empty without counters
  std::vector<bool> Wrong;                // gave a wrong answer at this point
  // The rounds the host left alone (SpoiledPoints.h), and how many.
  std::vector<bool> Quiet;
  int QuietCount = 0;
  // The empty routine's time here against its median over the run's points.
  double Slowdown = 1;
  // The routines (entries) that took far longer here than at both
  // neighbouring lengths: a burst met their batches.
  std::vector<size_t> Spiked;
  // A burst spoiled the point: no crossover rests on it.
  bool Spoiled = false;
  int Measured = 1;  // 2 when it was measured again for being spoiled
};
