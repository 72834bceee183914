// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "CodeRecords.h"
#include "MedianInterval.h"
#include "QuietRounds.h"
#include "RankRounds.h"
#include "SweepRoutines.h"

// One position of a sweep: the median total over the rounds, and its paired
// ratio to the fastest position of its algorithm (95 %).
struct SweepPosition {
  int Position = 0;  // of the entry in its 64-byte line
  MedianEstimate Total;
  PairedRatio RatioToFastest;
  bool Fastest = false;
  // Surely slower than the fastest by more than the placement margin.
  bool Slower = false;
};

struct AlgorithmSweep {
  std::string Algorithm;
  std::vector<LoopSpan> Loops;          // offsets from the entry
  std::vector<SweepPosition> Positions;  // 0, 4, ..., 60
};

struct SweepFigures {
  RoundQuietness Quietness;
  int RoundsUsed = 0;
  std::vector<AlgorithmSweep> Algorithms;
};

// From the quiet rounds, or from every round with EveryRound; needs at least
// one complete round (throws std::invalid_argument).
SweepFigures MakeSweepFigures(const SweptRoutines& Swept, const RankMeasurements& Data, bool EveryRound);
