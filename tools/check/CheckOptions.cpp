// SPDX-License-Identifier: MIT
#include "CheckOptions.h"

#include "OptionTable.h"
#include "RoutineChoice.h"

namespace {

// More rounds than this would run for hours; a typing error is likelier.
constexpr int MostRounds = 1000;
// A day: a longer step is a routine that hangs.
constexpr int LongestTimeout = 86400;

// One table serves both the parser and the help text, so an option added here appears in both. The
// rows are tied to the caller's variables, which must outlive them. RepeatGiven is separate from
// Options.Repeat because the default of 1 is also a value the user may type.
std::vector<OptionRow> OptionRows(CheckOptions& Options, bool& ValidateOnly, bool& BenchmarkOnly, bool& RepeatGiven) {
  return {
      WithHelp(SwitchRow("validate-only", ValidateOnly), "the calling convention and the validation tests"),
      WithHelp(SwitchRow("benchmark-only", BenchmarkOnly), "the calling convention and the benchmark"),
      WithHelp(SwitchRow("memcmp-style", Options.MemcmpStyle),
               "SYMBOL is " + MemcmpStyleForm() + ", 0 when equal, like the C library's memcmp"),
      WithHelp(NotingGiven(WholeNumberRow("repeat", "N", Options.Repeat, 1, MostRounds), RepeatGiven),
               "benchmark both routines N times (1 to " + std::to_string(MostRounds) +
                   "), alternately, and report the best and the spread"),
      WithHelp(SwitchRow("json", Options.Json), "the result as one JSON object, with the system description"),
      WithHelp(WholeNumberRow("timeout", "SECONDS", Options.TimeoutSeconds, 1, LongestTimeout),
               "the longest one step may take, in whole seconds (1 to " + std::to_string(LongestTimeout) +
                   "): loading the library, the calling convention, the validation, each benchmark (default " +
                   std::to_string(CheckOptions::DefaultTimeoutSeconds) +
                   ", ample for the tool's slowest candidate on two busy cores)"),
  };
}

}  // namespace

CheckOptions ParseCheckOptions(const std::vector<std::string>& Arguments) {
  CheckOptions options;
  bool validateOnly = false;
  bool benchmarkOnly = false;
  bool repeatGiven = false;
  std::vector<std::string> operands;
  // Help and version return before the operands are counted, so either works without a library and
  // a symbol.
  switch (ReadOptionTable(OptionRows(options, validateOnly, benchmarkOnly, repeatGiven), Arguments, operands)) {
    case ProgramRequest::Help: options.Help = true; return options;
    case ProgramRequest::Version: options.Version = true; return options;
    case ProgramRequest::Run: break;
  }
  // Exactly two operands are accepted. A lone library gives "got 1 argument", while none or three
  // give the plural, as in "got 0 arguments".
  if (operands.size() != 2)
    throw UsageError("needs a library and a symbol, got " + std::to_string(operands.size()) +
                     (operands.size() == 1 ? " argument" : " arguments"));
  // Without this test the two switches together would turn off both Validate and Benchmark below,
  // and a run that did only the ABI check could pass.
  if (validateOnly && benchmarkOnly) throw UsageError("--validate-only and --benchmark-only exclude each other");
  // Tests the flag and not the value, since a Repeat of 1 does not tell whether the option was
  // typed.
  if (validateOnly && repeatGiven) throw UsageError("--repeat needs the benchmark, not --validate-only");
  // The order of the operands matters: the library comes first, then the symbol.
  options.Library = operands[0];
  options.Symbol = operands[1];
  // Each "only" switch turns off the opposite check, so --benchmark-only leaves Validate false and
  // Benchmark true, and with neither switch both stay on. The ABI check has no switch, as RunCheck
  // does it in every case.
  options.Validate = !benchmarkOnly;
  options.Benchmark = !validateOnly;
  return options;
}

std::string CheckUsage() {
  // These four variables exist only because OptionRows needs something to tie its rows to; no
  // arguments are read into them here. The ranges and the default timeout in the help come from
  // the same constants the table uses, so they cannot drift apart.
  CheckOptions options;
  bool validateOnly = false;
  bool benchmarkOnly = false;
  bool repeatGiven = false;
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
         "Options:\n" +
         OptionTableHelp(OptionRows(options, validateOnly, benchmarkOnly, repeatGiven), 20) +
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
