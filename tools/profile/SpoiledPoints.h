// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <vector>

#include "ProfilePoint.h"

// The profile's defence against a host that slows this machine down at
// times, for seconds, and not every routine alike.
//
// Inside a point, a round's slowdown is the median over every routine (the
// empty one included) of its time in that round over its median time; the
// point's figures come from its quiet rounds (QuietRounds.h), the rounds
// within 10 % of the quiet level.
//
// A burst may also cover a whole point, every round of it alike. The empty
// routine costs the same at every length, so its time at a point against
// its median over the run's points shows that: such a point, or one whose
// rounds were mostly slowed, is spoiled. So is a point where one routine
// alone took SpikeFactor times as long as at both neighbouring lengths of
// its case: from one length of the grid to the next a routine's time grows
// by far less, so such a spike is the host's, not the routine's. MeasureProfile measures a spoiled
// point once more at the end, when time is left, and keeps the quieter of
// the two; a point still spoiled stays marked, and no crossover rests on it.

// A point is spoiled when the empty routine took this much longer there than
// at the median point.
inline constexpr double SpoiledPointMargin = 0.25;
// Or when fewer than this share of its rounds were quiet.
inline constexpr double QuietShareNeeded = 0.5;

// Sets Point.Quiet and Point.QuietCount from its rounds.
void FindQuietRoundsOf(PointFigures& Point);

// Entry's values at Point from its quiet rounds (every round before
// FindQuietRoundsOf has run).
std::vector<double> QuietValues(const PointFigures& Point, size_t Entry);

// The rounds Point's figures come from: its quiet ones, or all of them
// before FindQuietRoundsOf has run.
int QuietRoundCount(const PointFigures& Point);

// The empty routine's median time over Points, from their quiet rounds.
double TypicalHarnessNs(const std::vector<PointFigures>& Points);

inline constexpr double SpikeFactor = 1.5;

// Sets Point.Slowdown against Typical and Point.Spoiled.
void JudgePoint(PointFigures& Point, double TypicalHarness);

// Judges every point of Points (grid order: the points of a case one after
// the other, by ascending length): JudgePoint against their typical harness
// cost, then the spikes, which set Spiked and Spoiled.
void JudgePoints(const std::vector<PointFigures*>& Points);
