// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Which routine is fastest over which lengths of one case (a pair of offsets
// and a difference place), with ties kept as ties.

// A routine is tied with the fastest at a length unless it is shown to be
// more than this much slower: the lower end of the 95 % interval of its
// paired time ratio to the fastest lies above 1 + TieMargin. The margin is
// on the times as measured, the harness cost included.
inline constexpr double TieMargin = 0.03;
// And unless that lower end puts it more than this many ns per call behind:
// at short lengths routines differ by tenths of a nanosecond, and such a
// lead changes sides from run to run. In four pairs of runs of tests/bench/
// profile-crossovers.sh here, the lead at the interval's end, at one point
// up to 32 bytes, differed between the runs by 0.10 ns in the median, 0.33
// at the 95th percentile and 0.49 at the 99th, and up to 1.1 ns. With a
// floor of 0.5 ns each pair had 5 to 8 crossovers at 6 to 29 bytes that the
// other run did not find; with the first lead held twice as well
// (FindPairCrossovers), from 0.7 ns on none.
inline constexpr double TieFloorNs = 0.75;

// One routine at one length, against the routine of the smallest median.
struct RoutineStanding {
  double MedianNs = 0;
  double Ratio = 1;     // median of the per-round ratios of its time to the fastest's
  double RatioLow = 1;  // lower end of that median's 95 % interval
};

// Every selected routine at one length, in selection order.
struct LengthStanding {
  int32_t Length = 0;
  std::vector<RoutineStanding> Routines;
};

// Consecutive lengths at which the same routines are fastest, alone or tied.
struct CrossoverRange {
  int32_t From = 0;
  int32_t To = 0;
  std::vector<int> Fastest;  // fastest at every length of the range, in selection order; several: a tie
  std::vector<int> TiedAtTimes;  // others tied with them at some of its lengths
  // Single lengths inside the range where others led, with who led there.
  struct Interruption {
    int32_t Length = 0;
    std::vector<int> Fastest;
  };
  std::vector<Interruption> Interruptions;
  // The next routine's lead, as the smallest ratio of a routine outside the
  // tie to the fastest, lowest and highest over the range; 0 when every
  // routine ties.
  double LeadLow = 0;
  double LeadHigh = 0;
};

// The routines tied for fastest at one length: the one of the smallest median
// and every routine not shown to be more than TieMargin slower.
std::vector<int> FastestRoutines(const LengthStanding& Standing);

// The ranges of Standings (ascending lengths). A range goes on while some
// routine stays among the fastest: its Fastest are those that were at every
// length so far, and a crossover is a length at which none of them is. So a
// routine that is tied at one length and alone ahead at the next keeps its
// range, and noise at the edge of a tie does not split it. One length led by
// others between two ranges that share a fastest routine is no crossover:
// the ranges join, and the length is kept as an interruption.
std::vector<CrossoverRange> SummariseCrossovers(const std::vector<LengthStanding>& Standings);

// "0-3  CompareMem_X  1.12x-1.40x ahead of the next", "8-12  tie: A = B  ...",
// "13-40  A (tied at times with B)  ...", "... (C ahead at 17)".
std::string CrossoverRangeText(const CrossoverRange& Range, const std::vector<std::string>& Names);
