#include "CommandLine.h"

#include <algorithm>

#include "BatchSwitches.h"
#include "CandidateRegistry.h"
#include "ProgramOptions.h"

namespace {

bool IsToolSwitch(const QString& Argument) {
  return IsSwitch(Argument, u'C') || IsSwitch(Argument, u'B') || IsSwitch(Argument, u'V');
}

}  // namespace

QStringList TypedArguments(int Argc, char** Argv) {
  QStringList arguments;
  for (int n = 1; n < Argc; ++n) arguments.append(QString::fromLocal8Bit(Argv[n]));
  return arguments;
}

bool AsksForHelp(const QStringList& Arguments) {
  return Arguments.contains(QStringLiteral("--help")) || Arguments.contains(QStringLiteral("-h"));
}

bool AsksForVersion(const QStringList& Arguments) { return Arguments.contains(QStringLiteral("--version")); }

WithoutDisplay ChooseWithoutDisplay(const QStringList& Typed, const QStringList& Left) {
  const BatchSwitches switches = ParseBatchSwitches(Typed);
  if (switches.Benchmark || switches.Validate) return WithoutDisplay::RunBatch;
  if (switches.Clear && std::all_of(Left.begin(), Left.end(), IsToolSwitch)) return WithoutDisplay::ClearOnly;
  return WithoutDisplay::ShowUsage;
}

QString UsageText(const QString& ProgramName) {
  return QStringLiteral(
             "Usage: %1 [-C] [-V | -B]\n"
             "  or:  %1 -h | --help | --version\n"
             "\n"
             "Checks and times %2 implementations of CompareMem. Without a switch it\n"
             "opens its window, which needs a display.\n"
             "\n"
             "  -C          delete the validation and the benchmark result file first\n"
             "  -V          validate every candidate, append the outcome to the validation\n"
             "              result file, and exit\n"
             "  -B          benchmark every candidate, append the outcome to the benchmark\n"
             "              result file, and exit (wins over -V)\n"
             "  -h, --help  print this text and exit\n"
             "  --version   print the program's name and version and exit\n"
             "\n"
             "A switch may also start with \"/\", and its letter may be lower case.\n"
             "The result files are written to the current folder. A run shows its\n"
             "progress on standard error and a summary on standard output.\n")
      .arg(ProgramName)
      .arg(CandidateTable().size());
}

QString NoDisplayText(const QString& ProgramName) {
  return QStringLiteral(
             "%1: the window needs a display, and there is none; without one, run with\n"
             "-V, -B or -C.\n\n")
             .arg(ProgramName) +
         UsageText(ProgramName);
}

QString WithoutDisplayUsageText(const QString& ProgramName, const QStringList& Left) {
  QStringList unknown;
  for (const QString& argument : Left)
    if (!IsToolSwitch(argument)) unknown.append(u'"' + argument + u'"');
  if (unknown.isEmpty()) return NoDisplayText(ProgramName);
  return QStringLiteral("%1: unknown %2 %3; without a display only -V, -B and -C run.\n%4\n")
      .arg(ProgramName, unknown.size() == 1 ? QStringLiteral("argument") : QStringLiteral("arguments"),
           unknown.join(QStringLiteral(", ")), TryHelpText(ProgramName));
}
