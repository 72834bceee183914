// SPDX-License-Identifier: MIT
#include "CpuToolOptions.h"

#include "OptionTable.h"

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

CpuToolOptions Refused(std::string error) {
  CpuToolOptions options;
  options.Do = CpuToolOptions::Action::UsageError;
  options.Error = std::move(error);
  return options;
}

CpuToolOptions Parsed(const std::vector<std::string>& Arguments) {
  CpuToolOptions options;
  bool dump = false;
  const std::vector<OptionRow> table = {SwitchRow("json", options.Json), SwitchRow("clock", options.Clock),
                                        SwitchRow("dump", dump)};
  std::vector<std::string> files;
  switch (ReadOptionTable(table, Arguments, files)) {
    case ProgramRequest::Help: options.Do = CpuToolOptions::Action::Help; return options;
    case ProgramRequest::Version: options.Do = CpuToolOptions::Action::Version; return options;
    case ProgramRequest::Run: break;
  }
  if (files.size() > 1) return Refused("one DUMP at most, not " + std::to_string(files.size()));
  if (!files.empty()) options.DumpFile = files.front();
  if (dump) {
    if (options.Json || options.Clock || !files.empty())
      return Refused("--dump writes this machine's dump and takes nothing else");
    options.Do = CpuToolOptions::Action::Dump;
  }
  if (options.Clock && !files.empty()) return Refused("--clock measures this machine; a dump has no clock rate");
  return options;
}

}  // namespace

CpuToolOptions ParseCpuToolOptions(const std::vector<std::string>& Arguments) {
  try {
    return Parsed(Arguments);
  } catch (const UsageError& error) {
    return Refused(error.what());
  }
}
