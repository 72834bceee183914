// SPDX-License-Identifier: MIT
#include "SweepFigures.h"

#include <stdexcept>

#include "RankFigures.h"
#include "RankPrecision.h"
#include "SweepUnit.h"

// Turns a sweep's rounds into figures per algorithm. It picks the rounds to use, takes the median
// total of each of an algorithm's positions, and finds the lowest. A second pass then sets each
// position's totals against those of the fastest, round by round, which is why the totals are kept
// until the fastest is known.
SweepFigures MakeSweepFigures(const SweptRoutines& Swept, const RankMeasurements& All, bool EveryRound) {
  if (All.Rounds() < 1) throw std::invalid_argument("figures need at least one complete round");
  SweepFigures figures;
  const RankMeasurements quiet = QuietPart(All, figures.Quietness);
  const RankMeasurements& used = EveryRound ? All : quiet;
  // The quiet part is worked out in either case; here its marks are overwritten so that the result
  // describes the rounds really used.
  if (EveryRound) {
    figures.Quietness.Quiet.assign(figures.Quietness.Quiet.size(), true);
    figures.Quietness.QuietCount = All.Rounds();
  }
  figures.RoundsUsed = used.Rounds();
  constexpr double margin = 1 + PlacementMarginPercent / 100;
  for (size_t a = 0; a < Swept.Algorithms.size(); ++a) {
    AlgorithmSweep sweep;
    sweep.Algorithm = Swept.Algorithms[a];
    sweep.Loops = LoopSpans(Swept.List[SweptRoutines::IndexOf(a, 0)].Address);
    std::vector<std::vector<double>> totals;
    size_t fastest = 0;
    for (int n = 0; n < SweepPositionCount; ++n) {
      // For the second algorithm at position 20, IndexOf gives 1 + 16 + 5 = 22.
      totals.push_back(TotalsPerRound(used, SweptRoutines::IndexOf(a, 4 * n)));
      SweepPosition position;
      position.Position = 4 * n;
      position.Total = EstimateMedian(totals.back());
      // The comparison is strict, so of equal medians the lowest position stays the fastest.
      if (sweep.Positions.empty() || position.Total.Median < sweep.Positions[fastest].Total.Median)
        fastest = static_cast<size_t>(n);
      sweep.Positions.push_back(position);
    }
    sweep.Positions[fastest].Fastest = true;
    for (size_t n = 0; n < sweep.Positions.size(); ++n) {
      SweepPosition& position = sweep.Positions[n];
      position.RatioToFastest = PairRatio(totals[n], totals[fastest]);
      const MedianEstimate& ratio = position.RatioToFastest.Ratio;
      // No call from fewer rounds than a ranking's verdict needs.
      position.Slower = !position.Fastest && figures.RoundsUsed >= MinimumVerdictRounds && ratio.Reached() &&
                        ratio.Low > margin;
    }
    figures.Algorithms.push_back(sweep);
  }
  return figures;
}
