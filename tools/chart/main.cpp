// SPDX-License-Identifier: MIT
// tessarine-chart: draws benchmark result files as one picture. Reads the
// files, works out the chart, and draws it offscreen: it never needs a
// display and never shows a window.
#include <QApplication>
#include <QFileInfo>
#include <cstdio>
#include <string_view>
#include <vector>

#include "BenchmarkRun.h"
#include "ChartArguments.h"
#include "ChartInput.h"
#include "ChartModel.h"
#include "ChartOutput.h"
#include "ChartScene.h"
#include "DataOutput.h"
#include "OutputSink.h"
#include "ProfileChartOutput.h"
#include "QuietMessages.h"
#include "RankingChart.h"
#include "StandardOutput.h"

namespace {

const QString ProgramName = QStringLiteral("tessarine-chart");
constexpr int WriteFailed = 1;
constexpr int InputError = 2;

void PrintError(const QString& Message) {
  std::fprintf(stderr, "%s: %s\n", ProgramName.toLocal8Bit().constData(), Message.toLocal8Bit().constData());
}

// Whether writing the picture would replace one of the result files.
const QString* OverwrittenResultFile(const ChartArguments& Arguments) {
  const QString output = QFileInfo(Arguments.OutputFileName).canonicalFilePath();
  if (output.isEmpty()) return nullptr;  // no such file yet
  for (const QString& name : Arguments.ResultFileNames)
    if (QFileInfo(name).canonicalFilePath() == output) return &name;
  return nullptr;
}

// --format csv|json: every result line of the files' blocks, to the output
// file or to standard output.
int WriteData(const ChartArguments& Arguments) {
  std::vector<ResultRow> rows;
  for (const QString& name : Arguments.ResultFileNames) {
    QStringList notes;
    try {
      const std::vector<ResultRow> read = ReadResultRows(
          name, Arguments.BlockGiven ? std::optional<int>(Arguments.BlockNumber) : std::nullopt, notes);
      rows.insert(rows.end(), read.begin(), read.end());
    } catch (const ChartInputError& error) {
      for (const QString& note : notes) PrintError(note);
      PrintError(QString::fromLocal8Bit(error.what()));
      return InputError;
    }
    for (const QString& note : notes) PrintError(note);
  }
  const QByteArray data = Arguments.Format == QLatin1String("csv") ? ResultRowsCsv(rows) : ResultRowsJson(rows);
  if (Arguments.OutputFileName.isEmpty()) {
    OutputSink sink(ProgramName.toStdString());
    sink.Print(std::string_view(data.constData(), static_cast<size_t>(data.size())));
    return sink.Status(0);
  }
  try {
    WriteDataFile(data, Arguments.OutputFileName);
  } catch (const ChartOutputError& error) {
    PrintError(QString::fromLocal8Bit(error.what()));
    return WriteFailed;
  }
  std::printf("%s\n", Arguments.OutputFileName.toLocal8Bit().constData());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Read before Qt sees them: the application object would take arguments
  // such as "-style" for itself.
  QStringList arguments;
  for (int n = 1; n < argc; ++n) arguments.append(QString::fromLocal8Bit(argv[n]));

  ChartArguments chart;
  try {
    chart = ReadChartArguments(arguments);
  } catch (const UsageError& error) {
    PrintError(QString::fromLocal8Bit(error.what()));
    std::fprintf(stderr, "%s\n", TryHelpText(ProgramName).toLocal8Bit().constData());
    return InputError;
  }
  if (chart.Help) {
    std::fputs(ChartUsage().toLocal8Bit().constData(), stdout);
    return FinishStandardOutput("tessarine-chart") ? 0 : WriteFailed;
  }
  if (chart.Version) {
    std::printf("%s\n", VersionText(ProgramName).toLocal8Bit().constData());
    return FinishStandardOutput("tessarine-chart") ? 0 : WriteFailed;
  }
  try {
    CheckChartInputs(chart.ResultFileNames);
  } catch (const ChartInputError& error) {
    PrintError(QString::fromLocal8Bit(error.what()));
    return InputError;
  }
  if (const QString* resultFile = OverwrittenResultFile(chart)) {
    PrintError(QStringLiteral("%1: the output would replace this result file; name another with -o")
                   .arg(*resultFile));
    return InputError;
  }
  if (IsDataFormat(chart.Format)) return WriteData(chart);

  std::optional<ProfileData> profile;
  try {
    profile = ProfileOfArguments(chart);
  } catch (const std::runtime_error& error) {  // ChartInputError or UsageError
    PrintError(QString::fromLocal8Bit(error.what()));
    return InputError;
  }

  // A ranking of tessarine-rank --json is read and drawn after the
  // application object exists, below.
  const bool ranking = !profile && IsRankingFile(chart.ResultFileNames.first());
  std::vector<BenchmarkRun> runs;
  for (const QString& name : profile || ranking ? QStringList() : chart.ResultFileNames) {
    QStringList notes;
    try {
      runs.push_back(ReadBenchmarkRun(name, chart.BlockNumber, notes));
    } catch (const ChartInputError& error) {
      // The skipped lines first: they tell why nothing could be drawn.
      for (const QString& note : notes) PrintError(note);
      PrintError(QString::fromLocal8Bit(error.what()));
      return InputError;
    }
    for (const QString& note : notes) PrintError(note);
  }

  // Offscreen always, unless the user chose a platform: the picture then
  // does not depend on a desktop's screen, and no display is needed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
  InstallQuietMessageHandler();
  int qtArgc = 1;
  QApplication application(qtArgc, argv);
  if (ranking) return DrawRanking(chart);

  try {
    if (profile) {
      DrawProfileChart(*profile, chart);
    } else {
      const ChartModel model = FastestGroups(MakeChartModel(runs), static_cast<size_t>(chart.TopGroups));
      if (model.GroupsLeftOut > 0)
        PrintError(FastestGroupsNote(model.Panels.front().Groups.size(), model.GroupsLeftOut));
      ChartScene scene(model);
      WriteChart(scene, chart.OutputFileName);
    }
  } catch (const ChartInputError& error) {
    PrintError(QString::fromLocal8Bit(error.what()));
    return InputError;
  } catch (const ChartOutputError& error) {
    PrintError(QString::fromLocal8Bit(error.what()));
    return WriteFailed;
  }
  std::printf("%s\n", chart.OutputFileName.toLocal8Bit().constData());
  return FinishStandardOutput("tessarine-chart") ? 0 : WriteFailed;
}
