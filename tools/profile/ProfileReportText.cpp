// SPDX-License-Identifier: MIT
#include <algorithm>
#include <cstdio>

#include "ProfileReport.h"
#include "RunConditions.h"
#include "ProfileStatistics.h"
#include "ReportLines.h"

namespace {

// Turns a finished measurement into the plain-text report: wrapped context lines, a table per
// case, the crossover ranges, the pairs when there are few routines, and the wrong answers. Times
// per call go through NsEstimate or the case functions, so they rest on each point's quiet rounds.
// One index means the same routine in Routines, a point's Ns and its Wrong; the empty routine
// comes one past the last selected one, which is how the code here reaches it or leaves it out.
std::string Format(const char* Pattern, double Value) {
  // A longer result is cut to 63 characters, as snprintf keeps room for the terminator.
  char text[64];
  std::snprintf(text, sizeof text, Pattern, Value);
  return text;
}

// Candidate names without their common prefix, for table columns.
std::string ColumnName(const std::string& Name) {
  // The prefix goes only when something follows it, so a name that is the bare prefix still gives
  // a heading: CompareMem_abc becomes abc, CompareMem_ stays as it is.
  const std::string prefix = "CompareMem_";
  return Name.rfind(prefix, 0) == 0 && Name.size() > prefix.size() ? Name.substr(prefix.size()) : Name;
}

// Right-aligns Text. Text as wide as Width or wider comes back whole, never cut; the comparison
// comes before the subtraction because the unsigned difference would wrap round.
std::string Padded(const std::string& Text, size_t Width) {
  return std::string(Width > Text.size() ? Width - Text.size() : 0, ' ') + Text;
}

std::string Loads(const std::array<double, 3>& Load) {
  return Format("%.2f", Load[0]) + " " + Format("%.2f", Load[1]) + " " + Format("%.2f", Load[2]);
}

std::string Text(const QJsonObject& System, const char* Key) { return System.value(Key).toString().toStdString(); }

// How wide the routines' intervals are, relative to their medians.
struct Precision {
  // The median of all the relative half-widths. ContextText prints this and Widest with a percent
  // sign and no scaling, so RelativeHalfWidth has to deliver percent.
  double Typical = 0;
  double Widest = 0;
  // Names the routine and point of Widest; stays empty while no width is above 0.
  std::string Where;
};
// Gathers one width per selected routine and point; the loop ends before the empty routine's
// entry. An estimate without a width counts neither for Typical nor for Widest, and of equally
// wide intervals the first one met is named.
Precision PrecisionOf(const ProfileMeasurement& Measurement, const std::vector<ProfileRoutine>& Routines) {
  Precision precision;
  std::vector<double> widths;
  for (const PointFigures& point : Measurement.Points) {
    for (size_t n = 0; n < Routines.size(); ++n) {
      const std::optional<double> width = NsEstimate(point, n).RelativeHalfWidth();
      if (!width) continue;
      widths.push_back(*width);
      if (*width > precision.Widest) {
        precision.Widest = *width;
        precision.Where = Routines[n].Name + " at length " + std::to_string(point.Length) + ", offsets " +
                          OffsetsName(point.Offsets) + ", difference " + DifferenceName(point.Place);
      }
    }
  }
  if (!widths.empty()) precision.Typical = EstimateMedian(widths).Median;
  return precision;
}

// Builds the context as lines that each end in a newline, because ProfileReportText splits on it
// and wraps every line by itself. Lines that need measured points are left out when there are
// none.
std::string ContextText(const ProfileContext& Context, const std::vector<ProfileRoutine>& Routines,
                        const ProfileMeasurement& Measurement) {
  std::string text = "tessarine-profile " + Text(Context.System, "programVersion") + ": " +
                     std::to_string(Routines.size()) + " routines, " + std::to_string(Measurement.PointCount) +
                     " points, " + (Context.Cold ? "cold blocks" : "warm blocks") + ", started " +
                     Context.Started + "\n";
  text += "CPU: " + Text(Context.System, "cpu") + " / " + Text(Context.System, "instructionSets") + "\n";
  text += "OS: " + Text(Context.System, "os") + "\n";
  // An empty processor list falls back on the single Processor, so the line still names one.
  text += "Measured on " +
          ProcessorsInTurnText(Context.Processors.empty() ? std::vector<int>{Context.Processor} : Context.Processors) +
          "; frequency policy: " +
          Context.FrequencyPolicy.value_or("not shown by the kernel") + "\n";
  text += "Load average " + Loads(Context.LoadBefore) + " before, " + Loads(Context.LoadAfter) + " after";
  text += Context.StolenSeconds ? "; stolen time " + Format("%.1f", *Context.StolenSeconds) + " s of " +
                                      Format("%.0f", Measurement.Seconds) + " s\n"
                                : "; stolen time not shown by the kernel\n";
  // The shift by 10 divides bytes by 1024: 33554432 bytes print as 32768 KiB.
  text += "Last-level cache: " + std::to_string(Context.Cache.Bytes >> 10) + " KiB (level " +
          std::to_string(Context.Cache.Level) + ", from " + Context.Cache.Source + "); buffers of " +
          std::to_string(Context.BufferBytes >> 10) + " KiB each\n";
  text += std::string("Address layout: ") +
          (Context.FixedLayout ? "the same in every run (randomisation off for this process)\n"
                               : "random (the kernel did not let this process turn randomisation off)\n");
  text += "Seed " + std::to_string(Context.Seed) + " (--seed repeats the round order), " +
          std::to_string(Context.Rounds) + " rounds per point in " + std::to_string(Context.Visits) +
          " visits, hardware counters: " +
          (Measurement.CountersUsed ? std::string("cycles per call") : Measurement.CounterReason) + "\n";
  if (!Measurement.Points.empty()) {
    const HarnessCost cost = HarnessCostOf(Measurement);
    text += "Harness cost per call (the empty routine; part of every figure, not subtracted): " +
            Format("%.2f", cost.Median) + " ns, points from " + Format("%.2f", cost.Lowest) + " to " +
            Format("%.2f", cost.Highest) + " ns\n";
  }
  // Without a selected routine there would be no widths and no place to name, so the line needs
  // both points and routines.
  if (!Measurement.Points.empty() && !Routines.empty()) {
    const Precision precision = PrecisionOf(Measurement, Routines);
    text += "Precision: the 95 % intervals reach " + Format("%.1f", precision.Typical) +
            " % of their medians typically (the median half-width), " + Format("%.1f", precision.Widest) +
            " % at the widest (" + precision.Where + ")\n";
  }
  if (!Measurement.Points.empty()) {
    int spoiled = 0;
    for (const PointFigures& point : Measurement.Points) spoiled += point.Spoiled ? 1 : 0;
    text += "Spoiled points: " + std::to_string(spoiled) + " of " + std::to_string(Measurement.Points.size()) +
            " (marked *, left out of the crossovers)" +
            (Measurement.Remeasured > 0 ? ", " + std::to_string(Measurement.Remeasured) + " measured again" : "") +
            "; figures from each point's quiet rounds; points measured in shuffled order\n";
  }
  // The interrupt is tested first because an interrupted run usually holds fewer points than
  // planned too, and would otherwise be reported as out of time.
  if (Measurement.Interrupted)
    text += "Interrupted after " + std::to_string(Measurement.Points.size()) + " of " +
            std::to_string(Measurement.PointCount) + " points: the figures are those of the points measured.\n";
  else if (int(Measurement.Points.size()) < Measurement.PointCount)
    text += "Time ran out (--time " + std::to_string(Context.TimeLimitSeconds) + "s) after " +
            std::to_string(Measurement.Points.size()) + " of " + std::to_string(Measurement.PointCount) +
            " points: the figures are those of the points measured.\n";
  return text;
}

std::string CaseTitle(const ProfileCase& Case) {
  return "Offsets " + OffsetsName(Case.Offsets) + ", difference " + DifferenceName(Case.Place);
}

// A table's rows fit ReportColumns: more routines than fit go on in a
// further block of columns below.
constexpr size_t TableColumns = ReportColumns;

// Lays out one case as blocks of columns, each block repeating the length column and every row.
// The empty routine is added as the last column, matching its place in the points' figures.
std::string CaseTable(const ProfileCase& Case, const std::vector<ProfileRoutine>& Routines) {
  std::vector<std::string> columns;
  for (const ProfileRoutine& routine : Routines) columns.push_back(ColumnName(routine.Name));
  columns.push_back("empty");
  // Seven characters hold a figure such as 1234.56, and the extra one separates the columns. The
  // heading "empty" thus gets 8, a heading of 10 characters gets 11.
  const auto width = [&columns](size_t n) { return std::max<size_t>(columns[n].size(), 7) + 1; };
  std::string text = CaseTitle(Case) + ": median ns per call (! a wrong answer, * a spoiled point)\n";
  for (size_t first = 0; first < columns.size();) {
    size_t end = first;
    // The count starts at 8 for the length column. The first column of a block is taken even when
    // it is too wide; otherwise end would stay at first and the outer loop would never finish.
    for (size_t used = 8; end < columns.size() && (end == first || used + width(end) <= TableColumns); ++end)
      used += width(end);
    if (first > 0) text += "\n";
    text += Padded("length", 8);
    for (size_t n = first; n < end; ++n) text += Padded(columns[n], width(n));
    text += "\n";
    for (const PointFigures* point : Case.Points) {
      // An unspoiled length gets a blank where the star would stand, which keeps the digits of all
      // rows aligned.
      text += Padded(std::to_string(point->Length) + (point->Spoiled ? "*" : " "), 8);
      for (size_t n = first; n < end; ++n) {
        const std::string figure = Format("%.2f", NsEstimate(*point, n).Median) + (point->Wrong[n] ? "!" : "");
        text += Padded(figure, width(n));
      }
      text += "\n";
    }
    first = end;
  }
  return text;
}

// Every pair's changes of places, for a few routines (--json has them all).
constexpr size_t MostRoutinesForPairs = 4;

// Visits each pair once, since second starts after first: three routines give 3 pairs per case,
// four give 6. A pair without a crossover still gets its line, so a missing change is stated
// rather than left open.
std::string PairsText(const std::vector<ProfileCase>& Cases, const std::vector<ProfileRoutine>& Routines) {
  std::string text = "\nPairs: where two routines change places (a lead must hold at two lengths)\n";
  for (const ProfileCase& item : Cases) {
    text += CaseTitle(item) + "\n";
    for (size_t first = 0; first < Routines.size(); ++first) {
      for (size_t second = first + 1; second < Routines.size(); ++second) {
        std::string changes;
        // A negative Ahead stands for the first routine of the pair, any other value for the
        // second.
        for (const PairCrossover& crossover : CasePairCrossovers(item, first, second))
          changes += (changes.empty() ? "" : ", ") + Routines[crossover.Ahead < 0 ? first : second].Name +
                     " ahead from " + std::to_string(crossover.From) + " (other last ahead at " +
                     std::to_string(crossover.LastBefore) + ")";
        text += "  " + Routines[first].Name + " / " + Routines[second].Name + ": " +
                (changes.empty() ? "no change of places" : changes) + "\n";
      }
    }
  }
  return text;
}

}  // namespace

// Takes the median of the last entry, the empty routine, at each point and sums these up; spoiled
// points count as well. Point medians of 2.0, 2.2 and 3.0 ns give a median of 2.2, lowest 2.0 and
// highest 3.0.
HarnessCost HarnessCostOf(const ProfileMeasurement& Measurement) {
  std::vector<double> medians;
  for (const PointFigures& point : Measurement.Points) medians.push_back(NsEstimate(point, point.Ns.size() - 1).Median);
  // Returns zeros when there are no points, as the minimum and maximum below need at least one
  // element to dereference.
  if (medians.empty()) return {};
  return {EstimateMedian(medians).Median, *std::min_element(medians.begin(), medians.end()),
          *std::max_element(medians.begin(), medians.end())};
}

std::string ProfileReportText(const ProfileContext& Context, const std::vector<ProfileRoutine>& Routines,
                              const ProfileMeasurement& Measurement) {
  // The context's lines are prose: wrapped to the report's width.
  std::string text;
  const std::string context = ContextText(Context, Routines, Measurement);
  // Passes one line at a time, without its newline. A last line lacking a newline ends at the
  // text's size, and start then lies past it, which ends the loop.
  for (size_t start = 0, end; start < context.size(); start = end + 1) {
    end = context.find('\n', start);
    if (end == std::string::npos) end = context.size();
    text += WrapText(context.substr(start, end - start));
  }
  // The cases hold pointers into Measurement.Points, so they are of use only while the measurement
  // stays unchanged.
  const std::vector<ProfileCase> cases = CasesOf(Measurement);
  for (const ProfileCase& item : cases) text += "\n" + CaseTable(item, Routines);

  std::vector<std::string> names;
  for (const ProfileRoutine& routine : Routines) names.push_back(routine.Name);
  // The margins are printed from the constants themselves, so the text follows them; TieMargin is
  // a fraction, hence the factor 100.
  text += "\n" + WrapText("Crossovers: the fastest routine per length range; a tie where the others are not shown "
                          "more than " + Format("%.0f", TieMargin * 100) + " % and " + Format("%.2f", TieFloorNs) +
                          " ns slower (paired rounds, 95 % interval). The margin is on the time per call as "
                          "measured, the harness cost included (totals), not on the routines' own time; spoiled "
                          "points are left out.",
                          "");
  for (const ProfileCase& item : cases) {
    text += CaseTitle(item) + "\n";
    for (const CrossoverRange& range : CaseCrossovers(item)) text += CrossoverRangeText(range, names) + "\n";
  }
  // A pair needs two routines, and the upper limit keeps this section to 6 pairs per case.
  if (Routines.size() >= 2 && Routines.size() <= MostRoutinesForPairs) text += PairsText(cases, Routines);
  for (size_t n = 0; n < Routines.size(); ++n) {
    std::string wrong;
    // The size is tested before an entry is added, so the last one may carry the list past 200
    // characters; after that no more are added.
    for (const PointFigures& point : Measurement.Points)
      if (point.Wrong[n] && wrong.size() < 200)
        wrong += " " + std::to_string(point.Length) + "@" + OffsetsName(point.Offsets) + "/" + DifferenceName(point.Place);
    if (!wrong.empty()) text += "Wrong answers of " + Routines[n].Name + " at length@offsets/difference:" + wrong + "\n";
  }
  return text;
}
