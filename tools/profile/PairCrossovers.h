// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

// Where two routines change places as the length grows: the question "below
// which length is A faster than B".

// Which of two routines is ahead at one length: -1 the first, +1 the second,
// 0 neither shown faster by more than TieMargin (the paired ratio's 95 %
// interval reaches into the tie).
struct PairOrder {
  int32_t Length = 0;
  int Ahead = 0;
};

// A change of places: the other routine led last at LastBefore, this one
// leads from From on (From is the crossover length).
struct PairCrossover {
  int32_t LastBefore = 0;
  int32_t From = 0;
  int Ahead = 0;  // -1 the first routine, +1 the second
};

// The order at one length from the per-round ratios first / second: their
// median's interval above 1 + TieMargin, below 1 / (1 + TieMargin), or neither.
// With the two medians (ns per call), a lead must also reach beyond
// TieFloorNs at the interval's end.
int AheadOf(double RatioLow, double RatioHigh, double FirstNs = 0, double SecondNs = 0);

// The crossovers of Orders (ascending lengths). Ties place neither routine,
// and a lead must hold at two measured lengths in a row to count, the first
// lead as every later one: a single length where one is ahead is taken for
// noise.
std::vector<PairCrossover> FindPairCrossovers(const std::vector<PairOrder>& Orders);
