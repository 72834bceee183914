// SPDX-License-Identifier: MIT
#include "CommandLine.h"

#include <algorithm>

#include "BatchSwitches.h"
#include "CandidateRegistry.h"
#include "ProgramOptions.h"

namespace {

// Reads the command line twice over: once as typed, before Qt removes its own options, and once as
// what Qt left. Small predicates classify single arguments; the functions above them scan a whole
// list and return a yes or no, or the choice of what to do without a display. The remaining
// functions only build texts and print nothing. IsToolSwitch is the common test of what belongs to
// the tool, so the choice and the message explaining it sort arguments alike.
bool IsToolSwitch(const QString& Argument) {
  return IsSwitch(Argument, u'C') || IsSwitch(Argument, u'B') || IsSwitch(Argument, u'V');
}

}  // namespace

QStringList TypedArguments(int Argc, char** Argv) {
  QStringList arguments;
  // Starts at 1 because argv[0] is the program; with no arguments the list stays empty.
  for (int n = 1; n < Argc; ++n) arguments.append(QString::fromLocal8Bit(Argv[n]));
  return arguments;
}

bool AsksForHelp(const QStringList& Arguments) {
  return Arguments.contains(QStringLiteral("--help")) || Arguments.contains(QStringLiteral("-h"));
}

bool AsksForVersion(const QStringList& Arguments) { return Arguments.contains(QStringLiteral("--version")); }

// Qt's options that take the next argument as their value, as Qt reads them.
bool IsQtOptionWithValue(const QString& Argument) {
  // Names are stored without dashes, so one entry serves both the "-style" and the "--style"
  // spelling.
  static const QStringList options = {
      "platform", "platformpluginpath", "platformtheme", "plugin",     "qwindowgeometry", "geometry",
      "qwindowtitle", "title",           "qwindowicon",   "icon",       "session",         "style",
      "stylesheet"};
  const QString name = Argument.startsWith(QLatin1String("--")) ? Argument.mid(2) : Argument.mid(1);
  // The dash test is needed because the name is cut off blindly: "xstyle" would also leave
  // "style".
  return Argument.startsWith(u'-') && options.contains(name);
}

bool PlatformLacksItsValue(const QStringList& Typed) {
  // Walks option by option rather than searching for "-platform", since that word may itself be
  // the value of another option: in "-style -platform" it is consumed as the style and not
  // reported.
  for (qsizetype n = 0; n < Typed.size(); ++n) {
    if (!IsQtOptionWithValue(Typed[n])) continue;
    const bool platform = Typed[n] == QLatin1String("-platform") || Typed[n] == QLatin1String("--platform");
    // Nothing follows the last argument; another option lacking its value there is not this
    // function's concern, so the result is false.
    if (n + 1 == Typed.size()) return platform;
    const QString& value = Typed[++n];  // an option's value is no option of its own
    // The switch test catches what the dash test misses, a tool switch written with "/":
    // "-platform /V" counts as lacking its value, "-platform offscreen -V" does not.
    if (platform && (value.isEmpty() || value.startsWith(u'-') || IsToolSwitch(value))) return true;
  }
  return false;
}

WithoutDisplay ChooseWithoutDisplay(const QStringList& Typed, const QStringList& Left) {
  const BatchSwitches switches = ParseBatchSwitches(Typed);
  // Tested before Clear, so "-C -V" is a batch run and not a mere deletion.
  if (switches.Benchmark || switches.Validate) return WithoutDisplay::RunBatch;
  // The switch is looked up in Typed but strangers in Left, so Qt's own options do not spoil a
  // lone -C. An empty Left passes; "-C foo" falls through to the usage.
  if (switches.Clear && std::all_of(Left.begin(), Left.end(), IsToolSwitch)) return WithoutDisplay::ClearOnly;
  return WithoutDisplay::ShowUsage;
}

QString UsageText(const QString& ProgramName) {
  // The first arg call fills each %1 with the program name, the second puts the current size of
  // the candidate table into %2, so the count follows the table.
  return QStringLiteral(
             "Usage: %1 [-C] [-V | -B]\n"
             "  or:  %1 -h | --help | --version\n"
             "\n"
             "Checks and times %2 implementations of CompareMem. Without a switch it\n"
             "opens its window, which needs a display. A run shows its progress on\n"
             "standard error and a summary on standard output; it needs no display.\n"
             "\n"
             "Options:\n"
             "  -C          delete the validation and the benchmark result file first\n"
             "  -V          validate every candidate, append the outcome to the validation\n"
             "              result file, and exit\n"
             "  -B          benchmark every candidate, append the outcome to the benchmark\n"
             "              result file, and exit (wins over -V)\n"
             "  -h, --help  print this text and exit\n"
             "  --version   print the program's name and version and exit\n"
             "A switch may also start with \"/\", and its letter may be lower case.\n"
             "\n"
             "Exit status:\n"
             "  0  the run ended (failed candidates are results), or -C alone ran\n"
             "  1  a result file could not be read or written (the run's block then goes\n"
             "     to standard output)\n"
             "  2  without a display, a command line that runs nothing\n"
             "\n"
             "Files:\n"
             "  CompareMem_<version>_Validation_<CPU tag>.txt\n"
             "                      the validation result file, in the current folder\n"
             "  CompareMem_<version>_Benchmark_<CPU tag>.txt\n"
             "                      the benchmark result file, in the current folder\n"
             "Each run appends a block of two header lines and the report lines, with\n"
             "CR LF line ends, under a lock on the file's name with \".lock\" added.\n"
             "\n"
             "Examples:\n"
             "  $ %1 -C -V\n"
             "  $ %1 -B\n")
      .arg(ProgramName)
      .arg(CandidateTable().size());
}

QString PlatformWithoutValueText(const QString& ProgramName) {
  // arg binds to the short literal alone; the usage is appended with its own markers already
  // filled.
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

QString WithoutDisplayUsageText(const QString& ProgramName, const QStringList& Left) {
  QStringList unknown;
  for (const QString& argument : Left)
    if (!IsToolSwitch(argument)) unknown.append(u'"' + argument + u'"');
  // With no stranger to name, the missing display is the whole reason.
  if (unknown.isEmpty()) return NoDisplayText(ProgramName);
  // The arg overload with several strings replaces the markers in one pass, so a "%4" inside a
  // typed argument is printed as it stands.
  return QStringLiteral("%1: unknown %2 %3; without a display only -V, -B and -C run.\n%4\n")
      .arg(ProgramName, unknown.size() == 1 ? QStringLiteral("argument") : QStringLiteral("arguments"),
           unknown.join(QStringLiteral(", ")), TryHelpText(ProgramName));
}
