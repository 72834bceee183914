// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "MedianInterval.h"

// How precisely a run knows its ratios to the reference, and when it knows
// them well enough to stop.
//
// A ratio is known to plus or minus P when both ends of its 95 % interval
// lie within P percent of its median. Two runs whose intervals both hold the
// true ratio then agree within 2 P: the default aims at 0.5 %, so that two
// runs agree within 1 %, well inside the 1.5 % margin of ranks and placement.
inline constexpr double DefaultPrecisionPercent = 0.5;
inline constexpr double LowestPrecisionPercent = 0.05;
inline constexpr double HighestPrecisionPercent = 20;

// Fewer rounds than this give no verdict (no ranks apart, no placement, no
// "differs"): from 12 values on, the 95 % interval of a median runs from the
// third to the third-last value, so two spoiled rounds at either end cannot
// move it.
inline constexpr int MinimumVerdictRounds = 12;

// How far the farther end of Estimate's interval lies from its median, in
// percent of the median; 0 for a median of 0.
double IntervalReachPercent(const MedianEstimate& Estimate);

// The precision of one set of figures against a target.
struct PrecisionAccount {
  double TargetPercent = 0;  // 0: no target (a run by --rounds)
  int Rounds = 0;            // the rounds the figures come from
  // Per routine in the routine list's order: the reach of its ratio to the
  // reference (0 for the reference itself).
  std::vector<double> ReachPercent;
  double WidestPercent = 0;
  size_t Widest = 0;
  // The routines whose ratio reaches beyond the target, widest first.
  std::vector<size_t> Short;

  bool EnoughRounds() const { return Rounds >= MinimumVerdictRounds; }
  // Every ratio within the target, from rounds enough for verdicts.
  bool Reached() const { return TargetPercent > 0 && EnoughRounds() && Short.empty(); }
};

// Ratios: each routine's ratio to the reference (the first), as MakeFigures
// makes them; Rounds: how many rounds they come from.
PrecisionAccount AccountPrecision(const std::vector<MedianEstimate>& Ratios, int Rounds, double TargetPercent);

// "0.50": Value with Decimals decimals and a decimal point.
std::string PercentFigure(double Value, int Decimals);

// "CompareMem_X_1_a ±0.8 %, memcmp ±0.6 % and 3 more": the routines short
// of the target, widest first, at most Shown of them by name.
std::string ShortRoutinesText(const PrecisionAccount& Account, const std::vector<std::string>& Names,
                              size_t Shown = 4);
