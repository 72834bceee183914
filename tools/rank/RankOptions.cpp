// SPDX-License-Identifier: MIT
#include "RankOptions.h"

#include <charconv>
#include <cmath>

#include "RankPrecision.h"
#include "SweepRoutines.h"

namespace {

// --precision P: percent ("0.5" or "0.5%"), LowestPrecisionPercent to
// HighestPrecisionPercent.
OptionRow PrecisionRow(std::optional<double>& Precision) {
  return {{"precision"}, "P", [&Precision](const std::string& Text) {
            std::string digits = Text;
            if (!digits.empty() && digits.back() == '%') digits.pop_back();
            double value = 0;
            const char* const end = digits.data() + digits.size();
            const auto [stop, error] = std::from_chars(digits.data(), end, value);
            if (digits.empty() || error != std::errc() || stop != end || !std::isfinite(value) ||
                value < LowestPrecisionPercent || value > HighestPrecisionPercent)
              throw UsageError("--precision needs a percentage from " + PercentFigure(LowestPrecisionPercent, 2) +
                               " to " + PercentFigure(HighestPrecisionPercent, 0) + " (\"0.5\", \"1%\"), not \"" +
                               Text + "\"");
            Precision = value;
          }};
}

}  // namespace

double TargetPrecision(const RankOptions& Options) {
  if (Options.Rounds) return 0;
  return Options.Precision.value_or(DefaultPrecisionPercent);
}

RankOptions ParseRankOptions(const std::vector<std::string>& Arguments) {
  RankOptions options;
  bool timeGiven = false;
  std::vector<OptionRow> table = RoutineChoiceRows(options.Routines);
  table.insert(table.end(), {NotingGiven(DurationRow("time", options.Time), timeGiven),
                             WholeNumberRow("rounds", "N", options.Rounds, 1, MostRounds),
                             PrecisionRow(options.Precision),
                             SeedRow(options.Seed), ProcessorRow(options.Processor),
                             SwitchRow("every-round", options.EveryRound), SwitchRow("sweep", options.Sweep),
                             SwitchRow("json", options.Json),
                             FileRow("csv", options.CsvFile)});
  std::vector<std::string> operands;
  switch (ReadOptionTable(table, Arguments, operands)) {
    case ProgramRequest::Help: options.Help = true; return options;
    case ProgramRequest::Version: options.Version = true; return options;
    case ProgramRequest::Run: break;
  }
  CompleteRoutineChoice(options.Routines, operands);
  if (timeGiven && options.Rounds) throw UsageError("--time and --rounds exclude each other");
  if (options.Precision && options.Rounds) throw UsageError("--precision and --rounds exclude each other");
  if (options.Sweep) CheckSweepChoice(options.Routines);
  if (options.Routines.Empty())
    throw UsageError("nothing to rank: name candidates or patterns, --all, or --routine LIBRARY:SYMBOL");
  return options;
}

std::string RankUsage() {
  return "Usage: tessarine-rank [options] [NAME|PATTERN]...\n"
         "       tessarine-rank --sweep [options] NAME|PATTERN...\n"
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
         "  --sweep            instead of ranking, time each named algorithm's code (a\n"
         "                     copy's name stands for its algorithm) at each of the 16\n"
         "                     entry positions 0, 4, ..., 60 of a 64-byte line, in the\n"
         "                     same rounds; each position's ratio to the fastest one\n"
         "  --json             everything, raw slice times included, as one JSON object\n"
         "                     on standard output instead of the table\n"
         "  --csv FILE         also write the per-routine table to FILE\n"
         "  -h, --help         print this text and exit\n"
         "  --version          print the program's name and version and exit\n"
         "\n"
         "Statistics: every figure is the median over the rounds with a 95 %\n"
         "confidence interval of the median from order statistics (binomial ranks):\n"
         "distribution-free, robust to rounds a burst of the host spoiled. The ratio\n"
         "to the reference is the median of per-round ratios (paired rounds). Below\n"
         "12 rounds no verdict is given (every routine shares every rank, no\n"
         "placement verdict), and the text says so with the count.\n"
         "\n"
         "Ranks: two routines are placed apart only where the interval of their\n"
         "paired ratio lies wholly beyond 1.5 %, the agreement of independent runs on\n"
         "a shared machine, so that the rank text holds from run to run; the others\n"
         "share a rank (\"3-5\"). The strict order (apart wherever the interval\n"
         "excludes 1) is kept in the JSON and the CSV. The copies of an algorithm are\n"
         "compared pairwise with intervals widened (Bonferroni) so that the verdict\n"
         "for all its pairs together holds at 95 %; placement matters where an\n"
         "interval lies wholly beyond 1.5 %, may matter where copies differ surely\n"
         "but not surely by that much (the pair and interval that say so are\n"
         "quoted), and copies are indistinguishable where no interval reaches beyond\n"
         "1.5 % without holding 1.\n"
         "\n"
         "Precision: a ratio is known to plus or minus P when both ends of its\n"
         "interval lie within P percent of its median. A run by time ends as soon as\n"
         "every ratio is known to the aim (--precision, default 0.5 %: two such runs\n"
         "agree within 1 %), from 12 rounds on, or when the time is up; the text says\n"
         "which, and names the routines still short of the aim. Every round times\n"
         "every routine: a round that left out the routines already precise would\n"
         "change the conditions of the others and leave their pairs without common\n"
         "rounds.\n"
         "\n"
         "Quiet rounds: a shared host slows this machine down at times, for seconds,\n"
         "and not every routine alike. A round's slowdown is the median over all\n"
         "routines and workloads of their time in it over their median time; rounds\n"
         "more than 10 % slower than the quiet level (the tenth percentile of the\n"
         "slowdowns, at least the twelfth fastest round's, so that a busy run keeps\n"
         "rounds enough for a verdict) are left out of the figures and kept in the\n"
         "JSON's raw times.\n"
         "\n"
         "Progress, with the time left and the current precision, goes to standard\n"
         "error. Ctrl-C or SIGTERM ends the run after the current slice and prints the\n"
         "figures of the complete rounds, marked as such; the program then ends by that\n"
         "signal (status 130 after Ctrl-C, 143 after SIGTERM in a shell).\n"
         "\n"
         "Exit status: 0 when the ranking was made, 1 when a routine failed its checks\n"
         "or faulted, or a result could not be written, 2 for a usage error; 130 or\n"
         "143 when interrupted.\n"
         "\n"
         "Placement: every program of the package holds each copy at the same\n"
         "position of its 64-byte line (the same offset in its page); the four copies\n"
         "of an algorithm lie in different quarters of the line. A verdict names the\n"
         "positions it measured and where each loop lies there, from the start of\n"
         "the entry's line, with the 16-, 32- and 64-byte boundaries it crosses.\n"
         "\n"
         "Example: tessarine-rank 'CompareMem_TRV_SSE2_11_?' --routine libc.so.6:memcmp:memcmp\n"
         "         tessarine-rank --sweep CompareMem_QUM_IA32_1_a --time 2m\n";
}
