#include "RankOptions.h"

#include <charconv>
#include <cmath>

#include "RankPrecision.h"

namespace {

template <class Number>
std::optional<Number> WholeNumber(const std::string& Text) {
  Number value{};
  const char* const end = Text.data() + Text.size();
  const auto [stop, error] = std::from_chars(Text.data(), end, value);
  if (Text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// "300", "300s", "5m", "1h": seconds unless a unit follows.
std::chrono::seconds Duration(const std::string& Text) {
  const std::string problem = "--time needs a duration from 1s to 24h (\"90\", \"90s\", \"5m\", \"1h\"), not \"" +
                              Text + "\"";
  if (Text.empty()) throw UsageError(problem);
  long long factor = 1;
  std::string digits = Text;
  switch (Text.back()) {
    case 's': digits.pop_back(); break;
    case 'm': factor = 60; digits.pop_back(); break;
    case 'h': factor = 3600; digits.pop_back(); break;
    default: break;
  }
  const std::optional<long long> count = WholeNumber<long long>(digits);
  if (!count || *count < 1 || *count > LongestTime.count() / factor) throw UsageError(problem);
  return std::chrono::seconds(*count * factor);
}

// "0.5" or "0.5%": percent, LowestPrecisionPercent to HighestPrecisionPercent.
double PrecisionPercent(const std::string& Text) {
  std::string digits = Text;
  if (!digits.empty() && digits.back() == '%') digits.pop_back();
  double value = 0;
  const char* const end = digits.data() + digits.size();
  const auto [stop, error] = std::from_chars(digits.data(), end, value);
  if (digits.empty() || error != std::errc() || stop != end || !std::isfinite(value) ||
      value < LowestPrecisionPercent || value > HighestPrecisionPercent)
    throw UsageError("--precision needs a percentage from " + PercentFigure(LowestPrecisionPercent, 2) + " to " +
                     PercentFigure(HighestPrecisionPercent, 0) + " (\"0.5\", \"1%\"), not \"" + Text + "\"");
  return value;
}

UserRoutineOption UserRoutine(const std::string& Text) {
  UserRoutineOption routine;
  std::string rest = Text;
  const std::string memcmpSuffix = ":memcmp";
  if (rest.size() > memcmpSuffix.size() && rest.ends_with(memcmpSuffix)) {
    routine.MemcmpStyle = true;
    rest.resize(rest.size() - memcmpSuffix.size());
  }
  // The symbol follows the last colon: a library path may hold colons.
  const size_t colon = rest.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == rest.size())
    throw UsageError("--routine needs LIBRARY:SYMBOL or LIBRARY:SYMBOL:memcmp, not \"" + Text + "\"");
  routine.Library = rest.substr(0, colon);
  routine.Symbol = rest.substr(colon + 1);
  return routine;
}

}  // namespace

RankOptions ParseRankOptions(const std::vector<std::string>& Arguments) {
  RankOptions options;
  // Help and version win over everything else, errors included, as in every
  // program of the tool.
  for (const std::string& argument : Arguments) {
    if (argument == "--") break;
    options.Help |= argument == "--help" || argument == "-h";
    options.Version |= argument == "--version";
  }
  if (options.Help || options.Version) return options;
  bool timeGiven = false;
  bool optionsEnded = false;
  // The value of an option given as "--name VALUE" or "--name=VALUE".
  auto valueOf = [&Arguments](size_t& n, const std::string& name) -> std::optional<std::string> {
    const std::string& argument = Arguments[n];
    if (argument == name) {
      if (n + 1 == Arguments.size()) throw UsageError(name + " needs a value");
      return Arguments[++n];
    }
    if (argument.rfind(name + "=", 0) == 0) return argument.substr(name.size() + 1);
    return std::nullopt;
  };
  for (size_t n = 0; n < Arguments.size(); ++n) {
    const std::string& argument = Arguments[n];
    std::optional<std::string> value;
    if (optionsEnded || argument.empty() || argument[0] != '-') {
      options.Patterns.push_back(argument);
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "--help" || argument == "-h") {
      options.Help = true;
    } else if (argument == "--version") {
      options.Version = true;
    } else if (argument == "--all") {
      options.All = true;
    } else if (argument == "--every-round") {
      options.EveryRound = true;
    } else if (argument == "--json") {
      options.Json = true;
    } else if ((value = valueOf(n, "--routine"))) {
      options.Routines.push_back(UserRoutine(*value));
    } else if ((value = valueOf(n, "--seed"))) {
      options.Seed = WholeNumber<uint64_t>(*value);
      if (!options.Seed) throw UsageError("--seed needs a whole number from 0 to 18446744073709551615, not \"" + *value + "\"");
    } else if ((value = valueOf(n, "--cpu"))) {
      options.Processor = WholeNumber<int>(*value);
      if (!options.Processor || *options.Processor < 0)
        throw UsageError("--cpu needs a processor number, not \"" + *value + "\"");
    } else if ((value = valueOf(n, "--time"))) {
      options.Time = Duration(*value);
      timeGiven = true;
    } else if ((value = valueOf(n, "--rounds"))) {
      options.Rounds = WholeNumber<int>(*value);
      if (!options.Rounds || *options.Rounds < 1 || *options.Rounds > MostRounds)
        throw UsageError("--rounds needs a number from 1 to " + std::to_string(MostRounds) + ", not \"" + *value +
                         "\"");
    } else if ((value = valueOf(n, "--precision"))) {
      options.Precision = PrecisionPercent(*value);
    } else if ((value = valueOf(n, "--csv"))) {
      if (value->empty()) throw UsageError("--csv needs a file name");
      options.CsvFile = *value;
    } else {
      throw UsageError("unknown option \"" + argument + "\"");
    }
  }
  if (options.Help || options.Version) return options;
  if (timeGiven && options.Rounds) throw UsageError("--time and --rounds exclude each other");
  if (options.Precision && options.Rounds) throw UsageError("--precision and --rounds exclude each other");
  int memcmpStyle = 0;
  for (const UserRoutineOption& routine : options.Routines) memcmpStyle += routine.MemcmpStyle ? 1 : 0;
  // The adapter calls one routine, held in one slot.
  if (memcmpStyle > 1) throw UsageError("only one --routine can be memcmp-style");
  if (options.Patterns.empty() && !options.All && options.Routines.empty())
    throw UsageError("nothing to rank: name candidates or patterns, --all, or --routine LIBRARY:SYMBOL");
  return options;
}

double TargetPrecision(const RankOptions& Options) {
  if (Options.Rounds) return 0;
  return Options.Precision.value_or(DefaultPrecisionPercent);
}

std::string RankUsage() {
  return "Usage: tessarine-rank [options] [NAME|PATTERN]...\n"
         "\n"
         "Ranks routines by the benchmark's three workloads, with figures that\n"
         "reproduce from run to run and say how sure they are. The workloads are cut\n"
         "into slices of their exact call sequence (50,000 small iterations, one\n"
         "medium sweep, one large sweep). A round times one slice of each workload,\n"
         "chosen anew per round, for every routine, in an order shuffled anew per\n"
         "round, on one processor. Figures are in the benchmark's units (seconds x\n"
         "scale, scaled from the slice to the whole workload) and in ns per call.\n"
         "The reference CompareMemRTL is always ranked.\n"
         "\n"
         "NAME|PATTERN is a candidate's name or a shell pattern over the names\n"
         "('CompareMem_TRV_SSE2_*'); a pattern that matches nothing is an error.\n"
         "\n"
         "Options:\n"
         "  --all              every candidate\n"
         "  --routine LIBRARY:SYMBOL[:memcmp]\n"
         "                     a routine from a shared library, after the ABI check and\n"
         "                     the validation tests (as tessarine-check); :memcmp for\n"
         "                     int f(const void*, const void*, size_t), 0 when equal\n"
         "  --time T           run for T: seconds, or 90s, 5m, 1h (default 5m, at most 24h)\n"
         "  --rounds N         run N complete rounds instead (1 to 1000000)\n"
         "  --precision P      end as soon as every ratio to the reference is known to\n"
         "                     plus or minus P percent (0.05 to 20, default 0.5), or\n"
         "                     when --time ends, and say which; not with --rounds\n"
         "  --seed N           the seed of the slices and orders (printed by every run)\n"
         "  --cpu N            run on processor N (default: the one it starts on)\n"
         "  --every-round      figures from every round, not only the quiet ones\n"
         "  --json             everything, raw slice times included, as one JSON object\n"
         "                     on standard output instead of the table\n"
         "  --csv FILE         also write the per-routine table to FILE\n"
         "  -h, --help         print this text and exit\n"
         "  --version          print the program's name and version and exit\n"
         "\n"
         "Statistics: every figure is the median over the rounds with a 95 %\n"
         "confidence interval of the median from order statistics (binomial ranks):\n"
         "distribution-free, robust to rounds a burst of the host spoiled; below 6\n"
         "rounds the interval is the whole range and holds less than 95 %. The ratio\n"
         "to the reference is the median of per-round ratios (paired rounds). Two\n"
         "routines differ only where the interval of their paired ratio excludes 1\n"
         "and there are rounds enough for 95 %; routines that cannot be told apart\n"
         "share a rank (\"3-5\"). The copies of an\n"
         "algorithm are compared pairwise with intervals widened (Bonferroni) so that\n"
         "the verdict for all its pairs together holds at 95 %; placement matters\n"
         "where an interval lies wholly beyond 1.5 %, the agreement of independent\n"
         "runs on a shared machine, and copies are indistinguishable where no\n"
         "interval reaches beyond 1.5 % without holding 1.\n"
         "\n"
         "Quiet rounds: a shared host slows this machine down at times, for seconds,\n"
         "and not every routine alike. A round's slowdown is the median over all\n"
         "routines and workloads of their time in it over their median time; rounds\n"
         "more than 10 % slower than the quiet level (the tenth percentile of the\n"
         "slowdowns, at least the sixth fastest round's) are left out of the\n"
         "figures and kept in the JSON's raw times.\n"
         "\n"
         "Progress, with the time left and the current precision, goes to standard\n"
         "error. Ctrl-C ends the run after the current slice and prints the figures\n"
         "of the complete rounds, marked as such.\n"
         "\n"
         "Exit status: 0 when the ranking was made, 1 when a routine failed its checks\n"
         "or faulted, or a result could not be written, 2 for a usage error.\n"
         "Example: tessarine-rank 'CompareMem_TRV_SSE2_11_?' --routine libc.so.6:memcmp:memcmp\n";
}
