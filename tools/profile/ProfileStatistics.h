// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "CrossoverSummary.h"
#include "MedianInterval.h"
#include "PairCrossovers.h"
#include "ProfileMeasurement.h"

// The points of one case: a pair of offsets and a difference place, by
// ascending length.
struct ProfileCase {
  BlockOffsets Offsets;
  DifferencePlace Place = DifferencePlace::None;
  std::vector<const PointFigures*> Points;
};

// The cases of a measurement, in the order it measured them.
std::vector<ProfileCase> CasesOf(const ProfileMeasurement& Measurement);

// The median ns per call of Entry at Point, with its interval, from the
// point's quiet rounds.
MedianEstimate NsEstimate(const PointFigures& Point, size_t Entry);

// The selected routines at Point (the empty routine left out), each against
// the one of the smallest median, by the paired ratios of their rounds.
LengthStanding StandingAt(const PointFigures& Point);

// The crossover ranges of one case; spoiled points are left out.
std::vector<CrossoverRange> CaseCrossovers(const ProfileCase& Case);

// Where routines First and Second change places in one case, spoiled points
// left out.
std::vector<PairCrossover> CasePairCrossovers(const ProfileCase& Case, size_t First, size_t Second);
