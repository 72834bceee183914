// SPDX-License-Identifier: MIT
#include "SpoiledPoints.h"

#include <algorithm>

#include "MedianInterval.h"
#include "QuietRounds.h"

// Sorts out rounds and whole points that a slowed host distorted. FindQuietRoundsOf comes first,
// because QuietValues and JudgePoint read the marks and the count it stores. JudgePoints then
// derives the typical harness time from all points, judges each by it, and finally compares
// neighbouring lengths.
void FindQuietRoundsOf(PointFigures& Point) {
  const RoundQuietness quietness = FindQuietRounds(Point.Ns);
  Point.Quiet = quietness.Quiet;
  Point.QuietCount = quietness.QuietCount;
}

std::vector<double> QuietValues(const PointFigures& Point, size_t Entry) {
  const std::vector<double>& all = Point.Ns[Entry];
  // Differing sizes mean the rounds have not been marked yet, so all of them count.
  if (Point.Quiet.size() != all.size()) return all;
  std::vector<double> quiet;
  for (size_t round = 0; round < all.size(); ++round)
    if (Point.Quiet[round]) quiet.push_back(all[round]);
  // With no quiet round every value is returned, so a median still has something to rest on.
  return quiet.empty() ? all : quiet;
}

int QuietRoundCount(const PointFigures& Point) {
  if (Point.Ns.empty()) return 0;
  return Point.Quiet.size() == Point.Ns.front().size() ? Point.QuietCount : static_cast<int>(Point.Ns.front().size());
}

double TypicalHarnessNs(const std::vector<PointFigures>& Points) {
  std::vector<double> medians;
  for (const PointFigures& point : Points)
    if (!point.Ns.empty() && !point.Ns.back().empty())
      medians.push_back(EstimateMedian(QuietValues(point, point.Ns.size() - 1)).Median);
  return medians.empty() ? 0 : EstimateMedian(medians).Median;
}

// With a typical 2.0 ns, an empty routine at 2.6 ns gives a slowdown of 1.3, above 1.25, so the
// point is spoiled. Of 15 rounds 8 must be quiet, as 7 is below 7.5. Without a typical time the
// slowdown stays 1 and only the rounds decide.
void JudgePoint(PointFigures& Point, double TypicalHarness) {
  const size_t rounds = Point.Ns.empty() ? 0 : Point.Ns.front().size();
  Point.Slowdown = 1;
  if (TypicalHarness > 0 && !Point.Ns.empty() && rounds > 0)
    Point.Slowdown = EstimateMedian(QuietValues(Point, Point.Ns.size() - 1)).Median / TypicalHarness;
  Point.Spoiled = Point.Slowdown > 1 + SpoiledPointMargin ||
                  static_cast<double>(Point.QuietCount) < QuietShareNeeded * static_cast<double>(rounds);
}

namespace {

bool SameCase(const PointFigures& A, const PointFigures& B) { return A.Offsets == B.Offsets && A.Place == B.Place; }

double MedianNs(const PointFigures& Point, size_t Entry) { return EstimateMedian(QuietValues(Point, Entry)).Median; }

}  // namespace

void JudgePoints(const std::vector<PointFigures*>& Points) {
  std::vector<PointFigures> copies;
  for (const PointFigures* point : Points) copies.push_back(*point);
  const double typical = TypicalHarnessNs(copies);
  for (PointFigures* point : Points) {
    JudgePoint(*point, typical);
    // Points may be judged more than once, so earlier spikes are dropped before new ones are
    // added.
    point->Spiked.clear();
  }
  for (size_t n = 0; n < Points.size(); ++n) {
    PointFigures& point = *Points[n];
    // Only a neighbour of the same case counts; at a case's first or last length one is enough.
    const PointFigures* before = n > 0 && SameCase(*Points[n - 1], point) ? Points[n - 1] : nullptr;
    const PointFigures* after = n + 1 < Points.size() && SameCase(*Points[n + 1], point) ? Points[n + 1] : nullptr;
    if (before == nullptr && after == nullptr) continue;
    // The empty routine, last, is the whole point's measure, judged above.
    for (size_t entry = 0; entry + 1 < point.Ns.size(); ++entry) {
      double neighbours = 0;
      for (const PointFigures* other : {before, after})
        if (other != nullptr) neighbours = std::max(neighbours, MedianNs(*other, entry));
      // The slower neighbour sets the limit: with 10 and 12 ns beside it, a routine spikes above
      // 18 ns.
      if (neighbours > 0 && MedianNs(point, entry) > SpikeFactor * neighbours) point.Spiked.push_back(entry);
    }
    if (!point.Spiked.empty()) point.Spoiled = true;
  }
}
