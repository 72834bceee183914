#include "CommandLine.h"

#include <algorithm>

#include "BatchSwitches.h"
#include "CandidateRegistry.h"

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

bool AsksForHelp(const QStringList& Arguments) { return Arguments.contains(QStringLiteral("--help")); }

// Qt's options that take the next argument as their value, as Qt reads them.
bool IsQtOptionWithValue(const QString& Argument) {
  static const QStringList options = {
      "platform", "platformpluginpath", "platformtheme", "plugin",     "qwindowgeometry", "geometry",
      "qwindowtitle", "title",           "qwindowicon",   "icon",       "session",         "style",
      "stylesheet"};
  const QString name = Argument.startsWith(QLatin1String("--")) ? Argument.mid(2) : Argument.mid(1);
  return Argument.startsWith(u'-') && options.contains(name);
}

bool PlatformLacksItsValue(const QStringList& Typed) {
  for (qsizetype n = 0; n < Typed.size(); ++n) {
    if (!IsQtOptionWithValue(Typed[n])) continue;
    const bool platform = Typed[n] == QLatin1String("-platform") || Typed[n] == QLatin1String("--platform");
    if (n + 1 == Typed.size()) return platform;
    const QString& value = Typed[++n];  // an option's value is no option of its own
    if (platform && (value.isEmpty() || value.startsWith(u'-') || IsToolSwitch(value))) return true;
  }
  return false;
}

WithoutDisplay ChooseWithoutDisplay(const QStringList& Typed, const QStringList& Left) {
  const BatchSwitches switches = ParseBatchSwitches(Typed);
  if (switches.Benchmark || switches.Validate) return WithoutDisplay::RunBatch;
  if (switches.Clear && std::all_of(Left.begin(), Left.end(), IsToolSwitch)) return WithoutDisplay::ClearOnly;
  return WithoutDisplay::ShowUsage;
}

QString UsageText(const QString& ProgramName) {
  return QStringLiteral(
             "Usage: %1 [-C] [-V | -B]\n"
             "       %1 --help\n"
             "\n"
             "Checks and times %2 implementations of CompareMem. Without a switch it\n"
             "opens its window, which needs a display.\n"
             "\n"
             "  -C      delete the validation and the benchmark result file first\n"
             "  -V      validate every candidate, append the outcome to the validation\n"
             "          result file, and exit\n"
             "  -B      benchmark every candidate, append the outcome to the benchmark\n"
             "          result file, and exit (wins over -V)\n"
             "  --help  print this text and exit\n"
             "\n"
             "A switch may also start with \"/\", and its letter may be lower case.\n"
             "The result files are written to the current folder. A run shows its\n"
             "progress on standard error and a summary on standard output.\n")
      .arg(ProgramName)
      .arg(CandidateTable().size());
}

QString PlatformWithoutValueText(const QString& ProgramName) {
  return QStringLiteral("%1: -platform needs the name of a display platform, such as offscreen or xcb.\n\n")
             .arg(ProgramName) +
         UsageText(ProgramName);
}

QString NoDisplayText(const QString& ProgramName) {
  return QStringLiteral(
             "%1: the window needs a display, and there is none; without one, run with\n"
             "-V, -B or -C.\n\n")
             .arg(ProgramName) +
         UsageText(ProgramName);
}
