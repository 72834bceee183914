// SPDX-License-Identifier: MIT
#include "RankJson.h"

#include <QJsonArray>
#include <QString>

#include "CandidateRegistry.h"
#include "JsonFields.h"
#include "LoopJson.h"
#include "RankReport.h"

namespace {

// Builds the JSON report of a finished ranking; it measures nothing and reads its input through
// const references. RankReportJson renders what RankReportObject assembles: the head from
// RankRunJson, joined with the settings, conditions, routines, placement verdicts and raw times.
// Routines travel as indices into Result.Routines and become names when written, so the index
// lists and the routine list must come from the same result. Per-workload data is indexed by the
// WorkloadKind cast to size_t and keyed in the JSON by ShapeOf(kind).Name.
QJsonArray NamesJson(const std::vector<RankedRoutine>& Routines, const std::vector<int>& Indices) {
  QJsonArray names;
  // operator[] does not check the index, so one from another result is undefined behaviour, not an
  // error. An empty list still gives an empty array, so the key is there either way.
  for (int index : Indices) names.append(JsonText(Routines[static_cast<size_t>(index)].Name));
  return names;
}

// Index and Figures must describe the same routine: Index picks the name, the address and the
// entry of All.Precision.ReachPercent, Figures the rest. RankReportObject keeps them together by
// taking both from one entry of the ranking.
QJsonObject RoutineJson(const std::vector<RankedRoutine>& Routines, size_t Index, const RoutineFigures& Figures,
                        const RankFigures& All) {
  const RankedRoutine& Routine = Routines[Index];
  QJsonObject workloads;
  for (WorkloadKind kind : WorkloadKinds) {
    const WorkloadFigures& workload = Figures.Workloads[static_cast<size_t>(kind)];
    QJsonObject object{{"score", EstimateJson(workload.Score)}, {"nsPerCall", EstimateJson(workload.NsPerCall)}};
    // The counter figures are optional. A missing one leaves its key out instead of writing 0 or
    // null, so a reader has to test for the key.
    if (workload.CyclesPerCall) object["cyclesPerCall"] = EstimateJson(*workload.CyclesPerCall);
    if (workload.InstructionsPerCall) object["instructionsPerCall"] = EstimateJson(*workload.InstructionsPerCall);
    object["bytesPerNs"] = EstimateJson(workload.BytesPerNs);
    if (workload.CyclesPerByte) object["cyclesPerByte"] = EstimateJson(*workload.CyclesPerByte);
    workloads[ShapeOf(kind).Name] = object;
  }
  // Ranks and strict ranks go out side by side, as text and as low and high numbers.
  // differsFromReference is held at false while TooFewRounds is set, whatever the ratio's interval
  // says, but the ratio itself is still written.
  return {{"name", JsonText(Routine.Name)},
          {"user", Routine.User},
          {"alignmentDigit", QString(AlignmentDigitOf(reinterpret_cast<CompareMemFunction>(const_cast<void*>(Routine.Address))))},
          {"rank", JsonText(RankText(Figures))},
          {"rankLow", Figures.RankLow},
          {"rankHigh", Figures.RankHigh},
          {"strictRank", JsonText(StrictRankText(Figures))},
          {"strictRankLow", Figures.StrictRankLow},
          {"strictRankHigh", Figures.StrictRankHigh},
          {"total", EstimateJson(Figures.Total)},
          {"workloads", workloads},
          {"ratioToReference", EstimateJson(Figures.RatioToReference.Ratio)},
          {"ratioReachPercent", All.Precision.ReachPercent[Index]},
          {"differsFromReference", !All.TooFewRounds && Figures.RatioToReference.Differ()},
          {"fasterThan", NamesJson(Routines, Figures.FasterThan)},
          {"fasterBeyondMargin", NamesJson(Routines, Figures.FasterBeyondMargin)},
          {"totalPerRound", JsonNumbers(Figures.TotalPerRound)}};
}

}  // namespace

QJsonObject SlicesJson(const std::array<std::vector<WorkloadSlice>, WorkloadKindCount>& Slices) {
  QJsonObject slices;
  for (WorkloadKind kind : WorkloadKinds) {
    const std::vector<WorkloadSlice>& cut = Slices[static_cast<size_t>(kind)];
    QJsonArray all;
    // State and the call count go in as doubles, which hold whole numbers exactly up to 2^53. The
    // array keeps the order of the cut.
    for (const WorkloadSlice& slice : cut)
      all.append(QJsonObject{{"firstStep", slice.First}, {"steps", slice.Steps},
                             {"state", static_cast<double>(slice.State)}, {"calls", static_cast<double>(slice.Calls())}});
    const WorkloadShape& shape = ShapeOf(kind);
    slices[shape.Name] = QJsonObject{{"scale", shape.Scale}, {"steps", shape.Steps}, {"slices", all}};
  }
  return slices;
}

namespace {

// Combines the recorded conditions with two values from the figures, the reference's width and the
// unstable flag. Without a frequency policy the key stays and holds null, unlike the stolen
// figures below, whose keys disappear.
QJsonObject ConditionsJson(const RankResult& Result) {
  const RunConditions& conditions = Result.Conditions;
  QJsonObject object{{"processor", conditions.Processor},
                     {"processors", ProcessorsJson(conditions.Processors)},
                     {"description", JsonText(conditions.Description)},
                     {"frequencyPolicy", conditions.FrequencyPolicy ? QJsonValue(JsonText(*conditions.FrequencyPolicy)) : QJsonValue()},
                     {"loadBefore", LoadJson(conditions.Before.Load)},
                     {"loadAfter", LoadJson(conditions.After.Load)},
                     {"addressLayout", conditions.FixedLayout ? "fixed" : "random"},
                     {"referenceWidthPercent", Result.Figures.ReferenceWidthPercent},
                     {"unstable", Result.Figures.Unstable}};
  // The test is for a value being there, not for its size: a measured 0 is written, and only a
  // missing figure drops the key.
  if (const auto stolen = conditions.StolenSeconds()) object["stolenSeconds"] = *stolen;
  if (const auto share = conditions.StolenPercent()) object["stolenPercent"] = *share;
  // Empty Cycles marks a run without counters. RawJson makes the same test, so "supported" here
  // goes with cycles and instructions there; otherwise this string carries the reason.
  object["hardwareCounters"] =
      Result.Data.Cycles.empty() ? QJsonValue(JsonText(Result.Data.CountersProblem)) : QJsonValue("supported");
  return object;
}

QJsonObject VisitsJson(const std::array<int, WorkloadKindCount>& Visits) {
  QJsonObject visits;
  for (WorkloadKind kind : WorkloadKinds) visits[ShapeOf(kind).Name] = Visits[static_cast<size_t>(kind)];
  return visits;
}

// The two lists have different leading indices: "rounds" has an entry per round, "sliceTimes" one
// per routine, in the order of Result.Routines and not of the ranking. Rounds left out of the
// figures are written too, and "quiet" tells how each was judged.
QJsonObject RawJson(const RankResult& Result) {
  const RankMeasurements& data = Result.Data;
  QJsonArray rounds;
  for (int round = 0; round < data.Rounds(); ++round) {
    // "slices": the first visit's, as files before visits of their own had
    // it; "visitSlices": every visit's.
    QJsonObject slices;
    QJsonObject visitSlices;
    for (WorkloadKind kind : WorkloadKinds) {
      const std::vector<int>& visits = data.RoundSlices[static_cast<size_t>(round)][static_cast<size_t>(kind)];
      // front() on an empty vector is undefined, so a round needs at least one visit for each
      // workload.
      slices[ShapeOf(kind).Name] = visits.front();
      QJsonArray each;
      for (int slice : visits) each.append(slice);
      visitSlices[ShapeOf(kind).Name] = each;
    }
    QJsonArray order;
    // The order holds routine indices, and one that occurs several times gives its name as many
    // times.
    for (int index : data.RoundOrders[static_cast<size_t>(round)]) order.append(JsonText(Result.Routines[static_cast<size_t>(index)].Name));
    // Both lists are indexed by round number, so they must cover all of data.Rounds(), not just
    // the rounds used. The cast to bool makes "quiet" a JSON true or false whatever the element
    // type.
    const RoundQuietness& quietness = Result.Figures.Quietness;
    rounds.append(QJsonObject{{"slices", slices},
                              {"visitSlices", visitSlices},
                              {"order", order},
                              {"slowdown", quietness.Slowdown[static_cast<size_t>(round)]},
                              {"quiet", static_cast<bool>(quietness.Quiet[static_cast<size_t>(round)])}});
  }
  QJsonArray times;
  for (size_t r = 0; r < Result.Routines.size(); ++r) {
    // The workload names become keys beside "name", so a workload of that name would overwrite the
    // routine's.
    QJsonObject routine{{"name", JsonText(Result.Routines[r].Name)}};
    for (WorkloadKind kind : WorkloadKinds) {
      const size_t k = static_cast<size_t>(kind);
      QJsonObject workload{{"nanoseconds", JsonNumbers(data.Nanoseconds[r][k])}};
      // This one test guards both counters: whenever Cycles is filled, Instructions must be filled
      // to the same shape.
      if (!data.Cycles.empty()) {
        workload["cycles"] = JsonNumbers(data.Cycles[r][k]);
        workload["instructions"] = JsonNumbers(data.Instructions[r][k]);
      }
      routine[ShapeOf(kind).Name] = workload;
    }
    times.append(routine);
  }
  return {{"rounds", rounds}, {"sliceTimes", times}};
}

}  // namespace

// RoundsUsed is passed in because it belongs to the figures, not to the measurements. The seed is
// written as text since a reader that takes JSON numbers as doubles would round it:
// 18446744073709551615 would come back as 18446744073709551616.
QJsonObject RankRunJson(const RankMeasurements& Data, int RoundsUsed, const QJsonObject& System) {
  return {{"program", "tessarine-rank"},
          {"format_version", RankFormatVersion},
          {"system", System},
          {"seed", JsonText(std::to_string(Data.Seed))},
          {"rounds", Data.Rounds()},
          {"complete", !Data.Interrupted},
          {"roundsUsed", RoundsUsed},
          {"seconds", Data.Elapsed.count()},
          {"confidence", DefaultConfidence}};
}

QJsonObject RankReportObject(const RankResult& Result, const QJsonObject& System) {
  QJsonArray routines;
  // The ranking is recorded by the order of this array, with no separate list of it in the report.
  for (int index : Result.Figures.Ranking)
    routines.append(RoutineJson(Result.Routines, static_cast<size_t>(index), Result.Figures.Routines[static_cast<size_t>(index)],
                                Result.Figures));
  QJsonArray placement;
  for (const PlacementVerdict& verdict : Result.Figures.Placement) {
    QJsonArray copies;
    for (const std::string& copy : verdict.Copies) copies.append(JsonText(copy));
    // Where each copy lay in the measured program, and what its loops crossed there.
    QJsonArray places;
    // Stops at the shorter list, so four copies with no positions give four names in "copies" and
    // an empty "positions".
    for (size_t n = 0; n < verdict.Copies.size() && n < verdict.Positions.size(); ++n)
      places.append(QJsonObject{{"copy", JsonText(verdict.Copies[n])},
                                {"position", verdict.Positions[n]},
                                {"loops", PlacedLoopsJson(verdict.Loops, verdict.Positions[n])}});
    placement.append(QJsonObject{{"algorithm", JsonText(verdict.Algorithm)},
                                 {"copies", copies},
                                 {"matters", verdict.Matters},
                                 {"indistinguishable", verdict.Indistinguishable},
                                 {"marginPercent", PlacementMarginPercent},
                                 {"withinPercent", verdict.WithinPercent},
                                 {"slower", JsonText(verdict.Slower)},
                                 {"faster", JsonText(verdict.Faster)},
                                 {"ratio", EstimateJson(verdict.Ratio)},
                                 {"confidence", DefaultConfidence},
                                 {"order", JsonText(verdict.Order)},
                                 {"positionOrder", JsonText(verdict.PositionOrder)},
                                 {"loops", LoopSpansJson(verdict.Loops)},
                                 {"positions", places},
                                 {"tooFewRounds", verdict.TooFewRounds},
                                 {"verdict", JsonText(verdict.Text())}});
  }
  const RankMeasurements& data = Result.Data;
  const PrecisionAccount& account = Result.Figures.Precision;
  std::vector<int> shortOnes(account.Short.begin(), account.Short.end());
  // Indexed by the number of data.EndedBy, so the words must stay in the order of its enumerators,
  // and a new enumerator needs a word here.
  static const char* const ends[] = {"rounds", "time", "precision", "interrupted"};
  const QJsonObject precision{{"targetPercent", account.TargetPercent},
                              {"reached", account.Reached()},
                              {"widestPercent", account.WidestPercent},
                              {"widest", JsonText(Result.Routines[account.Widest].Name)},
                              {"short", NamesJson(Result.Routines, shortOnes)},
                              {"minimumVerdictRounds", MinimumVerdictRounds},
                              {"tooFewRounds", Result.Figures.TooFewRounds},
                              {"stoppedBy", ends[static_cast<int>(data.EndedBy)]},
                              {"stopped", JsonText(StopText(data, Result.Figures))}};
  // The reference is taken to be the first routine, so whatever fills Result.Routines must put it
  // there and leave the list non-empty.
  return JoinedJson(RankRunJson(data, Result.Figures.RoundsUsed, System),
                    {{"rankMarginPercent", RankMarginPercent},
                     {"precision", precision},
                     {"reference", JsonText(Result.Routines.front().Name)},
                     {"slices", SlicesJson(data.Slices)},
                     {"visits", VisitsJson(data.Visits)},
                     {"workloadVersion", WorkloadVersion},
                     {"conditions", ConditionsJson(Result)},
                     {"routines", routines},
                     {"placement", placement},
                     {"raw", RawJson(Result)}});
}

std::string RankReportJson(const RankResult& Result, const QJsonObject& System) {
  return IndentedJson(RankReportObject(Result, System));
}
