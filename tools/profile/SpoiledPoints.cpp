#include "SpoiledPoints.h"

#include "MedianInterval.h"
#include "QuietRounds.h"

void FindQuietRoundsOf(PointFigures& Point) {
  const RoundQuietness quietness = FindQuietRounds(Point.Ns);
  Point.Quiet = quietness.Quiet;
  Point.QuietCount = quietness.QuietCount;
}

std::vector<double> QuietValues(const PointFigures& Point, size_t Entry) {
  const std::vector<double>& all = Point.Ns[Entry];
  if (Point.Quiet.size() != all.size()) return all;
  std::vector<double> quiet;
  for (size_t round = 0; round < all.size(); ++round)
    if (Point.Quiet[round]) quiet.push_back(all[round]);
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

void JudgePoint(PointFigures& Point, double TypicalHarness) {
  const size_t rounds = Point.Ns.empty() ? 0 : Point.Ns.front().size();
  Point.Slowdown = 1;
  if (TypicalHarness > 0 && !Point.Ns.empty() && rounds > 0)
    Point.Slowdown = EstimateMedian(QuietValues(Point, Point.Ns.size() - 1)).Median / TypicalHarness;
  Point.Spoiled = Point.Slowdown > 1 + SpoiledPointMargin ||
                  static_cast<double>(Point.QuietCount) < QuietShareNeeded * static_cast<double>(rounds);
}
