#include "ProfileOptions.h"

#include <charconv>

#include "ProfileUsageError.h"
#include "UserRoutine.h"

namespace {

constexpr int FewestRounds = 3;
constexpr int MostRounds = 1001;
constexpr int64_t ShortestTime = 1;
constexpr int64_t LongestTime = 24 * 3600;

[[noreturn]] void Fail(const std::string& Message) { throw ProfileUsageError(Message); }

bool ReadWhole(const std::string& Text, int64_t& Value) {
  const char* const end = Text.data() + Text.size();
  const auto [stop, error] = std::from_chars(Text.data(), end, Value);
  return !Text.empty() && error == std::errc() && stop == end;
}

int Rounds(const std::string& Text) {
  int64_t rounds = 0;
  if (!ReadWhole(Text, rounds) || rounds < FewestRounds || rounds > MostRounds)
    Fail("--rounds needs a whole number from " + std::to_string(FewestRounds) + " to " +
         std::to_string(MostRounds) + ", not \"" + Text + "\"");
  return int(rounds);
}

// "90", "90s", "5m" or "1h".
int64_t Seconds(const std::string& Text) {
  std::string digits = Text;
  int64_t unit = 1;
  if (!digits.empty() && (digits.back() == 's' || digits.back() == 'm' || digits.back() == 'h')) {
    unit = digits.back() == 's' ? 1 : digits.back() == 'm' ? 60 : 3600;
    digits.pop_back();
  }
  int64_t value = 0;
  if (!ReadWhole(digits, value) || value < 0 || value > LongestTime / unit || value * unit < ShortestTime)
    Fail("--time needs a duration from 1s to 24h (90, 90s, 5m, 1h), not \"" + Text + "\"");
  return value * unit;
}

uint64_t Seed(const std::string& Text) {
  uint64_t seed = 0;
  const char* const end = Text.data() + Text.size();
  const auto [stop, error] = std::from_chars(Text.data(), end, seed);
  if (Text.empty() || error != std::errc() || stop != end)
    Fail("--seed needs a whole number from 0 to 18446744073709551615, not \"" + Text + "\"");
  return seed;
}

int Cpu(const std::string& Text) {
  int64_t cpu = 0;
  if (!ReadWhole(Text, cpu) || cpu < 0 || cpu > 65535)
    Fail("--cpu needs a processor number, not \"" + Text + "\"");
  return int(cpu);
}

std::string CheckedUserRoutine(const std::string& Text) {
  if (!ReadUserRoutineRequest(Text))
    Fail("--routine needs LIBRARY:SYMBOL or LIBRARY:SYMBOL:memcmp, not \"" + Text + "\"");
  return Text;
}

}  // namespace

ProfileOptions ParseProfileOptions(const std::vector<std::string>& Arguments) {
  ProfileOptions options;
  // Help and version win over everything else, errors included, as in every
  // program of the tool.
  for (const std::string& argument : Arguments) {
    if (argument == "--") break;
    options.Help |= argument == "--help" || argument == "-h";
    options.Version |= argument == "--version";
  }
  if (options.Help || options.Version) return options;
  bool optionsEnded = false;
  for (size_t n = 0; n < Arguments.size(); ++n) {
    std::string argument = Arguments[n];
    if (optionsEnded || argument.empty() || argument[0] != '-' || argument == "-") {
      options.Patterns.push_back(argument);
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    std::optional<std::string> inlineValue;
    if (const size_t equals = argument.find('='); argument.rfind("--", 0) == 0 && equals != std::string::npos) {
      inlineValue = argument.substr(equals + 1);
      argument.resize(equals);
    }
    const auto value = [&]() -> std::string {
      if (inlineValue) return *inlineValue;
      if (n + 1 == Arguments.size()) Fail(argument + " needs a value");
      return Arguments[++n];
    };
    const auto flag = [&] {
      if (inlineValue) Fail(argument + " takes no value");
    };
    if (argument == "--help" || argument == "-h") flag(), options.Help = true;
    else if (argument == "--version") flag(), options.Version = true;
    else if (argument == "--all") flag(), options.All = true;
    else if (argument == "--cold") flag(), options.Grid.Cold = true;
    else if (argument == "--json") flag(), options.Json = true;
    else if (argument == "--routine") options.UserRoutines.push_back(CheckedUserRoutine(value()));
    else if (argument == "--lengths") options.Grid.Lengths = ParseProfileLengths(value());
    else if (argument == "--align") options.Grid.Offsets = ParseProfileOffsets(value());
    else if (argument == "--diff") options.Grid.Differences = ParseProfileDifferences(value());
    else if (argument == "--rounds") options.Rounds = Rounds(value());
    else if (argument == "--time") options.TimeLimitSeconds = Seconds(value());
    else if (argument == "--seed") options.Seed = Seed(value());
    else if (argument == "--cpu") options.Cpu = Cpu(value());
    else if (argument == "--csv") {
      options.CsvFile = value();
      if (options.CsvFile.empty()) Fail("--csv needs a file name");
    } else Fail("unknown option \"" + argument + "\"");
  }
  if (options.Help || options.Version) return options;
  if (options.All && !options.Patterns.empty())
    Fail("--all and the names \"" + options.Patterns.front() + "\"... exclude each other");
  int memcmpStyle = 0;
  for (const std::string& routine : options.UserRoutines) memcmpStyle += ReadUserRoutineRequest(routine)->MemcmpStyle;
  if (memcmpStyle > 1) Fail("--routine: at most one memcmp-style routine per run");
  return options;
}

std::string ProfileUsage() {
  return "Usage: tessarine-profile [NAME|PATTERN...] [--all] [--routine LIBRARY:SYMBOL[:memcmp]]\n"
         "                         [--lengths LIST] [--align LIST|all] [--diff LIST|all] [--cold]\n"
         "                         [--rounds N] [--time DURATION] [--seed N] [--cpu N]\n"
         "                         [--csv FILE] [--json]\n"
         "\n"
         "Measures the time per call of compare routines over a grid of lengths, block\n"
         "offsets and places of the first difference, and says for each length range\n"
         "which routine is fastest.\n"
         "\n"
         "Routines: candidates by name or shell pattern ('CompareMem_TRV_SSE2_*'), --all\n"
         "for every candidate, and --routine for one of your own from a shared library\n"
         "(:memcmp for int f(const void*, const void*, size_t), 0 when equal), which must\n"
         "pass the calling-convention check and the validation first. Without names the\n"
         "reference and the _a copy of every algorithm.\n"
         "\n"
         "Grid:\n"
         "  --lengths LIST  lengths and ranges, K for 1024: \"0..32,64,1K..2K\"; default every\n"
         "                  length 0 to 32, then three steps per doubling (x1.26) to 64K\n"
         "  --align LIST    offsets FIRST/SECOND (0 to 63) from a 64-byte boundary; default\n"
         "                  0/0,0/1,1/0,3/7,8/0; all: every pair of 0..15 x 0..15\n"
         "  --diff LIST     where the blocks first differ: none, first, middle, last (all:\n"
         "                  every one); default none,last. Length 0 has no byte to differ\n"
         "                  and is measured with none only\n"
         "  --cold          blocks spread over buffers of four times the last-level cache,\n"
         "                  each met once per pass; default: one pair of blocks, met by\n"
         "                  every call, in the nearest cache that holds it\n"
         "\n"
         "Measurement: at each point every routine, and an empty routine that gives the\n"
         "harness's own cost per call, is timed in --rounds rounds (default 15) of one\n"
         "batch of calls each, in an order shuffled anew per round from --seed (printed);\n"
         "batches last long enough for the clock, as long as --time (default 9m for the\n"
         "whole grid) allows. Figures: median ns per call with a distribution-free 95 %\n"
         "interval of the median (order statistics), cycles per call where the kernel\n"
         "gives hardware counters. The empty routine's cost is stated, not subtracted.\n"
         "A routine is tied with the fastest at a length unless the lower end of the\n"
         "interval of its paired per-round time ratio to the fastest exceeds 1.03.\n"
         "  --cpu N         run on processor N (default: the one the program starts on)\n"
         "  -h, --help      print this text and exit\n"
         "  --version       print the program's name and version and exit\n"
         "\n"
         "Output: the table and the crossover summary on standard output, progress on\n"
         "standard error; --json writes everything (context, figures, every raw batch\n"
         "time) as one JSON object instead; --csv FILE writes the table as CSV.\n"
         "Ctrl-C or SIGTERM ends the run after the current point and prints the figures\n"
         "of the points measured, marked as interrupted; the program then ends by that\n"
         "signal (status 130 after Ctrl-C, 143 after SIGTERM in a shell).\n"
         "\n"
         "Exit status: 0 measured, 1 a user's routine failed its checks or a file could\n"
         "not be written, 2 a usage or input error; 130 or 143 when interrupted.\n";
}
