// SPDX-License-Identifier: MIT
#include "CheckOptions.h"

#include <charconv>

namespace {

// More rounds than this would run for hours; a typing error is likelier.
constexpr int MostRounds = 1000;
// A day: a longer step is a routine that hangs.
constexpr int LongestTimeout = 86400;

int WholeNumber(const std::string& text, int least, int most, const std::string& what) {
  int number = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  if (text.empty() || error != std::errc() || stop != end || number < least || number > most)
    throw UsageError(what + " from " + std::to_string(least) + " to " + std::to_string(most) + ", not \"" +
                     text + "\"");
  return number;
}

int RoundCount(const std::string& text) {
  return WholeNumber(text, 1, MostRounds, "--repeat needs a number of rounds");
}

int TimeoutSeconds(const std::string& text) {
  return WholeNumber(text, 1, LongestTimeout, "--timeout needs a number of seconds");
}

}  // namespace

CheckOptions ParseCheckOptions(const std::vector<std::string>& Arguments) {
  ProgramOptions program;
  QCommandLineParser& parser = program.Parser();
  const QCommandLineOption validateOnly(QStringLiteral("validate-only"));
  const QCommandLineOption benchmarkOnly(QStringLiteral("benchmark-only"));
  const QCommandLineOption memcmpStyle(QStringLiteral("memcmp-style"));
  const QCommandLineOption json(QStringLiteral("json"));
  const QCommandLineOption repeat(QStringLiteral("repeat"), QString(), QStringLiteral("N"));
  const QCommandLineOption timeout(QStringLiteral("timeout"), QString(), QStringLiteral("SECONDS"));
  parser.addOptions({validateOnly, benchmarkOnly, memcmpStyle, json, repeat, timeout});

  QStringList arguments;
  for (const std::string& argument : Arguments) arguments.append(QString::fromLocal8Bit(argument));
  CheckOptions options;
  switch (program.Read(arguments)) {
    case ProgramRequest::Help: options.Help = true; return options;
    case ProgramRequest::Version: options.Version = true; return options;
    case ProgramRequest::Run: break;
  }
  const QStringList positional = parser.positionalArguments();
  if (positional.size() != 2)
    throw UsageError("needs a library and a symbol, got " + std::to_string(positional.size()) +
                     (positional.size() == 1 ? " argument" : " arguments"));
  if (parser.isSet(validateOnly) && parser.isSet(benchmarkOnly))
    throw UsageError("--validate-only and --benchmark-only exclude each other");
  if (parser.isSet(validateOnly) && parser.isSet(repeat))
    throw UsageError("--repeat needs the benchmark, not --validate-only");
  options.Library = positional[0].toLocal8Bit().toStdString();
  options.Symbol = positional[1].toLocal8Bit().toStdString();
  options.Validate = !parser.isSet(benchmarkOnly);
  options.Benchmark = !parser.isSet(validateOnly);
  options.MemcmpStyle = parser.isSet(memcmpStyle);
  options.Json = parser.isSet(json);
  if (parser.isSet(repeat)) options.Repeat = RoundCount(parser.value(repeat).toLocal8Bit().toStdString());
  if (parser.isSet(timeout))
    options.TimeoutSeconds = TimeoutSeconds(parser.value(timeout).toLocal8Bit().toStdString());
  return options;
}

std::string CheckUsage() {
  return "Usage: tessarine-check LIBRARY SYMBOL [options]\n"
         "\n"
         "Loads SYMBOL from the shared library LIBRARY and checks it as the tool checks\n"
         "its candidates: the calling convention (callee-saved registers, direction\n"
         "flag, MMX/x87 state), the sixteen validation tests, and the benchmark, beside\n"
         "the reference CompareMem in the same run. SYMBOL is a routine\n"
         "  uint8_t f(const void* P1, const void* P2, int32_t Length)\n"
         "that answers 1 when the first Length bytes are equal and 0 when not (1 for a\n"
         "Length of 0 or less, reading nothing). A LIBRARY without a slash is looked\n"
         "for in the current folder first, then where the dynamic loader looks.\n"
         "\n"
         "Options:\n"
         "  --validate-only   the calling convention and the validation tests\n"
         "  --benchmark-only  the calling convention and the benchmark\n"
         "  --memcmp-style    SYMBOL is int f(const void*, const void*, size_t),\n"
         "                    0 when equal, like the C library's memcmp\n"
         "  --repeat N        benchmark both routines N times, alternately, and report\n"
         "                    the best and the spread\n"
         "  --json            the result as one JSON object, with the system description\n"
         "  --timeout SECONDS the longest one step may take: loading the library, the\n"
         "                    calling convention, the validation, each benchmark (default " +
         std::to_string(CheckOptions::DefaultTimeoutSeconds) +
         ",\n"
         "                    ample for the tool's slowest candidate on two busy cores)\n"
         "  -h, --help        print this text and exit\n"
         "  --version         print the program's name and version and exit\n"
         "\n"
         "The routine runs in a process of its own: one that loops, ends the process or\n"
         "crashes is reported as failed, and what it prints goes to standard error.\n"
         "\n"
         "Exit status:\n"
         "  0  the routine passed what was run\n"
         "  1  the routine failed\n"
         "  2  a usage error, a library that cannot be loaded or a missing symbol\n"
         "\n"
         "Examples:\n"
         "  $ gcc -O2 -shared -fPIC -o libmine.so mine.c\n"
         "  $ tessarine-check ./libmine.so MyCompare\n"
         "  $ tessarine-check libc.so.6 memcmp --memcmp-style --repeat 3\n";
}
