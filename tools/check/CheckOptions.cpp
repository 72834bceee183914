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
  CheckOptions options;
  std::vector<std::string> positional;
  bool validateOnly = false;
  bool benchmarkOnly = false;
  bool repeatGiven = false;
  bool optionsEnded = false;
  for (size_t n = 0; n < Arguments.size(); ++n) {
    const std::string& argument = Arguments[n];
    if (optionsEnded || argument.empty() || argument[0] != '-' || argument == "-") {
      positional.push_back(argument);
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "--help" || argument == "-h") {
      options.Help = true;
    } else if (argument == "--validate-only") {
      validateOnly = true;
    } else if (argument == "--benchmark-only") {
      benchmarkOnly = true;
    } else if (argument == "--memcmp-style") {
      options.MemcmpStyle = true;
    } else if (argument == "--json") {
      options.Json = true;
    } else if (argument == "--repeat") {
      if (n + 1 == Arguments.size()) throw UsageError("--repeat needs a number of rounds");
      options.Repeat = RoundCount(Arguments[++n]);
      repeatGiven = true;
    } else if (argument.rfind("--repeat=", 0) == 0) {
      options.Repeat = RoundCount(argument.substr(9));
      repeatGiven = true;
    } else if (argument == "--timeout") {
      if (n + 1 == Arguments.size()) throw UsageError("--timeout needs a number of seconds");
      options.TimeoutSeconds = TimeoutSeconds(Arguments[++n]);
    } else if (argument.rfind("--timeout=", 0) == 0) {
      options.TimeoutSeconds = TimeoutSeconds(argument.substr(10));
    } else {
      throw UsageError("unknown option \"" + argument + "\"");
    }
  }
  if (options.Help) return options;
  if (positional.size() != 2)
    throw UsageError("needs a library and a symbol, got " + std::to_string(positional.size()) +
                     (positional.size() == 1 ? " argument" : " arguments"));
  if (validateOnly && benchmarkOnly)
    throw UsageError("--validate-only and --benchmark-only exclude each other");
  if (validateOnly && repeatGiven) throw UsageError("--repeat needs the benchmark, not --validate-only");
  options.Library = positional[0];
  options.Symbol = positional[1];
  options.Validate = !benchmarkOnly;
  options.Benchmark = !validateOnly;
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
         "  --help            this text\n"
         "\n"
         "The routine runs in a process of its own: one that loops, ends the process or\n"
         "crashes is reported as failed, and what it prints goes to standard error.\n"
         "Exit status: 0 when the routine passed what was run, 1 when it failed, 2 for\n"
         "a usage error, a library that cannot be loaded or a missing symbol.\n"
         "Example: tessarine-check libc.so.6 memcmp --memcmp-style\n";
}
