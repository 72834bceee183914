// SPDX-License-Identifier: MIT
// tessarine-profile: time per call of compare routines over a grid of
// lengths, block offsets and difference places, with the fastest routine per
// length range. Progress on standard error, results on standard output.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <exception>
#include <iostream>
#include <memory>
#include <system_error>

#include "BatchProgress.h"
#include "DeferredInterrupts.h"
#include "FixedLayout.h"
#include "FaultGuard.h"
#include "KorvanixCPUID.h"
#include "LastLevelCache.h"
#include "MachineConditions.h"
#include "OutputSink.h"
#include "ProfileOptions.h"
#include "ProfileProgressLine.h"
#include "ProfileReport.h"
#include "ProgramErrors.h"
#include "RoundOrder.h"
#include "RoutineSelection.h"
#include "RunContext.h"
#include "SupervisedRun.h"
#include "SystemDescription.h"
#include "SystemInfoUnit.h"

namespace {

const std::string ProgramName = "tessarine-profile";
constexpr int StatusMeasured = StatusDone;

void ReportError(const std::string& Message) { ReportProgramError(ProgramName, Message); }

}  // namespace

int main(int argc, char** argv) {
  ProfileOptions options;
  try {
    options = ParseProfileOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const UsageError& error) {
    return ReportUsageError(ProgramName, error.what());
  }
  if (options.Help || options.Version) {
    OutputSink sink(ProgramName);
    sink.Print(options.Help ? ProfileUsage() : VersionText(QString::fromStdString(ProgramName)).toStdString() + "\n");
    return sink.Status(StatusMeasured);
  }

  // Every measuring run with the same addresses; a user's routine's child inherits it.
  RunWithFixedLayout(argv);
  // A user's routine is called only in a child process this one supervises.
  if (const std::optional<int> status = SuperviseUserRoutines(ProgramName, options.Routines)) return *status;
  std::unique_ptr<RoutineSet> set;
  std::unique_ptr<RunContext> run;
  try {
    DetectCPU();
    DetectTarget();
    run = std::make_unique<RunContext>(options.Cpus, options.Seed);
    set = std::make_unique<RoutineSet>(options.Routines, RoutineSetRules{.FirstCopiesByDefault = true},
                                       [](const std::string& step) {
                                         SupervisionBeat("the step \"" + step + "\"");
                                         std::cerr << step << "...\n";
                                       });
  } catch (const UsageError& error) {
    return ReportUsageError(ProgramName, error.what());
  } catch (const SelectionError& error) {
    return ReportUsageError(ProgramName, error.what());
  } catch (const LoadError& error) {
    ReportError(error.what());
    return StatusUsage;
  } catch (const std::exception& error) {
    ReportError(error.what());
    return StatusFailed;
  }
  const std::vector<ProfileRoutine>& routines = set->List();
  const int processor = run->Processor;

  ProfileContext context;
  context.System = SystemDescriptionJson();
  context.Processor = processor;
  context.Processors = run->Processors;
  context.Cold = options.Grid.Cold;
  context.Rounds = options.Rounds;
  context.Visits = std::min(PointVisits, options.Rounds);
  context.TimeLimitSeconds = options.TimeLimitSeconds;
  context.Seed = run->Seed;
  context.Cache = FindLastLevelCache(processor);
  context.Started = QDateTime::currentDateTime().toString(Qt::ISODate).toStdString();
  int longest = 0;
  for (const int32_t length : options.Grid.Lengths) longest = std::max(longest, length);

  // From here an interrupt (Ctrl-C, SIGTERM) ends the run after the current
  // point; it is raised again when main ends, after the figures are out, so
  // the status tells it (130 for SIGINT, 143 for SIGTERM).
  const DeferredInterrupts interrupts;
  ProfileMeasurement measurement;
  try {
    ProfileBuffers buffers(longest, options.Grid.Cold, context.Cache.Bytes);
    context.BufferBytes = buffers.BufferBytes();
    run->Begin();
    context.FrequencyPolicy = run->Conditions.FrequencyPolicy;
    context.FixedLayout = run->Conditions.FixedLayout;
    context.LoadBefore = run->Conditions.Before.Load;
    std::cerr << "Profiling " << routines.size() << " routines on " << ProcessorsInTurnText(run->Processors) << ", seed "
              << context.Seed << ", at most " << options.TimeLimitSeconds << " s\n";
    ProfileProgressLine progress(stderr, BatchProgress::IsTerminal(stderr));
    ProfileSettings settings{options.Rounds, double(options.TimeLimitSeconds), context.Seed,
                             [&interrupts] { return interrupts.Interrupted(); }, context.Visits, {}};
    settings.BeforeVisit = [&run](int Point, int Visit) { run->HoldForStep(Point + Visit); };
    // The points come in shuffled order: a plain line every tenth of them.
    SupervisionBeat("point 1");
    measurement = MeasureProfile(routines, options.Grid, buffers, settings,
                                 [&](int Done, int Count, const PointFigures& Point) {
                                   SupervisionBeat("point " + std::to_string(Done + 1) + " of " + std::to_string(Count));
                                   progress.PointDone(Done, Count, Point,
                                                      Done == Count || Done % std::max(1, Count / 10) == 0);
                                 });
    SupervisionMeasured();  // no user code runs from here
    progress.End();
    if (measurement.Interrupted) {
      if (measurement.Points.empty()) {
        std::cerr << "Interrupted before the first point was complete: no figures.\n";
        return StatusFailed;
      }
      std::cerr << "Interrupted: the figures of the " << measurement.Points.size() << " points measured follow.\n";
    }
    run->End();
    context.StolenSeconds = run->Conditions.StolenSeconds();
    context.LoadAfter = run->Conditions.After.Load;
  } catch (const ProcessorFault& fault) {
    ReportError(std::string("a routine faulted: ") + fault.what());
    return StatusFailed;
  } catch (const std::exception& error) {
    ReportError(error.what());
    return StatusFailed;
  }

  OutputSink sink(ProgramName);
  sink.Print(options.Json ? ProfileJson(context, routines, options.Grid, measurement)
                          : ProfileReportText(context, routines, measurement));
  if (!options.CsvFile.empty()) sink.WriteFile(options.CsvFile, ProfileCsv(routines, measurement));
  return sink.Status(StatusMeasured);
}
