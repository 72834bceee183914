#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Which routine is fastest over which lengths of one case (a pair of offsets
// and a difference place), with ties kept as ties.

// A routine is tied with the fastest at a length unless it is shown to be
// more than this much slower: the lower end of the 95 % interval of its
// paired time ratio to the fastest lies above 1 + TieMargin.
inline constexpr double TieMargin = 0.03;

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

// Consecutive lengths with the same fastest routines.
struct CrossoverRange {
  int32_t From = 0;
  int32_t To = 0;
  std::vector<int> Fastest;  // routine indices, in selection order; several: a tie
  // The next routine's lead, as the smallest ratio of a routine outside the
  // tie to the fastest, lowest and highest over the range; 0 when every
  // routine ties.
  double LeadLow = 0;
  double LeadHigh = 0;
};

// The routines tied for fastest at one length: the one of the smallest median
// and every routine not shown to be more than TieMargin slower.
std::vector<int> FastestRoutines(const LengthStanding& Standing);

// The ranges of Standings (ascending lengths), merged where the fastest set
// stays the same.
std::vector<CrossoverRange> SummariseCrossovers(const std::vector<LengthStanding>& Standings);

// "0-3  CompareMem_X  1.12x-1.40x ahead of the next" or "8-12  tie: A = B  ...".
std::string CrossoverRangeText(const CrossoverRange& Range, const std::vector<std::string>& Names);
