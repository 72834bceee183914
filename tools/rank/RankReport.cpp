// SPDX-License-Identifier: MIT
#include "RankReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "BatchProgressText.h"
#include "CsvRow.h"
#include "LoopCrossings.h"
#include "PlacementWording.h"
#include "ReportLines.h"

namespace {

// Width is compared with bytes, not with characters on screen. Text that is already as long as
// Width comes back whole, so it may push later columns to the right but loses nothing.
std::string Padded(const std::string& Text, size_t Width, bool Right) {
  if (Text.size() >= Width) return Text;
  const std::string fill(Width - Text.size(), ' ');
  return Right ? fill + Text : Text + fill;
}

// With three decimals a ratio near 1 reads "1.023 (1.019 to 1.028)", 22 characters; the two spaces
// Table puts before it make up the 24 of RatioWidth.
std::string Interval(const MedianEstimate& Estimate, int Decimals) {
  return Fixed(Estimate.Median, Decimals) + " (" + Fixed(Estimate.Low, Decimals) + " to " +
         Fixed(Estimate.High, Decimals) + ")";
}

// ns per call: two decimals for short calls, fewer for long ones.
std::string Nanoseconds(double Value) { return Fixed(Value, Value < 100 ? 2 : Value < 10000 ? 1 : 0); }

// A name cut to Width columns, its end marked with "~"; the JSON and CSV
// keep it whole.
std::string Shortened(const std::string& Name, size_t Width) {
  // Below a width of 2 there is no room for a character and the mark, so the name stays whole. A
  // width of 5 turns "memcmp" into "memc~".
  if (Name.size() <= Width || Width < 2) return Name;
  return Name.substr(0, Width - 1) + "~";
}

std::string Wrapped(const std::string& Text, const std::string& Indent = "  ") { return WrapText(Text, Indent); }

std::vector<std::string> NamesOf(const std::vector<RankedRoutine>& Routines) {
  std::vector<std::string> names;
  for (const RankedRoutine& routine : Routines) names.push_back(routine.Name);
  return names;
}

// Explains, before any table, how far the figures can be relied on: why the run stopped, which
// rounds were left out and whether there are enough for a verdict. It reads the first routine's
// name as the reference, so the list must not be empty.
std::string Header(const RankResult& Result) {
  const RankMeasurements& data = Result.Data;
  const RankFigures& figures = Result.Figures;
  // Rounded to the nearest whole second, as DurationText is given a count of seconds.
  const int seconds = static_cast<int>(std::lround(data.Elapsed.count()));
  // Several processors and a long seed reach past 100 columns.
  std::string text = Wrapped("tessarine-rank: " + std::to_string(Result.Routines.size()) + " routines, " +
                             std::to_string(data.Rounds()) + " complete rounds in " +
                             DurationText(std::chrono::seconds(seconds)).toStdString() + " on " +
                             ProcessorsText(Result.Conditions.Processors) + ", seed " + std::to_string(data.Seed));
  if (data.Interrupted)
    text += "INTERRUPTED: the figures below are those of the " + std::to_string(data.Rounds()) +
            " complete rounds before the interrupt.\n";
  text += Wrapped("Stopped: " + StopText(data, figures) + ".");
  // Measured rounds less those behind the figures. With 40 measured and 37 used, the sentence
  // speaks of 3 left out; with none left out it is dropped.
  const int left = data.Rounds() - figures.RoundsUsed;
  if (left > 0)
    text += Wrapped("Figures from the " + std::to_string(figures.RoundsUsed) + " quiet rounds of " +
                    std::to_string(data.Rounds()) + "; the " + std::to_string(left) +
                    " rounds that the host slowed down by more than 10 % are left out.");
  if (figures.TooFewRounds)
    text += Wrapped("WARNING: only " + std::to_string(figures.RoundsUsed) + " rounds to go by; at least " +
                    std::to_string(MinimumVerdictRounds) +
                    " are needed for a verdict at 95 %: every routine shares every rank, and no placement verdict "
                    "is given.");
  text += Wrapped("Medians over the rounds with 95 % intervals of the median (± gives the farther end). Scores "
                  "in the benchmark's units (seconds x scale, scaled from the slices to the whole workloads), "
                  "smaller is faster; the ratio is to " + Result.Routines.front().Name +
                  ", from the same rounds. Routines share a rank unless their paired ratio lies surely beyond " +
                  Fixed(RankMarginPercent, 1) +
                  " % (two runs on a shared machine agree to about that); the strict order is in the JSON.",
                  "");
  return text + "\n";
}

// The rank, name, total and score columns before the ratio.
constexpr size_t RankWidth = 8;
// Split in two by Table: 10 columns for the median, right-aligned, and 6 for its reach. A change
// here has to keep more than those 6.
constexpr size_t TotalWidth = 16;
constexpr size_t ScoreWidth = 8;
constexpr size_t RatioWidth = 24;

// Starts at 7, the length of the heading "routine", grows to the longest name and adds a gap of
// two. Others is what the remaining columns take; it must not exceed ReportColumns, because the
// unsigned subtraction would wrap round to a huge width. Callers cut names to the result less 2,
// which preserves the gap.
size_t NameWidth(const RankResult& Result, size_t Others) {
  size_t width = 7;
  for (const RankedRoutine& routine : Result.Routines) width = std::max(width, routine.Name.size());
  return std::min(width + 2, ReportColumns - Others);
}

std::string Table(const RankResult& Result) {
  // The other columns take 8 + 16 + 3 * 8 + 24 = 72, and the names get at most what is left of
  // ReportColumns.
  const size_t nameWidth = NameWidth(Result, RankWidth + TotalWidth + 3 * ScoreWidth + RatioWidth);
  std::string text = Padded("rank", RankWidth, false) + Padded("routine", nameWidth, false) +
                     Padded("total", TotalWidth - 6, true) + Padded("", 6, false) + Padded("small", ScoreWidth, true) +
                     Padded("medium", ScoreWidth, true) + Padded("large", ScoreWidth, true) +
                     "  ratio (95 % interval)\n";
  // Ranking holds routine indices in the order to print. The same index picks the figures and the
  // name, so Figures.Routines and Result.Routines have to keep the same order.
  for (int index : Result.Figures.Ranking) {
    const RoutineFigures& figures = Result.Figures.Routines[static_cast<size_t>(index)];
    const RankedRoutine& routine = Result.Routines[static_cast<size_t>(index)];
    // The reach cell works out by its bytes: " ±0.5%" shows as six columns but is seven bytes in
    // UTF-8, so Padded returns it unchanged and it fills its column exactly.
    std::string row = Padded(RankText(figures), RankWidth, false) +
                      Padded(Shortened(routine.Name, nameWidth - 2), nameWidth, false) +
                      Padded(Fixed(figures.Total.Median, 2), TotalWidth - 6, true) +
                      Padded(" ±" + Fixed(IntervalReachPercent(figures.Total), 1) + "%", 6, false);
    // The headings are fixed as small, medium, large, so Workloads must hold its entries in that
    // order.
    for (const WorkloadFigures& workload : figures.Workloads)
      row += Padded(Fixed(workload.Score.Median, 2), ScoreWidth, true);
    row += "  " + Interval(figures.RatioToReference.Ratio, 3);
    text += row + "\n";
  }
  return text;
}

// Per call and per byte, small / medium / large: ns per call, bytes per ns,
// and cycles per byte where the kernel counts cycles.
std::string PerCallTable(const RankResult& Result) {
  // RunRounds sizes Cycles only where the counters are supported, so a filled vector stands for a
  // run with cycle figures.
  const bool cycles = !Result.Data.Cycles.empty();
  constexpr size_t Column = 8;
  // With cycles there are three groups of three 8-wide columns, each group after a gap of two: 9 *
  // 8 + 6 = 78. Without them the sum is 6 * 8 + 6 = 54, of which the two groups and their gaps use
  // 52.
  const size_t nameWidth = NameWidth(Result, (cycles ? 9 : 6) * Column + 6);
  std::string text = "\nPer call (medians), small / medium / large: ns per call, bytes compared per ns" +
                     std::string(cycles ? ", cycles per byte" : "") + "\n";
  text += Padded("routine", nameWidth, false);
  for (const char* unit : {"ns/call", "bytes/ns", "cycles/byte"}) {
    // Leaving the loop drops just the cycle heading because it is the last of the three; a unit
    // added after it would vanish as well.
    if (!cycles && std::string(unit) == "cycles/byte") break;
    text += "  " + Padded(unit, 3 * Column, true);
  }
  text += "\n";
  for (int index : Result.Figures.Ranking) {
    const RoutineFigures& figures = Result.Figures.Routines[static_cast<size_t>(index)];
    std::string row =
        Padded(Shortened(Result.Routines[static_cast<size_t>(index)].Name, nameWidth - 2), nameWidth, false) + "  ";
    for (const WorkloadFigures& workload : figures.Workloads) row += Padded(Nanoseconds(workload.NsPerCall.Median), Column, true);
    row += "  ";
    for (const WorkloadFigures& workload : figures.Workloads) row += Padded(Fixed(workload.BytesPerNs.Median, 2), Column, true);
    if (cycles) {
      row += "  ";
      // CyclesPerByte is read without a test, so it has to be set for every workload whenever the
      // run has cycle data; the CSV tests each value instead.
      for (const WorkloadFigures& workload : figures.Workloads)
        row += Padded(Fixed(workload.CyclesPerByte->Median, 3), Column, true);
    }
    text += row + "\n";
  }
  text += cycles ? "Hardware counters: cycles counted.\n"
                 : "Hardware counters: " + Result.Data.CountersProblem + "; no cycles per byte.\n";
  return text;
}

// Adds one block per algorithm: its verdict, then the loop spans, then the lines on the copies'
// positions. Without verdicts the result is empty, so the report shows no bare heading.
std::string Placement(const RankResult& Result) {
  if (Result.Figures.Placement.empty()) return {};
  std::string text = "\nPlacement (the copies of one algorithm; 95 % for all pairs of an algorithm together):\n";
  for (const PlacementVerdict& verdict : Result.Figures.Placement) {
    std::string letters;
    for (const std::string& copy : verdict.Copies) {
      if (!letters.empty()) letters += ", ";
      // The last character of a copy's name serves as its letter, so CompareMem_X_1_a is listed as
      // "a". Names therefore must not be empty and need distinct endings to be told apart.
      letters += copy.back();
    }
    text += Wrapped("  " + verdict.Algorithm + " (" + letters + "): " + verdict.Text(), "      ");
    text += Wrapped("    loops from the entry: " + LoopSpansText(verdict.Loops), "      ");
    for (const std::string& line : CopyPlacementLines(verdict.Copies, verdict.Positions, verdict.Loops))
      text += Wrapped("    " + line, "      ");
  }
  return text;
}

std::string LoadText(const std::array<double, 3>& Load) {
  // The first value alone decides: a negative one marks the whole reading as unknown.
  if (Load[0] < 0) return "unknown";
  return Fixed(Load[0], 2) + " " + Fixed(Load[1], 2) + " " + Fixed(Load[2], 2);
}

// Builds the closing part of the conditions section from up to five statements. Only the one on
// the reference's own total is unconditional; the others appear when there are ratios, when rounds
// depend on each other, when the aim is missed or when the figures are marked unstable.
std::string PrecisionText(const RankResult& Result) {
  const RankFigures& figures = Result.Figures;
  const PrecisionAccount& account = figures.Precision;
  std::string text;
  // With the reference alone there is no ratio whose precision could be stated.
  if (Result.Routines.size() > 1)
    text += Wrapped("  precision: every ratio to the reference within ±" + Fixed(account.WidestPercent, 2) +
                        " % (widest: " + Result.Routines[account.Widest].Name + ")" +
                        (account.TargetPercent > 0 ? ", aim ±" + Fixed(account.TargetPercent, 2) + " %" : "") +
                        "; ranks and placement count differences beyond " + Fixed(RankMarginPercent, 1) + " %",
                    "    ");
  // The routine whose rounds depend on each other most, where any count as
  // less than half their number.
  const auto share = [&figures](size_t n) {
    // The share of rounds that count as independent: 120 rounds counted as 40 give 0.33. The
    // divisor is at least 1, so a ratio without rounds causes no division by zero.
    const MedianEstimate& ratio = figures.Routines[n].RatioToReference.Ratio;
    return double(ratio.EffectiveCount) / std::max(1, ratio.Count);
  };
  // An optional rather than an index with a default, since 0 is a valid routine. The loop keeps
  // the lowest share under one half, and the earlier routine on a tie: shares of 0.8, 0.4 and 0.3
  // select the third.
  std::optional<size_t> dependent;
  for (size_t n = 0; n < figures.Routines.size(); ++n)
    if (share(n) < 0.5 && (!dependent || share(n) < share(*dependent))) dependent = n;
  if (dependent) {
    const MedianEstimate& ratio = figures.Routines[*dependent].RatioToReference.Ratio;
    // The advice to use several processors is added when the run had fewer than two, where it
    // still has something to offer.
    text += Wrapped("  rounds in a row: " + Result.Routines[*dependent].Name + "'s ratio counts its " +
                        std::to_string(ratio.Count) + " rounds as " + std::to_string(ratio.EffectiveCount) +
                        " independent ones (a state held over several rounds); its interval allows for it" +
                        (Result.Conditions.Processors.size() < 2
                             ? "; taking turns on several processors (--cpu 3,9,12) breaks such states up"
                             : ""),
                    "    ");
  }
  text += Wrapped("  the reference's own total: its interval is " + Fixed(figures.ReferenceWidthPercent, 2) +
                      " % of its median wide (the host moves the absolute figures; the paired ratios cancel most "
                      "of that)",
                  "    ");
  // Reached() is also false when nothing but rounds is lacking. The test for a non-empty Short
  // keeps that case out, as there would be no routine to name.
  if (account.TargetPercent > 0 && !account.Reached() && !account.Short.empty())
    text += Wrapped("WARNING: short of the aim ±" + Fixed(account.TargetPercent, 2) + " % for " +
                    std::to_string(account.Short.size()) + " routines: " +
                    ShortRoutinesText(account, NamesOf(Result.Routines)) +
                    "; a longer --time (or a quieter machine) would narrow them.");
  // Whether the run is unstable was settled with the figures; the account supplies just the size
  // and the name of the widest ratio.
  if (figures.Unstable)
    text += Wrapped("WARNING: unstable: a ratio is known only to ±" + Fixed(account.WidestPercent, 1) + " % (" +
                    Result.Routines[account.Widest].Name + "), more than the " + Fixed(RankMarginPercent, 1) +
                    " % margin: differences of that size may go untold, and need not reproduce.");
  return text;
}

// Describes the machine's state around the run, then appends PrecisionText under the same heading,
// so its lines share the two-space indent.
std::string ConditionsText(const RankResult& Result) {
  const RunConditions& conditions = Result.Conditions;
  std::string text = "\nConditions:\n";
  const std::string turns = conditions.Processors.size() > 1 ? " in turn, each pass over the routines on the next" : "";
  text += Wrapped("  " + ProcessorsText(conditions.Processors) + turns + ": " + conditions.Description, "    ");
  text += "  frequency policy: " + conditions.FrequencyPolicy.value_or("not shown by the kernel (no cpufreq)") + "\n";
  text += "  load average (1, 5, 15 min) before: " + LoadText(conditions.Before.Load) +
          ", after: " + LoadText(conditions.After.Load) + "\n";
  const std::optional<double> stolen = conditions.StolenSeconds();
  const std::optional<double> share = conditions.StolenPercent();
  // Both values are optional. The percentage is nested in the seconds, so it is shown when both
  // are known; without the seconds the line says the kernel doesn't show them.
  text += "  stolen time on " + ProcessorsText(conditions.Processors) + " during the run: " +
          (stolen ? Fixed(*stolen, 2) + " s" + (share ? " (" + Fixed(*share, 2) + " %)" : "") : "not shown by the kernel") +
          "\n";
  text += std::string("  address layout: ") +
          (conditions.FixedLayout ? "the same in every run (randomisation off for this process)"
                                  : "random (the kernel did not let this process turn randomisation off)") +
          "\n";
  return text + PrecisionText(Result);
}

// The figures of the CSV tables.
constexpr int CsvDecimals = 6;

}  // namespace

// The buffer takes 63 characters, and snprintf cuts longer output rather than overrunning it. The
// decimal sign follows the process's C locale, a point unless setlocale has changed it.
std::string Fixed(double Value, int Decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", Decimals, Value);
  return text;
}

// Interrupt, round count and precision are told by EndedBy alone. A run that ended by time leaves
// the switch and is described further by its precision account, whose checks go from the plain end
// to the shortfall.
std::string StopText(const RankMeasurements& Data, const RankFigures& Figures) {
  const PrecisionAccount& account = Figures.Precision;
  const std::string aim = "±" + Fixed(account.TargetPercent, 2) + " %";
  switch (Data.EndedBy) {
    case RankMeasurements::End::Interrupted:
      return "interrupted";
    case RankMeasurements::End::Rounds:
      return "the rounds asked for are done";
    case RankMeasurements::End::Precision:
      return "every ratio to the reference is known to " + aim + " (the aim)";
    case RankMeasurements::End::Time:
      break;
  }
  // Comes before the round count check, so that a run without an aim isn't told that it fell short
  // of one.
  if (account.TargetPercent <= 0 || account.Reached()) return "the time is up";
  // Too few rounds takes precedence over the number of ratios short: below the minimum, Reached()
  // is false even when every ratio is within the aim.
  if (!account.EnoughRounds())
    return "the time ran out after " + std::to_string(account.Rounds) + " rounds to go by, before the " +
           std::to_string(MinimumVerdictRounds) + " a verdict needs";
  // One is taken off because ReachPercent has an entry for the reference too: 10 routines have 9
  // ratios. The reference can't be among the short ones, as its reach is set to 0.
  return "the time ran out short of the aim " + aim + " for " + std::to_string(account.Short.size()) + " of " +
         std::to_string(account.ReachPercent.size() - 1) + " ratios";
}

std::string RankReportText(const RankResult& Result) {
  return Header(Result) + Table(Result) + PerCallTable(Result) + Placement(Result) + ConditionsText(Result);
}

// Writes one line per routine in ranking order. The heading text and the row calls below are
// matched by position alone, so a column added, moved or removed in one needs the same change in
// the other, with RankFormatVersion raised for readers.
std::string RankReportCsv(const RankResult& Result) {
  std::string text =
      "rank,routine,total,total_low,total_high,small,small_low,small_high,medium,medium_low,medium_high,"
      "large,large_low,large_high,ns_per_call_small,ns_per_call_medium,ns_per_call_large,"
      "ratio,ratio_low,ratio_high,rounds_used,complete,faster_than,strict_rank,ratio_reach_percent,"
      "bytes_per_ns_small,bytes_per_ns_medium,bytes_per_ns_large,cycles_per_byte_small,cycles_per_byte_medium,"
      "cycles_per_byte_large,faster_beyond_margin,format_version\r\n";
  // Routines by index, separated by semicolons.
  const auto names = [&Result](const std::vector<int>& Indices) {
    // The separator goes in before each name but the first, so two routines give "NAME;NAME" and
    // an empty index list gives an empty field.
    std::string list;
    for (const int index : Indices) list += (list.empty() ? "" : ";") + Result.Routines[static_cast<size_t>(index)].Name;
    return list;
  };
  for (int index : Result.Figures.Ranking) {
    const RoutineFigures& figures = Result.Figures.Routines[static_cast<size_t>(index)];
    CsvRow row;
    row.Text(RankText(figures)).Text(Result.Routines[static_cast<size_t>(index)].Name);
    // Each estimate fills three columns, median, low and high, in the heading's order: total,
    // small, medium, large. The indices 0 to 2 need three workloads in that same order.
    for (const MedianEstimate* estimate : {&figures.Total, &figures.Workloads[0].Score, &figures.Workloads[1].Score,
                                          &figures.Workloads[2].Score})
      row.Fixed(estimate->Median, CsvDecimals).Fixed(estimate->Low, CsvDecimals).Fixed(estimate->High, CsvDecimals);
    for (const WorkloadFigures& workload : figures.Workloads) row.Fixed(workload.NsPerCall.Median, CsvDecimals);
    const MedianEstimate& ratio = figures.RatioToReference.Ratio;
    row.Fixed(ratio.Median, CsvDecimals).Fixed(ratio.Low, CsvDecimals).Fixed(ratio.High, CsvDecimals);
    // These two describe the whole run and repeat in each row, so a row can be read alone;
    // "complete" is the opposite of interrupted.
    row.Whole(Result.Figures.RoundsUsed).YesNo(!Result.Data.Interrupted);
    row.Text(names(figures.FasterThan)).Text(StrictRankText(figures));
    // Looked up by the routine's index, not by its place in the ranking, because the account
    // follows the routine list.
    row.Fixed(Result.Figures.Precision.ReachPercent[static_cast<size_t>(index)], CsvDecimals);
    for (const WorkloadFigures& workload : figures.Workloads) row.Fixed(workload.BytesPerNs.Median, CsvDecimals);
    // Empty where the kernel counts no cycles.
    for (const WorkloadFigures& workload : figures.Workloads) {
      // The empty field has to be written: skipping it would shift the columns that follow to the
      // left.
      if (workload.CyclesPerByte)
        row.Fixed(workload.CyclesPerByte->Median, CsvDecimals);
      else
        row.Text("");
    }
    row.Text(names(figures.FasterBeyondMargin)).Whole(RankFormatVersion);
    text += row.Line();
  }
  return text;
}
