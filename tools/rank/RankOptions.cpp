// SPDX-License-Identifier: MIT
#include "RankOptions.h"

#include <charconv>
#include <cmath>

#include "RankPrecision.h"
#include "SweepRoutines.h"

namespace {

// A percentage from 0 to 1000: "5", "2.5".
OptionRow PercentageRow(const std::string& Name, std::optional<double>& Target) {
  // The handler keeps a reference to Target, which must outlive the row, but a copy of Name:
  // callers pass a literal, and the temporary string made from it is gone once this function
  // returns.
  return {{Name}, "PCT", [&Target, Name](const std::string& Text) {
            // from_chars leaves the value alone when it finds no number, so the start value of -1
            // would fail the range check as well.
            double value = -1;
            const char* const end = Text.data() + Text.size();
            // from_chars ignores the locale and skips neither blanks nor a plus sign. It stops at
            // the first character that does not fit, so "5x" parses as 5 with stop at the x, and
            // "2,5" stops at the comma; comparing stop with end refuses both.
            const auto [stop, error] = std::from_chars(Text.data(), end, value);
            // Written as !(value >= 0) and not as value < 0 because from_chars accepts "nan", for
            // which both comparisons are false. "inf" falls to the upper bound, and 0 and 1000
            // themselves are allowed.
            if (Text.empty() || error != std::errc() || stop != end || !(value >= 0) || value > 1000)
              throw UsageError("--" + Name + " needs a percentage from 0 to 1000 (\"5\", \"2.5\"), not \"" + Text +
                               "\"");
            Target = value;
          }};
}

// For options that may be repeated: the handler appends to Target where the percentage rows
// overwrite theirs, so two uses of --unchanged leave two entries, in the order given. The text is
// stored as typed; whether it is a name or a pattern is not looked at here.
OptionRow ListRow(const std::string& Name, const std::string& ValueName, std::vector<std::string>& Target) {
  return {{Name}, ValueName, [&Target, Name](const std::string& Text) {
            if (Text.empty()) throw UsageError("--" + Name + " needs a routine's name or a pattern");
            Target.push_back(Text);
          }};
}

// --compare measures nothing and takes the new file as its one operand;
// --unchanged and --fail-if-slower need a comparison.
void CheckComparisonOptions(RankOptions& Options, bool TimeGiven, const std::vector<std::string>& Operands) {
  // Either file makes the run a comparison. The two checks that follow come before the early
  // return because they concern runs without --compare.
  const bool comparing = !Options.CompareFile.empty() || !Options.BaselineFile.empty();
  if (!comparing && !Options.Unchanged.empty()) throw UsageError("--unchanged needs --baseline or --compare");
  if (!comparing && Options.FailIfSlowerPercent) throw UsageError("--fail-if-slower needs --baseline or --compare");
  // From here on only --compare is left. A run with --baseline still measures, so it may carry the
  // options refused below, and its operands remain routine names for CompleteRoutineChoice.
  if (Options.CompareFile.empty()) return;
  if (!Options.BaselineFile.empty()) throw UsageError("--compare and --baseline exclude each other");
  // Pairs whether an option was given with the name to show for it. --time needs the separate flag
  // because Options.Time holds 300 seconds by default, so its value cannot tell; the optionals and
  // lists show it by being filled.
  const std::pair<bool, const char*> measuring[] = {
      {Options.Routines.All, "--all"},      {!Options.Routines.Users.empty(), "--routine"},
      {TimeGiven, "--time"},                {Options.Rounds.has_value(), "--rounds"},
      {Options.Seed.has_value(), "--seed"}, {!Options.Processors.empty(), "--cpu"},
      {Options.EveryRound, "--every-round"}, {Options.Sweep, "--sweep"}};
  // The first match in table order is reported, not the first on the command line: with --seed 3
  // --rounds 5 the message names --rounds.
  for (const auto& [given, name] : measuring)
    if (given) throw UsageError(std::string("--compare measures nothing: ") + name + " does not go with it");
  // The old file is the option's own value, so exactly one operand, the new file, may remain. None
  // and two are both refused.
  if (Operands.size() != 1) throw UsageError("--compare needs two file names, OLD.json NEW.json");
  Options.NewFile = Operands.front();
}

// --precision P: percent ("0.5" or "0.5%"), LowestPrecisionPercent to
// HighestPrecisionPercent.
OptionRow PrecisionRow(std::optional<double>& Precision) {
  // Works on a copy of the text so that the message can quote what was typed, percent sign
  // included. As in the other rows, the target is held by reference and is set only once the whole
  // text has passed.
  return {{"precision"}, "P", [&Precision](const std::string& Text) {
            std::string digits = Text;
            // Takes off one sign at most: "1%" becomes "1", "1%%" becomes "1%" and fails because
            // parsing stops before the end, and "%" becomes empty and fails as well.
            if (!digits.empty() && digits.back() == '%') digits.pop_back();
            double value = 0;
            const char* const end = digits.data() + digits.size();
            const auto [stop, error] = std::from_chars(digits.data(), end, value);
            // isfinite is needed for "nan", which from_chars accepts: both range comparisons are
            // false for it and would let it through. The two limits themselves are allowed.
            if (digits.empty() || error != std::errc() || stop != end || !std::isfinite(value) ||
                value < LowestPrecisionPercent || value > HighestPrecisionPercent)
              throw UsageError("--precision needs a percentage from " + PercentFigure(LowestPrecisionPercent, 2) +
                               " to " + PercentFigure(HighestPrecisionPercent, 0) + " (\"0.5\", \"1%\"), not \"" +
                               Text + "\"");
            Precision = value;
          }};
}

// One table serves both the parser and the help text, so an option added here shows up in both.
// The rows write into Options and TimeGiven through references, so both must outlive the table.
std::vector<OptionRow> OptionRows(RankOptions& Options, bool& TimeGiven) {
  std::vector<OptionRow> table = RoutineChoiceRows(Options.Routines);
  // These rows come from RoutineChoiceRows; here they get help texts worded for this program.
  SetHelp(table, "all", "every candidate");
  SetHelp(table, "routine",
          "a routine from a shared library, after the ABI check and the validation tests (as tessarine-check); "
          ":memcmp for " + MemcmpStyleForm() + ", 0 when equal; called only in a child process this one supervises");
  // The default is put together from the constant, so the help follows when the constant changes.
  SetHelp(table, "timeout",
          "end a run with --routine that makes no progress (a check, a round) for this long (default " +
              std::to_string(RoutineChoice::DefaultTimeoutSeconds) + ")");
  // The program's own rows go after the shared ones. NotingGiven is there for --time because the
  // default equals 5m: without the flag, an explicit --time 5m could not be told from no --time at
  // all, and its clash with --rounds or --compare would go unnoticed.
  table.insert(
      table.end(),
      {WithHelp(NotingGiven(DurationRow("time", Options.Time), TimeGiven),
                "run for T, 1s to 24h: whole seconds, or with a unit, 90s, 5m, 1h (default 5m)"),
       WithHelp(WholeNumberRow("rounds", "N", Options.Rounds, 1, MostRounds),
                "run N complete rounds instead (1 to " + std::to_string(MostRounds) + ")"),
       WithHelp(PrecisionRow(Options.Precision),
                "end as soon as every ratio to the reference is known to plus or minus P percent (0.05 to 20, "
                "default 0.5), or when --time ends, and say which; not with --rounds"),
       WithHelp(SeedRow(Options.Seed),
                "the seed of the slices and orders, a whole number below 2^64 (printed by every run)"),
       WithHelp(ProcessorListRow(Options.Processors),
                "run on one processor (3), or take turns on several (3,9,12 or 8-11), each pass of a round over the routines on the next: a processor can hold a state for minutes that slows some code and not other, and figures from several reproduce far better (default: the one it starts on)"),
       WithHelp(SwitchRow("every-round", Options.EveryRound), "figures from every round, not only the quiet ones"),
       WithHelp(SwitchRow("sweep", Options.Sweep),
                "instead of ranking, time each named algorithm's code (a copy's name stands for its algorithm) at "
                "each of the 16 entry positions 0, 4, ..., 60 of a 64-byte line, in the same rounds; each "
                "position's ratio to the fastest one"),
       WithHelp(SwitchRow("json", Options.Json),
                "everything, raw slice times included, as one JSON object on standard output instead of the table"),
       WithHelp(FileRow("csv", Options.CsvFile), "also write the per-routine table to FILE"),
       WithHelp(FileRow("baseline", Options.BaselineFile), "compare this run with a ranking saved by --json"),
       WithHelp(FileRow("compare", Options.CompareFile),
                "compare the saved ranking OLD with the one NEW (both --json files); measures nothing", "OLD"),
       WithHelp(ListRow("unchanged", "NAME", Options.Unchanged),
                "a routine (or pattern) known unchanged between the runs: its change is the yardstick of the noise"),
       WithHelp(PercentageRow("fail-if-slower", Options.FailIfSlowerPercent),
                "status 1 when a compared routine is surely slower by more than PCT percent, naming it")});
  return table;
}

}  // namespace

// Rounds is looked at first, or a run by rounds would get the default aim. With --rounds 40 the
// result is 0, with --precision 1 it is 1, and with neither it is DefaultPrecisionPercent.
// PrecisionRow refuses anything below LowestPrecisionPercent, which the help gives as 0.05, so a 0
// cannot come from the option.
double TargetPrecision(const RankOptions& Options) {
  if (Options.Rounds) return 0;
  return Options.Precision.value_or(DefaultPrecisionPercent);
}

// Works in two stages: the table's handlers check each value on its own and fill the options, then
// the checks below look at combinations. The order of those checks decides which message a command
// line with several mistakes gets.
RankOptions ParseRankOptions(const std::vector<std::string>& Arguments) {
  RankOptions options;
  bool timeGiven = false;
  std::vector<std::string> operands;
  // The table is a temporary that lives until the switch condition is evaluated. That is enough,
  // since what its handlers store goes into the locals declared above.
  switch (ReadOptionTable(OptionRows(options, timeGiven), Arguments, operands)) {
    // Help and version return before the combination checks, so a request for help is answered
    // even when the other options contradict each other or no routine is named.
    case ProgramRequest::Help: options.Help = true; return options;
    case ProgramRequest::Version: options.Version = true; return options;
    case ProgramRequest::Run: break;
  }
  // Has to run before the operands are used, because --compare gives them another meaning: the new
  // file instead of routine names.
  CheckComparisonOptions(options, timeGiven, operands);
  // A comparison of two saved files chooses no routines, so it must leave here; further down, the
  // empty choice would be refused as nothing to rank.
  if (!options.CompareFile.empty()) return options;
  // Turns the operands into part of the routine choice, so the sweep check and the test for an
  // empty choice have to come after it.
  CompleteRoutineChoice(options.Routines, operands);
  // Tests the flag and not Time, which is never empty. Rounds alone is fine although Time still
  // holds its 300 seconds.
  if (timeGiven && options.Rounds) throw UsageError("--time and --rounds exclude each other");
  if (options.Precision && options.Rounds) throw UsageError("--precision and --rounds exclude each other");
  if (options.Sweep) CheckSweepChoice(options.Routines);
  // The reference is ranked in any case, but it does not count as a choice: something must be
  // named, or --all given.
  if (options.Routines.Empty())
    throw UsageError("nothing to rank: name candidates or patterns, --all, or --routine LIBRARY:SYMBOL");
  return options;
}

std::string RankUsage() {
  // Nothing is parsed here. The rows need a RankOptions and a flag to refer to, and these two live
  // until the text is complete.
  RankOptions options;
  bool timeGiven = false;
  // The option list is generated from the table, but the prose around it is fixed text. Figures
  // such as the 12 rounds, the 1.5 % margin, the 4 visits and the exit statuses are typed in by
  // hand, so a change to the behaviour they describe needs a change here too. The lines are broken
  // by hand as well.
  return "Usage: tessarine-rank [options] [NAME|PATTERN]...\n"
         "       tessarine-rank --compare OLD.json NEW.json [--unchanged NAME]...\n"
         "       tessarine-rank --sweep [options] NAME|PATTERN...\n"
         "\n"
         "Ranks routines by the benchmark's three workloads, with figures that\n"
         "reproduce from run to run and say how sure they are. The workloads are cut\n"
         "into slices of their exact call sequence (50,000 small iterations, one\n"
         "medium sweep, one large sweep). A round times every routine on slices of\n"
         "each workload, chosen anew for each visit (below), in orders shuffled anew,\n"
         "on one processor or several in turn. Figures are in the benchmark's units\n"
         "(seconds x scale, scaled from the slices to the whole workload) and in ns\n"
         "per call.\n"
         "The reference CompareMemRTL is always ranked.\n"
         "\n"
         "NAME|PATTERN is a candidate's name or a shell pattern over the names\n"
         "('CompareMem_TRV_SSE2_*'); a pattern that matches nothing is an error.\n"
         "\n"
         "Options:\n" +
         OptionTableHelp(OptionRows(options, timeGiven), 21) +
         "\n"
         "Statistics: every figure is the median over the rounds with a 95 %\n"
         "confidence interval of the median from order statistics (binomial ranks):\n"
         "distribution-free, robust to rounds a burst of the host spoiled. The ratio\n"
         "to the reference is the median of per-round ratios (paired rounds). Below\n"
         "12 rounds no verdict is given (every routine shares every rank, no\n"
         "placement verdict), and the text says so with the count. Rounds in a row\n"
         "can share a state (of the load, of the processor) and then say less than\n"
         "as many independent draws: the intervals of paired ratios and changes are\n"
         "made for the rounds' effective count, the rounds over their integrated\n"
         "autocorrelation time (of their ranks), which is the count itself for\n"
         "independent rounds.\n"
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
         "rounds. Instead a round spends its time where the spread is: it visits\n"
         "every routine 4 times on the small and the medium workload and twice on\n"
         "the large one, each visit on a slice of its own and in an order of its\n"
         "own, and takes the mean of the visits. The small workload weighs most in\n"
         "the total and costs least; some copies run at one of two speeds, and which\n"
         "one follows the small slice they ran, so one slice per round would split\n"
         "the rounds in two groups by the slices drawn. The reference, in every\n"
         "ratio, is timed 4 times in each pass, at places of its own in the order.\n"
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
         "Comparison (--baseline, --compare): per routine in both runs, the change of\n"
         "its ratio to the reference, new over old, with a 95 % interval: the median\n"
         "of the changes between every round of one run and every round of the other\n"
         "(Hodges-Lehmann), the interval from the Mann-Whitney distribution. The\n"
         "verdict is \"faster\" or \"slower\" where the whole interval lies beyond the\n"
         "noise, else \"no change beyond the noise\". The noise is what the runs show:\n"
         "half the reference's interval in either run, how far the change of a routine\n"
         "marked --unchanged reaches, and at least 1.5 %. Runs on another processor,\n"
         "of another workload version or other slices are not compared (status 2);\n"
         "a different load, stolen time or processor number is warned of and marks\n"
         "every verdict. The baseline is checked before anything is measured.\n"
         "\n"
         "Placement: every program of the package holds each copy at the same\n"
         "position of its 64-byte line (the same offset in its page); the four copies\n"
         "of an algorithm lie in different quarters of the line. A verdict names the\n"
         "positions it measured and where each loop lies there, from the start of\n"
         "the entry's line, with the 16-, 32- and 64-byte boundaries it crosses.\n"
         "\n"
         "Exit status:\n"
         "  0    the ranking was made\n"
         "  1    a routine failed its checks, faulted or ended its process early, a\n"
         "       result could not be written, or --fail-if-slower found a routine\n"
         "       surely slower\n"
         "  2    a usage error, or a baseline that cannot be compared\n"
         "  130  interrupted by Ctrl-C (143: by SIGTERM): the figures of the complete\n"
         "       rounds were printed, marked as interrupted\n"
         "\n"
         "Examples:\n"
         "  $ tessarine-rank 'CompareMem_TRV_SSE2_11_?'\n"
         "  $ tessarine-rank CompareMemRTL --routine libc.so.6:memcmp:memcmp\n"
         "  $ tessarine-rank --sweep CompareMem_QUM_IA32_1_a --time 2m\n"
         "  $ tessarine-rank --compare before.json after.json\n";
}
