// SPDX-License-Identifier: MIT
#include "CpuToolOptions.h"

#include <QCommandLineParser>
#include <QStringList>

const char* const CpuToolUsage =
    "usage: tessarine-cpu [--json] [--clock] [DUMP]\n"
    "       tessarine-cpu --dump > DUMP\n"
    "Prints the target, CPU tag, instruction sets and processor description\n"
    "that tessarine gives this machine, or the processor recorded in the CPUID\n"
    "dump DUMP: lines such as \"CPUID 00000001: 000206A7-00100800-1FBAE3FF-BFEBFBFF\"\n"
    "(blanks may stand for the colon and the dashes), the output of \"cpuid -r\"\n"
    "(\"   0x00000001 0x00: eax=0x000206a7 ebx=...\"), words (\"0x00000001 0x000206A7\n"
    "0x00100800 0x1FBAE3FF 0xBFEBFBFF\"), a cpuid_tool --save file\n"
    "(\"basic_cpuid[1]=000206a7 ...\"), or the folder hwloc-gather-cpuid writes.\n"
    "\n"
    "  --json     the description as one JSON object\n"
    "  --clock    measure this machine's clock rate too (0.75 s), as the\n"
    "             result files' header does\n"
    "  --dump     write this machine's CPUID dump to standard output, one block\n"
    "             per logical processor this program may run on\n"
    "  -h, --help     this text\n"
    "  --version      the program's name and version\n"
    "\n"
    "Exit status: 0 done, 1 output could not be written, 2 wrong arguments or a\n"
    "dump that cannot be read.\n";

namespace {

CpuToolOptions UsageError(std::string error) {
  CpuToolOptions options;
  options.Do = CpuToolOptions::Action::UsageError;
  options.Error = std::move(error);
  return options;
}

}  // namespace

CpuToolOptions ParseCpuToolOptions(const std::vector<std::string>& Arguments) {
  QCommandLineParser parser;
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
  const QCommandLineOption help(QStringList{"h", "help"});
  const QCommandLineOption version("version");
  const QCommandLineOption json("json");
  const QCommandLineOption clock("clock");
  const QCommandLineOption dump("dump");
  parser.addOptions({help, version, json, clock, dump});
  parser.addPositionalArgument("DUMP", "");

  // The parser skips the first entry as the program's name.
  QStringList line{"tessarine-cpu"};
  for (const std::string& argument : Arguments) line << QString::fromStdString(argument);
  const bool parsed = parser.parse(line);

  CpuToolOptions options;
  if (parser.isSet(help)) {
    options.Do = CpuToolOptions::Action::Help;
    return options;
  }
  if (parser.isSet(version)) {
    options.Do = CpuToolOptions::Action::Version;
    return options;
  }
  if (!parsed) return UsageError(parser.errorText().toStdString());

  const QStringList files = parser.positionalArguments();
  if (files.size() > 1) return UsageError("one DUMP at most, not " + std::to_string(files.size()));
  options.Json = parser.isSet(json);
  options.Clock = parser.isSet(clock);
  // The name as typed: bytes that are no UTF-8 would not survive QString.
  for (const std::string& argument : Arguments)
    if (!files.isEmpty() && QString::fromStdString(argument) == files.front())
      options.DumpFile = argument;
  if (parser.isSet(dump)) {
    if (options.Json || options.Clock || !files.isEmpty())
      return UsageError("--dump writes this machine's dump and takes nothing else");
    options.Do = CpuToolOptions::Action::Dump;
  }
  if (options.Clock && !files.isEmpty())
    return UsageError("--clock measures this machine; a dump has no clock rate");
  return options;
}
