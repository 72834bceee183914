// SPDX-License-Identifier: MIT
#include "ProfileStatistics.h"

#include "SpoiledPoints.h"

// Groups measured points into cases and derives from them the estimates, standings and crossovers
// that the report prints. CasesOf compares a point only with the latest case, so the points of one
// case must follow each other; its cases point into Measurement.Points, which must outlive them
// unchanged. Both crossover functions skip spoiled points before summarising.
std::vector<ProfileCase> CasesOf(const ProfileMeasurement& Measurement) {
  std::vector<ProfileCase> cases;
  for (const PointFigures& point : Measurement.Points) {
    if (cases.empty() || !(cases.back().Offsets == point.Offsets) || cases.back().Place != point.Place)
      cases.push_back({point.Offsets, point.Place, {}});
    cases.back().Points.push_back(&point);
  }
  return cases;
}

MedianEstimate NsEstimate(const PointFigures& Point, size_t Entry) {
  return EstimateMedian(QuietValues(Point, Entry));
}

LengthStanding StandingAt(const PointFigures& Point) {
  LengthStanding standing;
  standing.Length = Point.Length;
  // Ns must hold at least the empty routine's entry, as the subtraction is unsigned.
  const size_t routines = Point.Ns.size() - 1;  // the empty routine is last
  if (routines == 0) return standing;
  size_t fastest = 0;
  for (size_t n = 0; n < routines; ++n) {
    // The ratios start at 1, which the fastest routine keeps; the others are filled in by a second
    // pass, once the fastest is known.
    standing.Routines.push_back({NsEstimate(Point, n).Median, 1, 1});
    if (standing.Routines[n].MedianNs < standing.Routines[fastest].MedianNs) fastest = n;
  }
  for (size_t n = 0; n < routines; ++n) {
    if (n == fastest) continue;
    const PairedRatio ratio = PairRatio(QuietValues(Point, n), QuietValues(Point, fastest));
    standing.Routines[n].Ratio = ratio.Ratio.Median;
    standing.Routines[n].RatioLow = ratio.Ratio.Low;
  }
  return standing;
}

std::vector<CrossoverRange> CaseCrossovers(const ProfileCase& Case) {
  std::vector<LengthStanding> standings;
  for (const PointFigures* point : Case.Points)
    if (!point->Spoiled) standings.push_back(StandingAt(*point));
  return SummariseCrossovers(standings);
}

std::vector<PairCrossover> CasePairCrossovers(const ProfileCase& Case, size_t First, size_t Second) {
  std::vector<PairOrder> orders;
  for (const PointFigures* point : Case.Points) {
    if (point->Spoiled) continue;
    // Both lists leave out the same rounds, so their values still pair up round by round.
    const PairedRatio ratio = PairRatio(QuietValues(*point, First), QuietValues(*point, Second));
    orders.push_back({point->Length, AheadOf(ratio.Ratio.Low, ratio.Ratio.High, NsEstimate(*point, First).Median,
                                             NsEstimate(*point, Second).Median)});
  }
  return FindPairCrossovers(orders);
}
