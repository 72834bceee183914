// SPDX-License-Identifier: MIT
#include "BenchmarkComparison.h"

#include <algorithm>
#include <exception>

#include "BenchmarkSuite.h"
#include "HeadlessWindow.h"
#include "RoutineSlot.h"
#include "SpreadRule.h"

namespace {

// The reference's name, as the tool's list shows the routine's symbol.
const std::string ReferenceName = "CompareMem";

BenchmarkScores Benchmark(BenchmarkSuite& suite, CompareMemFunction routine) {
  // The suite calls candidates through the selection slot.
  const RoutineSlot slot(routine);
  // The slot lives to the end of the function, so all three suite runs below call this routine and
  // not another candidate.
  BenchmarkScores scores;
  scores.Small = suite.BenchmarkSmall();
  scores.Medium = suite.BenchmarkMedium();
  scores.Large = suite.BenchmarkLarge();
  // Widening the first score makes the whole sum 64-bit. Three scores of 1000000000 come to
  // 3000000000, which an int32_t cannot hold.
  scores.Total = int64_t{scores.Small} + scores.Medium + scores.Large;
  return scores;
}

}  // namespace

BenchmarkComparison BenchmarkAgainstReference(CompareMemFunction Routine, const std::string& Name,
                                              int Rounds, const BenchmarkProgress& Progress) {
  BenchmarkComparison comparison;
  // Declared outside the try block because the handler needs it to say whose benchmark was running
  // when the exception came.
  std::string running = Name;
  try {
    HeadlessWindow window;
    BenchmarkSuite suite(window);
    for (int round = 1; round <= Rounds; ++round) {
      running = Name;
      Progress(Name, round, Rounds);
      comparison.Routine.push_back(Benchmark(suite, Routine));
      running = ReferenceName;
      Progress(ReferenceName, round, Rounds);
      // A round is added only once its benchmark has returned. If the reference fails in round 2,
      // Routine holds two entries and Reference one.
      comparison.Reference.push_back(Benchmark(suite, CompareMem));
    }
  } catch (const std::exception& error) {
    comparison.Fault = running + ": " + error.what();
  }
  return comparison;
}

RoundsSummary Summarise(const std::vector<BenchmarkScores>& Rounds) {
  RoundsSummary summary;
  // An empty list has no element for the iterators below to point at, so it gives zero scores and
  // no Spread.
  if (Rounds.empty()) return summary;
  const auto byTotal = [](const BenchmarkScores& a, const BenchmarkScores& b) {
    return a.Total < b.Total;
  };
  // Totals of 900, 850 and 1000 give Best the scores of the second round and WorstTotal 1000.
  const auto [best, worst] = std::minmax_element(Rounds.begin(), Rounds.end(), byTotal);
  summary.Best = *best;
  summary.WorstTotal = worst->Total;
  if (Rounds.size() > 1)
    summary.Spread = Spread(static_cast<double>(best->Total), static_cast<double>(worst->Total));
  return summary;
}

std::optional<double> TotalRatio(const BenchmarkComparison& Comparison) {
  if (Comparison.Routine.empty() || Comparison.Reference.empty()) return std::nullopt;
  const int64_t reference = Summarise(Comparison.Reference).Best.Total;
  if (reference == 0) return std::nullopt;
  // Best totals of 1200 for the routine and 1000 for the reference give 1.2; below 1 the routine
  // is the faster.
  return static_cast<double>(Summarise(Comparison.Routine).Best.Total) /
         static_cast<double>(reference);
}
