// SPDX-License-Identifier: MIT
#include <QJsonArray>
#include <cstdio>

#include "JsonFields.h"
#include "ProfileReport.h"
#include "ProfileStatistics.h"
#include "SpoiledPoints.h"

namespace {

// Entry counts the way MeasureProfile lines up its entries: the routines from 0 in the order of
// Routines, then the empty routine at Routines.size(). Name comes from the caller, since the empty
// routine is not in Routines. The calls go in as a double because a batch may hold up to 2^32 of
// them, too many for a 32-bit int; a double is exact for whole numbers up to 2^53.
QJsonObject Figures(const PointFigures& Point, size_t Entry, const std::string& Name) {
  const MedianEstimate ns = NsEstimate(Point, Entry);
  QJsonObject figures{{"routine", JsonText(Name)},
                      {"callsPerBatch", double(Point.Calls[Entry])},
                      {"medianNs", ns.Median},
                      {"lowNs", ns.Low},
                      {"highNs", ns.High},
                      {"coverage", ns.Coverage},
                      {"wrong", bool(Point.Wrong[Entry])},
                      {"ns", JsonNumbers(Point.Ns[Entry])}};
  // Without hardware counters MeasureProfile leaves Cycles with no entries at all, so
  // Cycles[Entry] may be read only behind this test. Both cycle keys are then absent from the
  // object, not null.
  if (!Point.Cycles.empty()) {
    // Only the median is written for cycles, without its interval; the raw per-call values below
    // let a reader work one out.
    figures["medianCycles"] = EstimateMedian(Point.Cycles[Entry]).Median;
    figures["cycles"] = JsonNumbers(Point.Cycles[Entry]);
  }
  return figures;
}

// The parameter Context hides the function's own name in here, so every Context in the body is the
// argument.
QJsonObject Context(const ProfileContext& Context, const ProfileMeasurement& Measurement) {
  const HarnessCost cost = HarnessCostOf(Measurement);
  // "complete" and "interrupted" are independent. With 60 of 100 points measured, "complete" is
  // false even when only the time limit ended the run. An interrupt in a later visit can leave all
  // 100 points present, so both are true and some points merely have fewer rounds. An empty
  // processor list is written as a list of the one processor, so "processors" has an entry either
  // way.
  QJsonObject context{
      {"started", JsonText(Context.Started)},
      {"seconds", Measurement.Seconds},
      {"processor", Context.Processor},
      {"processors", ProcessorsJson(Context.Processors.empty() ? std::vector<int>{Context.Processor} : Context.Processors)},
      {"loadBefore", LoadJson(Context.LoadBefore)},
      {"loadAfter", LoadJson(Context.LoadAfter)},
      {"addressLayout", Context.FixedLayout ? "fixed" : "random"},
      {"lastLevelCache",
       QJsonObject{{"bytes", double(Context.Cache.Bytes)}, {"level", Context.Cache.Level}, {"source", JsonText(Context.Cache.Source)}}},
      {"bufferBytes", double(Context.BufferBytes)},
      {"cold", Context.Cold},
      {"seed", JsonText(std::to_string(Context.Seed))},  // a string: JSON numbers lose 64-bit seeds
      {"rounds", Context.Rounds},
      {"visits", Context.Visits},
      {"timeLimitSeconds", double(Context.TimeLimitSeconds)},
      {"pointCount", Measurement.PointCount},
      {"pointsMeasured", int(Measurement.Points.size())},
      {"complete", int(Measurement.Points.size()) == Measurement.PointCount},
      {"interrupted", Measurement.Interrupted},
      {"hardwareCounters", Measurement.CountersUsed ? QStringLiteral("cycles") : JsonText(Measurement.CounterReason)},
      {"tieMargin", TieMargin},
      {"tieMarginOn", "totals"},
      {"tieFloorNs", TieFloorNs},
      {"spoiledPointMargin", SpoiledPointMargin},
      {"remeasured", Measurement.Remeasured},
      {"harnessCostNs", QJsonObject{{"median", cost.Median}, {"lowest", cost.Lowest}, {"highest", cost.Highest}}},
      {"confidence", DefaultConfidence}};
  // An empty optional becomes JSON null and the key stays, so a reader can tell "not known" from a
  // real value such as 0 stolen seconds.
  context["frequencyPolicy"] = Context.FrequencyPolicy ? QJsonValue(JsonText(*Context.FrequencyPolicy)) : QJsonValue();
  context["stolenSeconds"] = Context.StolenSeconds ? QJsonValue(*Context.StolenSeconds) : QJsonValue();
  return context;
}

}  // namespace

// Routines must be the list MeasureProfile was given, in the same order: the points and crossovers
// refer to routines by index alone, and another order would put figures under the wrong names
// without any error.
std::string ProfileJson(const ProfileContext& Context, const std::vector<ProfileRoutine>& Routines,
                        const ProfileGrid& Grid, const ProfileMeasurement& Measurement) {
  QJsonArray routines;
  for (const ProfileRoutine& routine : Routines) {
    // 32 bytes are ample: "0x", at most 16 digits for a 64-bit address and the closing null make
    // 19. The address is written as text because a JSON number read as a double loses digits above
    // 2^53.
    char address[32];
    std::snprintf(address, sizeof address, "0x%llX",
                  static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(routine.Address)));
    routines.append(QJsonObject{{"name", JsonText(routine.Name)}, {"address", address}});
  }
  // The grid as it was asked for, including lengths whose points were not reached before the run
  // ended.
  QJsonArray lengths, offsets, places;
  for (const int32_t length : Grid.Lengths) lengths.append(length);
  for (const BlockOffsets& offset : Grid.Offsets) offsets.append(JsonText(OffsetsName(offset)));
  for (const DifferencePlace place : Grid.Differences) places.append(JsonText(DifferenceName(place)));

  QJsonArray points;
  // Points never reached have no element here, so a reader must find a point by its length,
  // offsets and difference, not by counting through the grid.
  for (const PointFigures& point : Measurement.Points) {
    QJsonArray figures;
    for (size_t n = 0; n < Routines.size(); ++n) figures.append(Figures(point, n, Routines[n].Name));
    QJsonArray quiet;
    for (const bool round : point.Quiet) quiet.append(round);
    QJsonArray spiked;
    // Spiked holds indices into Routines, each of which must be below Routines.size() to have a
    // name here.
    for (const size_t entry : point.Spiked) spiked.append(JsonText(Routines[entry].Name));
    // The empty routine's figures go under "harness", so "figures" has exactly one element per
    // named routine. "measured" is 2 for a point that was measured again, whichever of its two
    // measurements was kept.
    points.append(QJsonObject{{"length", point.Length},
                              {"quiet", quiet},
                              {"spoiled", point.Spoiled},
                              {"spiked", spiked},
                              {"slowdown", point.Slowdown},
                              {"quietRounds", QuietRoundCount(point)},
                              {"measured", point.Measured},
                              {"offsets", JsonText(OffsetsName(point.Offsets))},
                              {"difference", JsonText(DifferenceName(point.Place))},
                              {"figures", figures},
                              {"harness", Figures(point, Routines.size(), EmptyRoutineName)}});
  }
  QJsonArray crossovers;
  for (const ProfileCase& item : CasesOf(Measurement)) {
    QJsonArray ranges;
    for (const CrossoverRange& range : CaseCrossovers(item)) {
      // Turns routine indices into names, keeping their order; no indices give an empty array.
      const auto names = [&](const std::vector<int>& Indices) {
        QJsonArray array;
        for (const int n : Indices) array.append(JsonText(Routines[size_t(n)].Name));
        return array;
      };
      QJsonArray interruptions;
      for (const CrossoverRange::Interruption& interruption : range.Interruptions)
        interruptions.append(QJsonObject{{"length", interruption.Length}, {"fastest", names(interruption.Fastest)}});
      ranges.append(QJsonObject{{"from", range.From},
                                {"to", range.To},
                                {"fastest", names(range.Fastest)},
                                {"tiedAtTimes", names(range.TiedAtTimes)},
                                {"interruptions", interruptions},
                                {"leadLow", range.LeadLow},
                                {"leadHigh", range.LeadHigh}});
    }
    crossovers.append(QJsonObject{{"offsets", JsonText(OffsetsName(item.Offsets))},
                                  {"difference", JsonText(DifferenceName(item.Place))},
                                  {"ranges", ranges}});
  }
  QJsonArray pairs;
  for (const ProfileCase& item : CasesOf(Measurement)) {
    // Starting second at first + 1 takes each pair once and never a routine with itself: three
    // routines give 0-1, 0-2 and 1-2, a single routine none.
    for (size_t first = 0; first < Routines.size(); ++first) {
      for (size_t second = first + 1; second < Routines.size(); ++second) {
        QJsonArray changes;
        // The sign of Ahead picks the name: below 0 the first routine of the pair, otherwise the
        // second.
        for (const PairCrossover& crossover : CasePairCrossovers(item, first, second))
          changes.append(QJsonObject{{"lastBefore", crossover.LastBefore},
                                     {"from", crossover.From},
                                     {"ahead", JsonText(Routines[crossover.Ahead < 0 ? first : second].Name)}});
        // Appended even when changes is empty, so a pair that never changes places is still
        // listed.
        pairs.append(QJsonObject{{"offsets", JsonText(OffsetsName(item.Offsets))},
                                 {"difference", JsonText(DifferenceName(item.Place))},
                                 {"first", JsonText(Routines[first].Name)},
                                 {"second", JsonText(Routines[second].Name)},
                                 {"crossovers", changes}});
      }
    }
  }
  // The :: is needed because the parameter Context hides the function of that name. QJsonObject
  // keeps its keys sorted, so the order in this list carries no meaning.
  const QJsonObject profile{{"program", "tessarine-profile"},
                            {"format_version", ProfileFormatVersion},
                            {"system", Context.System},
                            {"context", ::Context(Context, Measurement)},
                            {"routines", routines},
                            {"grid", QJsonObject{{"lengths", lengths}, {"offsets", offsets}, {"differences", places}}},
                            {"points", points},
                            {"crossovers", crossovers},
                            {"pairCrossovers", pairs}};
  return IndentedJson(profile);
}
