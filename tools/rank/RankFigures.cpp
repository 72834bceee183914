// SPDX-License-Identifier: MIT
#include "RankFigures.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <stdexcept>

#include "PlacementWording.h"
#include "SliceBytes.h"
#include "SpreadRule.h"

namespace {

// Turns the timings of a run's rounds into medians per routine, a ranking with rank ranges, and
// verdicts on whether the placement of copies matters. MakeFigures drives it: QuietPart picks the
// rounds, FiguresOf reduces them to figures and per-round totals, and PairRatio compares routines
// on those totals. The totals of the routines must therefore exist before ratios, ranks or
// verdicts are made, and their entries must stay in the same round order. PrecisionSoFar repeats
// just the steps that the precision of the ratios needs.
std::string Percent(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f %%", value);
  return text;
}

// A round's value for a workload is the mean of its visits, each on a slice
// of its own: it goes with the mean of a quantity of those slices (their
// calls, share, bytes), the visits taken together as one slice.
template <class Quantity>
double MeanOverVisits(const RankMeasurements& Data, size_t Round, size_t Kind, Quantity Of) {
  // The list must hold at least one slice, since the sum is divided by its length. Visits to
  // slices of 100 and 300 calls give 200.
  const std::vector<int>& slices = Data.RoundSlices[Round][Kind];
  double sum = 0;
  for (int slice : slices) sum += Of(static_cast<size_t>(slice));
  return sum / static_cast<double>(slices.size());
}

// Divides a round's mean time by its mean calls, which weights visits by their calls: 4000 ns over
// slices of 100 and 300 calls is 4000 / 200 = 20 ns per call.
std::vector<double> PerCall(const std::vector<double>& Values, const RankMeasurements& Data, size_t Kind) {
  std::vector<double> perCall;
  perCall.reserve(Values.size());
  for (size_t round = 0; round < Values.size(); ++round) {
    const double calls = MeanOverVisits(Data, round, Kind, [&](size_t slice) {
      return static_cast<double>(Data.Slices[Kind][slice].Calls());
    });
    perCall.push_back(Values[round] / calls);
  }
  return perCall;
}

// The bytes of each slice a round timed, [workload][slice]; -1 for a slice
// no round timed.
using SliceByteTable = std::array<std::vector<int64_t>, WorkloadKindCount>;

// Works out the bytes once per slice, ahead of the loop over routines, so that the routines share
// one table however often a slice was visited.
SliceByteTable BytesOfTimedSlices(const RankMeasurements& Data) {
  SliceByteTable table;
  for (size_t k = 0; k < WorkloadKindCount; ++k) table[k].assign(Data.Slices[k].size(), -1);
  for (const RoundSliceList& slices : Data.RoundSlices) {
    for (size_t k = 0; k < WorkloadKindCount; ++k) {
      for (int slice : slices[k]) {
        int64_t& bytes = table[k][static_cast<size_t>(slice)];
        // The -1 marks a slice not yet looked at, so a slice of 0 bytes is still computed just
        // once.
        if (bytes < 0) bytes = SliceBytes(Data.Slices[k][static_cast<size_t>(slice)]);
      }
    }
  }
  return table;
}

// Per round: the slice's bytes over Values (Over) or Values over its bytes.
std::vector<double> PerByte(const std::vector<double>& Values, const RankMeasurements& Data, size_t Kind,
                            const SliceByteTable& Bytes, bool Over) {
  std::vector<double> result;
  result.reserve(Values.size());
  for (size_t round = 0; round < Values.size(); ++round) {
    // Bytes must come from the same Data: then every slice looked up here was timed and none still
    // holds -1.
    const double bytes =
        MeanOverVisits(Data, round, Kind, [&](size_t slice) { return static_cast<double>(Bytes[Kind][slice]); });
    // 1000 bytes in 50 ns give 20 bytes per ns with Over; 1000 bytes in 200 cycles give 0.2 cycles
    // per byte without it.
    result.push_back(Over ? bytes / Values[round] : Values[round] / bytes);
  }
  return result;
}

RoutineFigures FiguresOf(size_t Routine, const RankMeasurements& Data, const SliceByteTable& Bytes) {
  RoutineFigures figures;
  // Kept round by round, not just as a median, because PairRatio later sets two routines' totals
  // of the same round against each other.
  figures.TotalPerRound = TotalsPerRound(Data, Routine);
  for (size_t k = 0; k < WorkloadKindCount; ++k) {
    const std::vector<double> scores = ScoresPerRound(Data, Routine, static_cast<WorkloadKind>(k));
    const std::vector<double>& times = Data.Nanoseconds[Routine][k];
    WorkloadFigures& workload = figures.Workloads[k];
    workload.Score = EstimateMedian(scores);
    workload.NsPerCall = EstimateMedian(PerCall(times, Data, k));
    workload.BytesPerNs = EstimateMedian(PerByte(times, Data, k, Bytes, true));
    // An empty Cycles table means no counters, and the optional figures stay unset. Instructions
    // is indexed under the same test, so both tables must be filled together.
    if (!Data.Cycles.empty()) {
      workload.CyclesPerCall = EstimateMedian(PerCall(Data.Cycles[Routine][k], Data, k));
      workload.InstructionsPerCall = EstimateMedian(PerCall(Data.Instructions[Routine][k], Data, k));
      workload.CyclesPerByte = EstimateMedian(PerByte(Data.Cycles[Routine][k], Data, k, Bytes, false));
    }
  }
  // The median of the sums, which is not the sum of the medians: two workloads scoring 1, 2, 9 and
  // 9, 2, 1 have medians of 2 each, but totals of 10, 4, 10 with median 10.
  figures.Total = EstimateMedian(figures.TotalPerRound);
  return figures;
}

// The algorithm of a placed copy ("CompareMem_TRV_SSE2_11" of "..._11_c"),
// or "" for a name without a copy letter.
std::string AlgorithmOf(const std::string& Name) {
  const QString name = QString::fromStdString(Name);
  // The length is tested first, which keeps the index in range and leaves at least one character
  // for the algorithm: "_c" is refused, "Move_c" gives "Move".
  if (name.size() < 3 || name[name.size() - 2] != u'_' || !IsCopyLetter(name.back())) return {};
  return Name.substr(0, Name.size() - 2);
}

// Slower and Faster are indices into the routine list, not into the list of copies.
struct CopyPair {
  size_t Slower;
  size_t Faster;
  PairedRatio Ratio;  // Slower over Faster, at least 1 in the median
};

// As a ratio: 1.5 percent becomes 1.015.
constexpr double Margin = 1 + PlacementMarginPercent / 100;

// Bonferroni: each pair at 1 - 5 %/pairs, so that all of them together hold
// at 95 %; four copies make six pairs.
double FamilyConfidence(size_t Copies) {
  // Needs at least two copies; with fewer there is no pair to divide by. Six pairs at a default of
  // 95 % give 1 - 0.05 / 6, about 0.9917 for each pair.
  const size_t pairCount = Copies * (Copies - 1) / 2;
  return 1.0 - (1.0 - DefaultConfidence) / static_cast<double>(pairCount);
}

// The fewest rounds whose interval reaches the family's confidence.
int MinimumFamilyRounds(size_t Copies) {
  // Counts up from one round, so the first number whose coverage suffices is the smallest.
  int rounds = 1;
  while (MedianIntervalRanks(rounds, FamilyConfidence(Copies)).Coverage < FamilyConfidence(Copies)) ++rounds;
  return rounds;
}

// Surely slower by more than the margin.
bool Beyond(const CopyPair& Pair) { return Pair.Ratio.Ratio.Reached() && Pair.Ratio.Ratio.Low > Margin; }

// Compares every two copies at the family's confidence, sets the flags from those intervals, then
// picks the pair to report and builds the order text. Copies holds indices into Routines and
// Figures and must have at least two entries.
PlacementVerdict VerdictOf(const std::string& Algorithm, const std::vector<size_t>& Copies,
                           const std::vector<RankedRoutine>& Routines, const std::vector<RoutineFigures>& Figures,
                           int Rounds) {
  PlacementVerdict verdict;
  verdict.Algorithm = Algorithm;
  for (size_t copy : Copies) verdict.Copies.push_back(Routines[copy].Name);
  const double confidence = FamilyConfidence(Copies.size());
  std::vector<CopyPair> pairs;
  for (size_t a = 0; a < Copies.size(); ++a) {
    for (size_t b = a + 1; b < Copies.size(); ++b) {
      CopyPair pair{Copies[a], Copies[b],
                    PairRatio(Figures[Copies[a]].TotalPerRound, Figures[Copies[b]].TotalPerRound, confidence)};
      // Puts the slower copy on top, so that later tests need to look at one side of 1 only. The
      // ratio is paired afresh with the roles exchanged, which also gives the interval for that
      // direction.
      if (pair.Ratio.Ratio.Median < 1.0)
        pair = {Copies[b], Copies[a], PairRatio(Figures[Copies[b]].TotalPerRound, Figures[Copies[a]].TotalPerRound, confidence)};
      const MedianEstimate& ratio = pair.Ratio.Ratio;
      // Takes the interval's farther end from 1 on either side: 0.99 to 1.02 gives 2 percent, the
      // larger of 2 and 1.
      verdict.WithinPercent = std::max({verdict.WithinPercent, 100.0 * (ratio.High - 1.0), 100.0 * (1.0 - ratio.Low)});
      if (Beyond(pair)) verdict.Matters = true;
      // An interval of 1.004 to 1.020 is told apart from 1 and passes 1.015, so the copies are no
      // longer called indistinguishable, yet it is not Beyond. One of 1.004 to 1.010 leaves the
      // flag alone, as the difference is sure but small.
      if (pair.Ratio.Differ() && ratio.High > Margin) verdict.Indistinguishable = false;
      // One pair short of its confidence withholds the verdict for the whole algorithm.
      if (!ratio.Reached()) verdict.TooFewRounds = true;
      pairs.push_back(pair);
    }
  }
  if (Rounds < MinimumVerdictRounds) verdict.TooFewRounds = true;
  verdict.Rounds = Rounds;
  // Comes after both causes of TooFewRounds are known, and clears both flags so that neither
  // claims a result on its own.
  if (verdict.TooFewRounds) verdict.Matters = verdict.Indistinguishable = false;
  // The pairs that made the verdict, and the largest difference among them.
  const auto madeIt = [&verdict](const CopyPair& pair) {
    if (verdict.TooFewRounds) return true;
    if (verdict.Matters) return Beyond(pair);
    if (!verdict.Indistinguishable) return pair.Ratio.Differ() && pair.Ratio.Ratio.High > Margin;
    return true;
  };
  // Not null after the loop: two copies make at least one pair, and madeIt repeats the very
  // condition by which some pair set the flag in force. Changing one condition without the other
  // would break that.
  const CopyPair* largest = nullptr;
  for (const CopyPair& pair : pairs) {
    if (!madeIt(pair)) continue;
    // With equal medians the earlier pair stays.
    if (largest == nullptr || pair.Ratio.Ratio.Median > largest->Ratio.Ratio.Median) largest = &pair;
  }
  verdict.Slower = Routines[largest->Slower].Name;
  verdict.Faster = Routines[largest->Faster].Name;
  verdict.Ratio = largest->Ratio.Ratio;

  // Fastest first; a copy joins the group before it when it is told apart
  // from none of its members.
  std::vector<size_t> sorted = Copies;
  // Copies with equal medians keep their list order, so the text does not vary between calls.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [&Figures](size_t a, size_t b) { return Figures[a].Total.Median < Figures[b].Total.Median; });
  const auto differ = [&pairs, &verdict](size_t a, size_t b) {
    if (verdict.TooFewRounds) return false;
    // A pair may be stored in either direction, since the slower copy was put first, so both are
    // tried.
    for (const CopyPair& pair : pairs)
      if ((pair.Slower == a && pair.Faster == b) || (pair.Slower == b && pair.Faster == a)) return Beyond(pair);
    return false;
  };
  // Index in sorted of the current group's first member.
  size_t groupStart = 0;
  for (size_t n = 0; n < sorted.size(); ++n) {
    bool joins = n > 0;
    // Checks the whole group, since not being told apart does not carry over: a ~ b and b ~ c may
    // hold while c is beyond the margin from a. Then c opens a new group, "a ~ b < c".
    for (size_t m = groupStart; joins && m < n; ++m) joins = !differ(sorted[m], sorted[n]);
    if (n > 0) verdict.Order += joins ? " ~ " : " < ";
    if (n > 0) verdict.PositionOrder += joins ? " ~ " : " < ";
    if (!joins) groupStart = n;
    verdict.Order += Routines[sorted[n]].Name.back();
    // Both texts get the same separators, so the letters and the positions line up one to one.
    verdict.PositionOrder += std::to_string(PositionInLine(Routines[sorted[n]].Address));
  }
  // Follows the order of Copies, not the sorted one, because Text finds a copy's position by its
  // index there.
  for (size_t copy : Copies) verdict.Positions.push_back(PositionInLine(Routines[copy].Address));
  // The spans are offsets from the entry, so the first copy's loops serve for the others, and the
  // position is added when they are worded.
  verdict.Loops = LoopSpans(Routines[Copies.front()].Address);
  return verdict;
}

}  // namespace

// Share must not be 0. With a share of 0.01, 2,000,000 ns are 0.002 s, or 0.2 s for the whole
// workload, which Scale then turns into the benchmark's units.
double ScaledScore(WorkloadKind Kind, double Share, double Nanoseconds) {
  return ShapeOf(Kind).Scale * Nanoseconds * 1e-9 / Share;
}

double ScaledScore(const WorkloadSlice& Slice, double Nanoseconds) {
  return ScaledScore(Slice.Kind, Slice.Share(), Nanoseconds);
}

std::vector<double> ScoresPerRound(const RankMeasurements& Data, size_t Routine, WorkloadKind Kind) {
  const auto k = static_cast<size_t>(Kind);
  const std::vector<double>& times = Data.Nanoseconds[Routine][k];
  std::vector<double> scores;
  scores.reserve(times.size());
  for (size_t round = 0; round < times.size(); ++round) {
    // The mean share belongs to the round's mean time: slices with shares of 0.01 and 0.03 count
    // as one slice of 0.02.
    const double share = MeanOverVisits(Data, round, k, [&](size_t slice) { return Data.Slices[k][slice].Share(); });
    scores.push_back(ScaledScore(Kind, share, times[round]));
  }
  return scores;
}

std::vector<double> TotalsPerRound(const RankMeasurements& Data, size_t Routine) {
  std::vector<double> totals(static_cast<size_t>(Data.Rounds()), 0.0);
  for (WorkloadKind kind : WorkloadKinds) {
    const std::vector<double> scores = ScoresPerRound(Data, Routine, kind);
    // Sums by round number, so every workload needs a score for each complete round.
    for (size_t round = 0; round < totals.size(); ++round) totals[round] += scores[round];
  }
  return totals;
}

namespace {

std::string RangeText(int Low, int High) {
  if (Low == High) return std::to_string(Low);
  return std::to_string(Low) + "-" + std::to_string(High);
}

// A is faster (-1) or slower (+1) than B by more than Margin, sure at the
// confidence of the ratio; 0 otherwise.
int OrderBeyond(const PairedRatio& Ratio, double MarginRatio) {
  // An interval short of its confidence decides nothing.
  if (!Ratio.Ratio.Reached()) return 0;
  // The lower bound is the reciprocal, 1 / 1.015 or about 0.985, so that swapping the two routines
  // mirrors the answer: a High of 0.98 gives -1, a High of 0.99 gives 0.
  if (Ratio.Ratio.High < 1 / MarginRatio) return -1;
  if (Ratio.Ratio.Low > MarginRatio) return 1;
  return 0;
}

// Ranks from the counts surely faster and slower, the median order kept
// inside the range.
void SetRanks(const std::vector<int>& Ranking, const std::vector<int>& Faster, const std::vector<int>& Slower,
              std::vector<RoutineFigures>& Routines, bool Strict) {
  const int count = static_cast<int>(Ranking.size());
  for (size_t place = 0; place < Ranking.size(); ++place) {
    const auto r = static_cast<size_t>(Ranking[place]);
    const int position = static_cast<int>(place) + 1;
    // Third of five with one routine surely faster and one surely slower ranks 2 to 4. The clamp
    // matters when paired ratios and median totals disagree: a routine placed second with two
    // surely faster would start at 3, and is held at 2.
    const int low = std::min(position, 1 + Faster[r]);
    const int high = std::max(position, count - Slower[r]);
    (Strict ? Routines[r].StrictRankLow : Routines[r].RankLow) = low;
    (Strict ? Routines[r].StrictRankHigh : Routines[r].RankHigh) = high;
  }
}

}  // namespace

std::string RankText(const RoutineFigures& Figures) { return RangeText(Figures.RankLow, Figures.RankHigh); }

std::string StrictRankText(const RoutineFigures& Figures) {
  return RangeText(Figures.StrictRankLow, Figures.StrictRankHigh);
}

// TooFewRounds is tested first, as the other two flags say nothing then. The number of rounds
// needed is the larger of the two minimums, because missing either one withholds the verdict.
std::string PlacementVerdict::Text() const {
  if (TooFewRounds)
    return "too few rounds to tell the copies apart (" + std::to_string(Rounds) + " used, " +
           std::to_string(std::max(MinimumVerdictRounds, MinimumFamilyRounds(Copies.size()))) + " needed)";
  if (Indistinguishable)
    return "copies at " + PositionsText(Positions) + " indistinguishable (within " + Percent(WithinPercent) + ")";
  const auto positionOf = [this](const std::string& Copy) {
    for (size_t n = 0; n < Copies.size() && n < Positions.size(); ++n)
      if (Copies[n] == Copy) return Positions[n];
    // Reached for a name that is not in Copies or has no position; VerdictOf takes Slower and
    // Faster from the same routines as Copies.
    return 0;
  };
  return (Matters ? "placement matters: " : "placement may matter: ") +
         DifferenceText(Slower, positionOf(Slower), Faster, positionOf(Faster), Loops, Ratio) + "; " + PositionOrder;
}

RankMeasurements QuietPart(const RankMeasurements& Data, RoundQuietness& Quietness) {
  // One series per routine and workload, with a value per round. Scores are used instead of raw
  // times because rounds may have timed slices of different shares.
  std::vector<std::vector<double>> cells;
  for (size_t r = 0; r < Data.Nanoseconds.size(); ++r)
    for (WorkloadKind kind : WorkloadKinds) cells.push_back(ScoresPerRound(Data, r, kind));
  // Rounds enough for verdicts are kept, however busy the host was.
  Quietness = FindQuietRounds(cells, MinimumVerdictRounds);
  // Copies everything to keep the slices and the shape of the tables, then empties what is held
  // per round.
  RankMeasurements quiet = Data;
  quiet.RoundSlices.clear();
  quiet.RoundOrders.clear();
  // Clears the innermost lists and leaves the outer ones, so that [r][k] can still be indexed
  // below. Without counters the tables are empty and nothing happens for them.
  for (std::vector<PerWorkload>* table : {&quiet.Nanoseconds, &quiet.Cycles, &quiet.Instructions})
    for (PerWorkload& routine : *table)
      for (std::vector<double>& values : routine) values.clear();
  // Every per-round list takes the same rounds in the same order; leaving one out would set times
  // against the wrong slices.
  for (size_t round = 0; round < Quietness.Quiet.size(); ++round) {
    if (!Quietness.Quiet[round]) continue;
    quiet.RoundSlices.push_back(Data.RoundSlices[round]);
    quiet.RoundOrders.push_back(Data.RoundOrders[round]);
    for (size_t r = 0; r < Data.Nanoseconds.size(); ++r) {
      for (size_t k = 0; k < WorkloadKindCount; ++k) {
        quiet.Nanoseconds[r][k].push_back(Data.Nanoseconds[r][k][round]);
        // Guards the indexing, since the counter tables have no entry for r when nothing was
        // counted.
        if (!Data.Cycles.empty()) {
          quiet.Cycles[r][k].push_back(Data.Cycles[r][k][round]);
          quiet.Instructions[r][k].push_back(Data.Instructions[r][k][round]);
        }
      }
    }
  }
  return quiet;
}

RankFigures MakeFigures(const std::vector<RankedRoutine>& Routines, const RankMeasurements& All, bool EveryRound,
                        double TargetPercent) {
  if (All.Rounds() < 1) throw std::invalid_argument("figures need at least one complete round");
  RankFigures figures;
  // Runs even with EveryRound, because it fills Quietness, whose marks are then overwritten to
  // match the rounds used.
  const RankMeasurements quiet = QuietPart(All, figures.Quietness);
  if (EveryRound) {
    figures.Quietness.Quiet.assign(figures.Quietness.Quiet.size(), true);
    figures.Quietness.QuietCount = All.Rounds();
  }
  const RankMeasurements& used = EveryRound ? All : quiet;
  figures.RoundsUsed = used.Rounds();
  const size_t count = Routines.size();
  const SliceByteTable bytes = BytesOfTimedSlices(used);
  for (size_t r = 0; r < count; ++r) figures.Routines.push_back(FiguresOf(r, used, bytes));
  // Refers into figures.Routines, so it must come after the last push_back, which could move the
  // elements. Routines must not be empty.
  const std::vector<double>& reference = figures.Routines[0].TotalPerRound;
  for (RoutineFigures& routine : figures.Routines) routine.RatioToReference = PairRatio(routine.TotalPerRound, reference);

  for (size_t r = 0; r < count; ++r) figures.Ranking.push_back(static_cast<int>(r));
  // Equal medians keep the routine list's order.
  std::stable_sort(figures.Ranking.begin(), figures.Ranking.end(), [&figures](int a, int b) {
    return figures.Routines[static_cast<size_t>(a)].Total.Median < figures.Routines[static_cast<size_t>(b)].Total.Median;
  });
  figures.TooFewRounds = figures.RoundsUsed < MinimumVerdictRounds;
  // Ranks: one more than the routines surely faster, up to the count less
  // those surely slower; strictly, and by more than the margin.
  std::vector<int> faster(count, 0), slower(count, 0), fasterBeyond(count, 0), slowerBeyond(count, 0);
  constexpr double marginRatio = 1 + RankMarginPercent / 100;
  // With too few rounds the loop does not run, the counts stay 0, and SetRanks gives every routine
  // the range from 1 to count.
  for (size_t a = 0; a < count && !figures.TooFewRounds; ++a) {
    for (size_t b = a + 1; b < count; ++b) {
      // No family confidence is passed here, unlike in VerdictOf, so more routines do not widen
      // the intervals behind the ranks.
      const PairedRatio ratio = PairRatio(figures.Routines[a].TotalPerRound, figures.Routines[b].TotalPerRound);
      // Books one result for both routines. With a = 0, b = 2 and order -1, routine 2 has one more
      // that is faster, routine 0 one more that is slower, and 2 joins the list of those routine 0
      // beats.
      const auto tally = [&](int order, std::vector<int>& fast, std::vector<int>& slow, bool beyond) {
        if (order == 0) return;
        const size_t winner = order < 0 ? a : b;
        const size_t loser = order < 0 ? b : a;
        ++fast[loser];
        ++slow[winner];
        (beyond ? figures.Routines[winner].FasterBeyondMargin : figures.Routines[winner].FasterThan)
            .push_back(static_cast<int>(loser));
      };
      tally(ratio.Order(), faster, slower, false);
      tally(OrderBeyond(ratio, marginRatio), fasterBeyond, slowerBeyond, true);
    }
  }
  for (RoutineFigures& routine : figures.Routines) {
    std::sort(routine.FasterThan.begin(), routine.FasterThan.end());
    std::sort(routine.FasterBeyondMargin.begin(), routine.FasterBeyondMargin.end());
  }
  SetRanks(figures.Ranking, faster, slower, figures.Routines, true);
  SetRanks(figures.Ranking, fasterBeyond, slowerBeyond, figures.Routines, false);

  std::map<std::string, std::vector<size_t>> algorithms;
  // Keeps the algorithms in order of first appearance, which the map, sorted by name, would lose.
  std::vector<std::string> order;
  for (size_t r = 0; r < count; ++r) {
    // A user's routine is left out even where its name ends like a copy's.
    if (Routines[r].User) continue;
    const std::string algorithm = AlgorithmOf(Routines[r].Name);
    if (algorithm.empty()) continue;
    // The lookup creates an empty list the first time, and that emptiness marks the algorithm as
    // new.
    if (algorithms[algorithm].empty()) order.push_back(algorithm);
    algorithms[algorithm].push_back(r);
  }
  for (const std::string& algorithm : order)
    if (algorithms[algorithm].size() >= 2)
      figures.Placement.push_back(VerdictOf(algorithm, algorithms[algorithm], Routines, figures.Routines,
                                            figures.RoundsUsed));

  const MedianEstimate& total = figures.Routines[0].Total;
  // An interval of 9.9 to 10.2 around a median of 10 is 3 percent wide; a median of 0 gives 0
  // instead of a division by zero.
  figures.ReferenceWidthPercent = total.Median > 0 ? 100.0 * (total.High - total.Low) / total.Median : 0;
  std::vector<MedianEstimate> ratios;
  for (const RoutineFigures& routine : figures.Routines) ratios.push_back(routine.RatioToReference.Ratio);
  figures.Precision = AccountPrecision(ratios, figures.RoundsUsed, TargetPercent);
  figures.Unstable = figures.Precision.WidestPercent > RankMarginPercent;
  return figures;
}

PrecisionAccount PrecisionSoFar(const RankMeasurements& Data, double TargetPercent, bool EveryRound) {
  // Lets a run ask before its first complete round; the steps below need a round and a first
  // routine as reference.
  if (Data.Rounds() == 0 || Data.Nanoseconds.empty()) return AccountPrecision({}, 0, TargetPercent);
  RoundQuietness quietness;
  // With EveryRound the search and the copying are skipped; the empty object is never read, as
  // used then refers to Data.
  const RankMeasurements quiet = EveryRound ? RankMeasurements{} : QuietPart(Data, quietness);
  const RankMeasurements& used = EveryRound ? Data : quiet;
  const std::vector<double> reference = TotalsPerRound(used, 0);
  std::vector<MedianEstimate> ratios;
  for (size_t r = 0; r < used.Nanoseconds.size(); ++r)
    ratios.push_back(PairRatio(TotalsPerRound(used, r), reference).Ratio);
  return AccountPrecision(ratios, used.Rounds(), TargetPercent);
}
