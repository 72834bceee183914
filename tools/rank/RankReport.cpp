// SPDX-License-Identifier: MIT
#include "RankReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "BatchProgressText.h"

namespace {

std::string Padded(const std::string& Text, size_t Width, bool Right) {
  if (Text.size() >= Width) return Text;
  const std::string fill(Width - Text.size(), ' ');
  return Right ? fill + Text : Text + fill;
}

std::string Interval(const MedianEstimate& Estimate, int Decimals) {
  return Fixed(Estimate.Median, Decimals) + " (" + Fixed(Estimate.Low, Decimals) + " to " +
         Fixed(Estimate.High, Decimals) + ")";
}

// ns per call: two decimals for short calls, fewer for long ones.
std::string Nanoseconds(double Value) { return Fixed(Value, Value < 100 ? 2 : Value < 10000 ? 1 : 0); }

std::string Header(const RankResult& Result) {
  const RankMeasurements& data = Result.Data;
  const int seconds = static_cast<int>(std::lround(data.Elapsed.count()));
  std::string text = "tessarine-rank: " + std::to_string(Result.Routines.size()) + " routines, " +
                     std::to_string(data.Rounds()) + " complete rounds in " +
                     DurationText(std::chrono::seconds(seconds)).toStdString() + " on processor " +
                     std::to_string(Result.Conditions.Processor) + ", seed " + std::to_string(data.Seed) + "\n";
  if (data.Interrupted)
    text += "INTERRUPTED: the figures below are those of the " + std::to_string(data.Rounds()) +
            " complete rounds before the interrupt.\n";
  const int left = data.Rounds() - Result.Figures.RoundsUsed;
  if (left > 0)
    text += "Figures from the " + std::to_string(Result.Figures.RoundsUsed) + " quiet rounds; " + std::to_string(left) +
            " rounds that the host slowed down by more than 10 % are left out.\n";
  text += "Medians over the rounds with 95 % intervals of the median. Scores in the benchmark's\n"
          "units (seconds x scale, scaled from the slices to the whole workloads), smaller is\n"
          "faster; the ratio is to CompareMemRTL, from the same rounds.\n\n";
  return text;
}

std::string Table(const RankResult& Result) {
  size_t nameWidth = 7;
  for (const RankedRoutine& routine : Result.Routines) nameWidth = std::max(nameWidth, routine.Name.size());
  nameWidth += 2;
  std::string text = Padded("rank", 7, false) + Padded("routine", nameWidth, false) +
                     Padded("total (95 % interval)", 26, false) + Padded("small", 8, true) +
                     Padded("medium", 8, true) + Padded("large", 8, true) + Padded("ns/call:", 10, true) +
                     Padded("small", 7, true) + Padded("medium", 8, true) + Padded("large", 10, true) +
                     "   ratio (95 % interval)\n";
  for (int index : Result.Figures.Ranking) {
    const RoutineFigures& figures = Result.Figures.Routines[static_cast<size_t>(index)];
    const RankedRoutine& routine = Result.Routines[static_cast<size_t>(index)];
    std::string row = Padded(RankText(figures), 7, false) + Padded(routine.Name, nameWidth, false) +
                      Padded(Interval(figures.Total, 2), 26, false);
    for (const WorkloadFigures& workload : figures.Workloads) row += Padded(Fixed(workload.Score.Median, 2), 8, true);
    row += Padded("", 10, true);
    row += Padded(Nanoseconds(figures.Workloads[0].NsPerCall.Median), 7, true);
    row += Padded(Nanoseconds(figures.Workloads[1].NsPerCall.Median), 8, true);
    row += Padded(Nanoseconds(figures.Workloads[2].NsPerCall.Median), 10, true);
    row += "   " + Interval(figures.RatioToReference.Ratio, 3);
    text += row + "\n";
  }
  return text;
}

std::string Counters(const RankResult& Result) {
  if (Result.Data.Cycles.empty())
    return "\nHardware counters: " + Result.Data.CountersProblem + "; no cycles or instructions per call.\n";
  std::string text = "\nHardware counters per call (medians), small / medium / large:\n";
  for (int index : Result.Figures.Ranking) {
    const RoutineFigures& figures = Result.Figures.Routines[static_cast<size_t>(index)];
    std::string cycles;
    std::string instructions;
    for (const WorkloadFigures& workload : figures.Workloads) {
      if (!cycles.empty()) cycles += " / ";
      cycles += Nanoseconds(workload.CyclesPerCall->Median);
      if (!instructions.empty()) instructions += " / ";
      instructions += Nanoseconds(workload.InstructionsPerCall->Median);
    }
    text += "  " + Result.Routines[static_cast<size_t>(index)].Name + ": cycles " + cycles + ", instructions " +
            instructions + "\n";
  }
  return text;
}

std::string Placement(const RankResult& Result) {
  if (Result.Figures.Placement.empty()) return {};
  std::string text = "\nPlacement (the copies of one algorithm; 95 % for all pairs of an algorithm together):\n";
  for (const PlacementVerdict& verdict : Result.Figures.Placement) {
    std::string letters;
    for (const std::string& copy : verdict.Copies) {
      if (!letters.empty()) letters += ", ";
      letters += copy.back();
    }
    text += "  " + verdict.Algorithm + " (" + letters + "): " + verdict.Text() + "\n";
  }
  return text;
}

std::string LoadText(const std::array<double, 3>& Load) {
  if (Load[0] < 0) return "unknown";
  return Fixed(Load[0], 2) + " " + Fixed(Load[1], 2) + " " + Fixed(Load[2], 2);
}

std::string ConditionsText(const RankResult& Result) {
  const RunConditions& conditions = Result.Conditions;
  std::string text = "\nConditions:\n";
  text += "  processor " + std::to_string(conditions.Processor) + ": " + conditions.Description + "\n";
  text += "  frequency policy: " + conditions.FrequencyPolicy.value_or("not shown by the kernel (no cpufreq)") + "\n";
  text += "  load average (1, 5, 15 min) before: " + LoadText(conditions.Before.Load) +
          ", after: " + LoadText(conditions.After.Load) + "\n";
  const std::optional<double> stolen = conditions.StolenSeconds();
  const std::optional<double> share = conditions.StolenPercent();
  text += "  stolen time on processor " + std::to_string(conditions.Processor) + " during the run: " +
          (stolen ? Fixed(*stolen, 2) + " s" + (share ? " (" + Fixed(*share, 2) + " %)" : "") : "not shown by the kernel") +
          "\n";
  text += "  precision: the reference's interval is " + Fixed(Result.Figures.ReferenceWidthPercent, 2) +
          " % of its median\n";
  if (Result.Figures.Unstable)
    text += "WARNING: unstable: differences below " + Fixed(std::ceil(Result.Figures.ReferenceWidthPercent * 10) / 10, 1) +
            " % are not significant here\n";
  return text;
}

std::string CsvNumber(double Value) { return Fixed(Value, 6); }

}  // namespace

std::string Fixed(double Value, int Decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", Decimals, Value);
  return text;
}

std::string RankReportText(const RankResult& Result) {
  return Header(Result) + Table(Result) + Counters(Result) + Placement(Result) + ConditionsText(Result);
}

std::string RankReportCsv(const RankResult& Result) {
  std::string text =
      "rank,routine,total,total_low,total_high,small,small_low,small_high,medium,medium_low,medium_high,"
      "large,large_low,large_high,ns_per_call_small,ns_per_call_medium,ns_per_call_large,"
      "ratio,ratio_low,ratio_high,rounds,complete,faster_than\r\n";
  for (int index : Result.Figures.Ranking) {
    const RoutineFigures& figures = Result.Figures.Routines[static_cast<size_t>(index)];
    std::string row = RankText(figures) + "," + Result.Routines[static_cast<size_t>(index)].Name;
    for (const MedianEstimate* estimate : {&figures.Total, &figures.Workloads[0].Score, &figures.Workloads[1].Score,
                                          &figures.Workloads[2].Score})
      row += "," + CsvNumber(estimate->Median) + "," + CsvNumber(estimate->Low) + "," + CsvNumber(estimate->High);
    for (const WorkloadFigures& workload : figures.Workloads) row += "," + CsvNumber(workload.NsPerCall.Median);
    const MedianEstimate& ratio = figures.RatioToReference.Ratio;
    row += "," + CsvNumber(ratio.Median) + "," + CsvNumber(ratio.Low) + "," + CsvNumber(ratio.High);
    row += "," + std::to_string(Result.Figures.RoundsUsed) + "," + (Result.Data.Interrupted ? "no" : "yes") + ",";
    // The routines it is surely faster than, separated by semicolons.
    for (size_t n = 0; n < figures.FasterThan.size(); ++n) {
      if (n > 0) row += ';';
      row += Result.Routines[static_cast<size_t>(figures.FasterThan[n])].Name;
    }
    text += row + "\r\n";
  }
  return text;
}
