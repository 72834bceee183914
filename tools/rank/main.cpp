// SPDX-License-Identifier: MIT
// tessarine-rank [options] [NAME|PATTERN]...: ranks routines by the
// benchmark's workloads in interleaved rounds of slices, with intervals.
// Progress goes to standard error, the result to standard output.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <optional>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "BaselineProgram.h"
#include "BaselineReport.h"
#include "BatchProgress.h"
#include "BatchProgressText.h"
#include "DeferredInterrupts.h"
#include "FixedLayout.h"
#include "HardwareCounters.h"
#include "JsonFields.h"
#include "KorvanixCPUID.h"
#include "MachineConditions.h"
#include "OutputSink.h"
#include "ProgramErrors.h"
#include "RankJson.h"
#include "RankOptions.h"
#include "RankProgress.h"
#include "RankReport.h"
#include "RankRounds.h"
#include "RankedRoutines.h"
#include "RoundOrder.h"
#include "RoutineSelection.h"
#include "RunContext.h"
#include "SupervisedRun.h"
#include "SweepReport.h"
#include "SweepRoutines.h"
#include "SystemDescription.h"
#include "SystemInfoUnit.h"

namespace {

// Takes one run from the command line to its exit status. Help, version and a comparison of files
// return early. A measuring run first settles its address layout and supervision, then collects
// its routines, times them in rounds by a plan, and turns the measurements into a report. A sweep
// and a ranking share the plan, the rounds and the progress display, and differ in how the list is
// built and how the result is written. Errors thrown on the way become a message and a status in
// the handlers at the end.
const std::string ProgramName = "tessarine-rank";
constexpr int StatusRanked = StatusDone;

void ReportError(const std::string& Message) { ReportProgramError(ProgramName, Message); }

int UsageFailure(const std::string& Message) { return ReportUsageError(ProgramName, Message); }

// A number of rounds takes precedence over the time, which is then not mentioned.
std::string PlanText(const RankOptions& Options) {
  if (Options.Rounds) return std::to_string(*Options.Rounds) + " rounds";
  return "at most " + DurationText(Options.Time).toStdString() + " or until every ratio is known to ±" +
         Fixed(TargetPrecision(Options), 2) + " %";
}

}  // namespace

int main(int argc, char** argv) {
  // Declared outside the first try block because the rest of main reads it.
  RankOptions options;
  try {
    options = ParseRankOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const UsageError& error) {
    return UsageFailure(error.what());
  }
  if (options.Help || options.Version) {
    OutputSink sink(ProgramName);
    // Help wins when both options are given.
    sink.Print(options.Help ? RankUsage() : VersionText(QString::fromStdString(ProgramName)).toStdString() + "\n");
    return sink.Status(StatusRanked);
  }
  if (!options.CompareFile.empty()) return RunCompare(options);
  // Every measuring run with the same addresses; a user's routine's child inherits it.
  RunWithFixedLayout(argv);
  // A user's routine is called only in a child process this one supervises.
  if (const std::optional<int> status = SuperviseUserRoutines(ProgramName, options.Routines)) return *status;
  // Processor texts and the candidates' instruction sets read the record.
  DetectCPU();
  DetectTarget();
  try {
    // A baseline that cannot be compared is refused before anything is measured.
    std::optional<BaselineStep> baseline;
    // Built inside the try block, so a baseline refused here ends in the BaselineError handler
    // with the usage status.
    if (!options.BaselineFile.empty()) baseline.emplace(options);
    RunContext run(options.Processors, options.Seed);
    // The seed is read back from the run rather than from the options, so the one shown to the
    // user is the one the plan uses.
    const uint64_t seed = run.Seed;
    const auto note = [](const std::string& step) {
      SupervisionBeat("the step \"" + step + "\"");
      std::cerr << step << "...\n";
    };
    // Exactly one of the two is filled. The list below is a reference into it, so both must live
    // until the reports are written.
    std::optional<RoutineSet> routines;
    std::optional<SweptRoutines> swept;
    if (options.Sweep)
      swept = SweepRoutines(options.Routines.Names);
    else
      routines.emplace(options.Routines, RoutineSetRules{.ReferenceFirst = true}, note);
    const std::vector<RankedRoutine>& list = swept ? swept->List : routines->List();
    if (baseline && swept) throw UsageError("--baseline does not go with --sweep");
    if (baseline) baseline->CheckRoutines(list);
    // Ends its live line when it goes, before any error is written.
    const double target = TargetPrecision(options);
    RankProgress shown(stderr, BatchProgress::IsTerminal(stderr), list, target, options.EveryRound);
    run.Begin();
    shown.Note((swept ? "Sweeping " + std::to_string(swept->Algorithms.size()) + " algorithms at 16 positions beside "
                              "the reference, "
                      : "Ranking ") +
               std::to_string(list.size()) + " routines on " + ProcessorsInTurnText(run.Processors) + " for " + PlanText(options) + ", seed " + std::to_string(seed) + " (--seed " + std::to_string(seed) +
               " repeats its slices and orders)");

    // The probe lives only for this statement, so its counters are gone before the rounds start.
    if (const HardwareCounters probe; !probe.Supported())
      shown.Note("Hardware counters " + probe.Reason() + ": times only, no cycles or instructions");
    // From here an interrupt ends the run after the current slice; it is
    // raised again when this ends, after the figures are out.
    const DeferredInterrupts interrupts;
    // The fields are given by position and so must follow the order in RoundsPlan. The two empty
    // braces are Enough and BeforeVisit, which are set below where they are needed.
    RoundsPlan plan{seed, options.Rounds, options.Time, {}, DefaultVisits, 1, {}};
    // Adding the round and the pass moves the run one step on with each pass and also shifts the
    // start from round to round: round 0 makes steps 0, 1, 2, 3 and round 1 makes 1, 2, 3, 4.
    plan.BeforeVisit = [&run](int Round, int Visit) { run.HoldForStep(Round + Visit); };
    // A sweep keeps the single repeat, since its ratios are taken to the fastest position and not
    // to the reference.
    if (!swept) plan.FirstRoutineRepeats = ReferenceRepeats;
    // Uses the same target and choice of rounds as the final figures, so the run stops by the
    // measure it is later reported with.
    plan.Enough = [&options, target](const RankMeasurements& soFar) {
      return PrecisionSoFar(soFar, target, options.EveryRound).Reached();
    };
    SupervisionBeat("round 1");
    const RankMeasurements data = RunRounds(
        list, plan, [&interrupts] { return interrupts.Interrupted(); },
        [&shown](const RankMeasurements& soFar, std::chrono::duration<double> left) {
          // The beat names the round about to start: after the first complete round it says "round
          // 2". The beat for round 1 is therefore given before the call.
          SupervisionBeat("round " + std::to_string(soFar.Rounds() + 1));
          shown.RoundDone(soFar, left);
        });
    SupervisionMeasured();  // no user code runs from here
    run.End();
    // Without a complete round there is nothing to take a median of, and MakeSweepFigures would
    // throw, so the run ends here with a failure status.
    if (data.Rounds() == 0) {
      shown.Note("Interrupted before the first round was complete: no figures.");
      return StatusFailed;
    }
    // Made for a sweep as well, because the closing note takes its reason for stopping from them.
    const RankFigures figures = MakeFigures(list, data, options.EveryRound, target);
    shown.Note(data.Interrupted ? "Interrupted: the figures of the " + std::to_string(data.Rounds()) +
                                      " complete rounds follow."
                                : "Done: " + std::to_string(data.Rounds()) + " rounds; " + StopText(data, figures) + ".");
    std::string csv;
    std::string output;
    std::optional<Comparison> comparison;
    if (swept) {
      const SweepFigures sweep = MakeSweepFigures(*swept, data, options.EveryRound);
      const SweepResult result{*swept, data, sweep, run.Conditions};
      csv = SweepReportCsv(result);
      output = options.Json ? SweepReportJson(result, SystemDescriptionJson()) : SweepReportText(result);
    } else {
      const RankResult result{list, data, figures, run.Conditions};
      QJsonObject json = RankReportObject(result, SystemDescriptionJson());
      csv = RankReportCsv(result);
      std::string text = options.Json ? std::string() : RankReportText(result);
      if (baseline) {
        // The comparison reads the plain report before its own results are added to it, so these
        // two lines must keep their order.
        comparison = baseline->Compare(json);
        json = WithComparison(json, *comparison);
        csv = WithChangeColumns(csv, *comparison);
        text += "\n" + ComparisonText(*comparison);
      }
      output = options.Json ? IndentedJson(json) : text;
    }
    OutputSink sink(ProgramName);
    // The file is written before the result is printed, and the status returned at the end is
    // asked of the same sink that did both.
    if (!options.CsvFile.empty()) sink.WriteFile(options.CsvFile, csv);
    sink.Print(output);
    // The limit on slowdowns is tested only after the output, so a run that fails by it still
    // leaves its full report.
    if (comparison) {
      const std::vector<const RoutineChange*> slower = SlowerThanAllowed(*comparison, options);
      if (!slower.empty()) {
        ReportError(SlowerMessage(slower, *options.FailIfSlowerPercent));
        return StatusFailed;
      }
    }
    return sink.Status(StatusRanked);
  } catch (const BaselineError& error) {
    ReportError(error.what());
    return StatusUsage;
  } catch (const UsageError& error) {
    return UsageFailure(error.what());
  } catch (const SelectionError& error) {
    return UsageFailure(error.what());
  } catch (const LoadError& error) {
    ReportError(error.what());
    return StatusUsage;
  } catch (const RoutineFailure& error) {
    ReportError(error.what());
    return StatusFailed;
  } catch (const std::exception& error) {
    // This handler must stay last: placed earlier, it would also take the errors derived from
    // std::exception that have a handler and a status of their own.
    ReportError(error.what());
    return StatusFailed;
  }
}
