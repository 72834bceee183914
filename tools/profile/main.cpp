// tessarine-profile: time per call of compare routines over a grid of
// lengths, block offsets and difference places, with the fastest routine per
// length range. Progress on standard error, results on standard output.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <exception>
#include <iostream>
#include <memory>
#include <system_error>

#include "BatchProgress.h"
#include "CandidateRegistry.h"
#include "CheckReport.h"
#include "FaultGuard.h"
#include "KorvanixCPUID.h"
#include "LastLevelCache.h"
#include "MachineConditions.h"
#include "ProfileOptions.h"
#include "ProfileProgressLine.h"
#include "ProfileReport.h"
#include "ProfileUsageError.h"
#include "RoundOrder.h"
#include "RoutineSelection.h"
#include "SystemInfoUnit.h"
#include "UserRoutine.h"
#include "WholeFiles.h"

namespace {

constexpr int StatusMeasured = 0;
constexpr int StatusFailed = 1;
constexpr int StatusUsage = 2;

void ReportError(const std::string& Message) { std::cerr << "tessarine-profile: " << Message << "\n"; }

// The reference and the first copy of every algorithm, or what the options name.
std::vector<ProfileRoutine> SelectedCandidates(const ProfileOptions& Options) {
  const std::vector<CandidateEntry>& table = CandidateTable();
  std::vector<int> indices;
  if (Options.Patterns.empty() && !Options.All) {
    for (size_t n = 0; n < table.size(); ++n)
      if (n == 0 || table[n].DisplayName.endsWith(QLatin1String("_a"))) indices.push_back(int(n));
  } else {
    QStringList patterns;
    for (const std::string& pattern : Options.Patterns) patterns.append(QString::fromStdString(pattern));
    indices = SelectCandidates(patterns, Options.All);
  }
  std::vector<ProfileRoutine> routines;
  for (const int n : indices)
    routines.push_back({table[size_t(n)].DisplayName.toStdString(), table[size_t(n)].Routine,
                        reinterpret_cast<const void*>(table[size_t(n)].Routine)});
  return routines;
}

std::optional<double> StolenSeconds(const std::optional<ProcessorTimes>& Before,
                                    const std::optional<ProcessorTimes>& After) {
  if (!Before || !After) return std::nullopt;
  return double(After->Stolen - Before->Stolen) * SecondsPerClockTick();
}

}  // namespace

int main(int argc, char** argv) {
  ProfileOptions options;
  try {
    options = ParseProfileOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const ProfileUsageError& error) {
    ReportError(std::string(error.what()) + "\nTry 'tessarine-profile --help'.");
    return StatusUsage;
  }
  if (options.Help) {
    std::cout << ProfileUsage();
    return StatusMeasured;
  }
  if (options.Version) {
    std::cout << "tessarine-profile " << GetProgramVersion() << "\n";
    return StatusMeasured;
  }

  std::vector<ProfileRoutine> routines;
  std::vector<std::unique_ptr<UserRoutine>> userRoutines;
  int processor = 0;
  try {
    DetectCPU();
    DetectTarget();
    routines = SelectedCandidates(options);
    for (const std::string& text : options.UserRoutines) {
      userRoutines.push_back(std::make_unique<UserRoutine>(*ReadUserRoutineRequest(text)));
      const UserRoutine& user = *userRoutines.back();
      std::cerr << "Checking " << text << "...\n";
      const std::string problem = user.Check();
      if (!problem.empty()) {
        ReportError(text + " failed its checks: " + problem);
        return StatusFailed;
      }
      routines.push_back({user.Request().Symbol, user.Routine(), user.Address()});
    }
    processor = options.Cpu.value_or(CurrentProcessor());
    try {
      HoldCallingThreadOn(processor);
    } catch (const std::system_error& error) {
      ReportError("--cpu " + std::to_string(processor) + ": this process cannot run there (" + error.code().message() + ")");
      return StatusUsage;
    }
  } catch (const SelectionError& error) {
    ReportError(error.what());
    return StatusUsage;
  } catch (const LoadError& error) {
    ReportError(error.what());
    return StatusUsage;
  } catch (const std::exception& error) {
    ReportError(error.what());
    return StatusFailed;
  }

  ProfileContext context;
  context.System = SystemDescriptionJson();
  context.Processor = processor;
  context.Cold = options.Grid.Cold;
  context.Rounds = options.Rounds;
  context.TimeLimitSeconds = options.TimeLimitSeconds;
  context.Seed = options.Seed.value_or(FreshSeed());
  context.Cache = FindLastLevelCache(processor);
  context.Started = QDateTime::currentDateTime().toString(Qt::ISODate).toStdString();
  int longest = 0;
  for (const int32_t length : options.Grid.Lengths) longest = std::max(longest, length);

  ProfileMeasurement measurement;
  try {
    ProfileBuffers buffers(longest, options.Grid.Cold, context.Cache.Bytes);
    context.BufferBytes = buffers.BufferBytes();
    context.FrequencyPolicy = FrequencyPolicy(processor);
    context.LoadBefore = LoadAverages();
    const std::optional<ProcessorTimes> before = ReadProcessorTimes(processor);
    std::cerr << "Profiling " << routines.size() << " routines on processor " << processor << ", seed "
              << context.Seed << ", at most " << options.TimeLimitSeconds << " s\n";
    ProfileProgressLine progress(stderr, BatchProgress::IsTerminal(stderr));
    const ProfileSettings settings{options.Rounds, double(options.TimeLimitSeconds), context.Seed};
    // The points come in shuffled order: a plain line every tenth of them.
    measurement = MeasureProfile(routines, options.Grid, buffers, settings,
                                 [&](int Done, int Count, const PointFigures& Point) {
                                   progress.PointDone(Done, Count, Point,
                                                      Done == Count || Done % std::max(1, Count / 10) == 0);
                                 });
    progress.End();
    context.StolenSeconds = StolenSeconds(before, ReadProcessorTimes(processor));
    context.LoadAfter = LoadAverages();
  } catch (const ProcessorFault& fault) {
    ReportError(std::string("a routine faulted: ") + fault.what());
    return StatusFailed;
  } catch (const std::exception& error) {
    ReportError(error.what());
    return StatusFailed;
  }

  std::cout << (options.Json ? ProfileJson(context, routines, options.Grid, measurement)
                             : ProfileReportText(context, routines, measurement))
            << std::flush;
  if (!options.CsvFile.empty()) {
    try {
      ReplaceWholeFile(options.CsvFile, ProfileCsv(routines, measurement));
    } catch (const std::exception& error) {
      ReportError(options.CsvFile + ": cannot write the table: " + error.what());
      return StatusFailed;
    }
  }
  return StatusMeasured;
}
