// SPDX-License-Identifier: MIT
#include "CpuToolOptions.h"

#include "OptionTable.h"

namespace {

// Reads the command line into a CpuToolOptions and writes the help text, both from one table of
// switches, so a new row shows up in each. The rows refer to the caller's variables, which must
// outlive them. Parsing first reads the table, then refuses combinations that make no sense.
// Refusals come back as a result with the UsageError action, not as an exception.
std::vector<OptionRow> OptionRows(CpuToolOptions& Options, bool& Dump) {
  return {WithHelp(SwitchRow("json", Options.Json), "the description as one JSON object"),
          WithHelp(SwitchRow("clock", Options.Clock),
                   "measure this machine's clock rate too (0.75 s), as the result files' header does"),
          WithHelp(SwitchRow("dump", Dump),
                   "write this machine's CPUID dump to standard output, one block per logical processor this "
                   "program may run on")};
}

// Starts from fresh options, so a refused line carries none of the switches or the file read
// before the fault was found.
CpuToolOptions Refused(std::string error) {
  CpuToolOptions options;
  options.Do = CpuToolOptions::Action::UsageError;
  options.Error = std::move(error);
  return options;
}

CpuToolOptions Parsed(const std::vector<std::string>& Arguments) {
  CpuToolOptions options;
  bool dump = false;
  std::vector<std::string> files;
  switch (ReadOptionTable(OptionRows(options, dump), Arguments, files)) {
    // Help and Version return before the checks below, so a conflict among the other arguments
    // does not turn them into an error.
    case ProgramRequest::Help: options.Do = CpuToolOptions::Action::Help; return options;
    case ProgramRequest::Version: options.Do = CpuToolOptions::Action::Version; return options;
    case ProgramRequest::Run: break;
  }
  // This comes before the --dump check: two files given with --dump are reported as too many
  // files.
  if (files.size() > 1) return Refused("one DUMP at most, not " + std::to_string(files.size()));
  if (!files.empty()) options.DumpFile = files.front();
  if (dump) {
    // The action is still Describe here, so --json or --clock beside --dump would otherwise be
    // dropped without a word.
    if (options.Json || options.Clock || !files.empty())
      return Refused("--dump writes this machine's dump and takes nothing else");
    options.Do = CpuToolOptions::Action::Dump;
  }
  // --json may go with a DUMP; only --clock is refused, since it needs the running machine.
  if (options.Clock && !files.empty()) return Refused("--clock measures this machine; a dump has no clock rate");
  return options;
}

}  // namespace

CpuToolOptions ParseCpuToolOptions(const std::vector<std::string>& Arguments) {
  try {
    return Parsed(Arguments);
  } catch (const UsageError& error) {
    // Faults that the table reader throws take the same form as those found in Parsed, so the
    // caller has one place to look. Exceptions of other types pass through.
    return Refused(error.what());
  }
}

std::string CpuToolUsage() {
  // The rows need variables to refer to; nothing here reads these two back.
  CpuToolOptions options;
  bool dump = false;
  return "Usage: tessarine-cpu [--json] [--clock] [DUMP]\n"
         "  or:  tessarine-cpu --dump > DUMP\n"
         "\n"
         "Prints the target, CPU tag, instruction sets and processor description\n"
         "that tessarine gives this machine, or the processor recorded in the CPUID\n"
         "dump DUMP, in any of these forms: lines such as\n"
         "  CPUID 00000001: 000206A7-00100800-1FBAE3FF-BFEBFBFF\n"
         "(blanks may stand for the colon and the dashes), the output of \"cpuid -r\"\n"
         "(\"   0x00000001 0x00: eax=0x000206a7 ebx=...\"), words\n"
         "(\"0x00000001 0x000206A7 0x00100800 0x1FBAE3FF 0xBFEBFBFF\"), a cpuid_tool\n"
         "--save file (\"basic_cpuid[1]=000206a7 ...\"), or the folder that\n"
         "hwloc-gather-cpuid writes.\n"
         "\n"
         "Options:\n" +
         OptionTableHelp(OptionRows(options, dump), 14) +
         "\n"
         "Exit status:\n"
         "  0  the identity, the JSON object or the dump was printed\n"
         "  1  the output could not be written (a full disk, a closed standard output)\n"
         "  2  a usage error, or a dump that cannot be read, is larger than 64 MiB,\n"
         "     or holds no register line or a malformed one (the message names the\n"
         "     file, the forms read and the line)\n";
}
