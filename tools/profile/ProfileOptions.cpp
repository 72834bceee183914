// SPDX-License-Identifier: MIT
#include "ProfileOptions.h"

namespace {

// Fewer rounds give no interval of the median; more would take hours.
constexpr int FewestRounds = 3;
// Both bounds go to the row that reads --rounds and into its help text, so a change here reaches
// both. At the lower bound of 3 the default 3 visits of a point still get one round each.
constexpr int MostRounds = 1001;

// A row that reads a list into the grid with the grid's own reader.
template <class List>
OptionRow GridRow(const std::string& Name, List& Target, List (*Read)(const std::string&)) {
  // The row keeps a reference to Target, so the list must outlive the row. Read runs before the
  // assignment: when it throws on a malformed item, Target keeps what it had. A successful read
  // replaces the whole list, defaults included, and adds nothing to it.
  return {{Name}, "LIST", [&Target, Read](const std::string& Text) { Target = Read(Text); }};
}

// Builds the one table that serves both parsing and the help text, so an option added here shows
// up in both. The rows write straight into Options and Time, which must therefore live as long as
// the table is used. Time is apart from Options because the duration row works on
// std::chrono::seconds; the caller has to copy it back.
std::vector<OptionRow> OptionRows(ProfileOptions& Options, std::chrono::seconds& Time) {
  std::vector<OptionRow> table = RoutineChoiceRows(Options.Routines);
  // These rows come from RoutineChoiceRows and are found by name, so the table has to hold them
  // before their help is set.
  SetHelp(table, "all", "every candidate");
  SetHelp(table, "routine",
          "a routine of your own: SYMBOL from the shared library LIBRARY; :memcmp for " + MemcmpStyleForm() +
              ", 0 when equal");
  // The number is taken from the constant, so the help follows a change of the default.
  SetHelp(table, "timeout",
          "end a run with --routine when it makes no progress (a check, a point) for this long (default " +
              std::to_string(RoutineChoice::DefaultTimeoutSeconds) + ")");
  // The default for --rounds is read from a fresh ProfileOptions, so it is right whatever Options
  // holds. The defaults named for lengths, align, diff and time are plain text: whoever changes
  // DefaultProfileLengths, DefaultProfileOffsets, DefaultProfileDifferences or the time limit must
  // change the words here too. The step x1.26 is the cube root of 2, since three steps make one
  // doubling.
  table.insert(
      table.end(),
      {WithHelp(GridRow("lengths", Options.Grid.Lengths, ParseProfileLengths),
                "lengths and ranges, K for 1024: \"0..32,64,1K..2K\"; default every length 0 to 32, then three "
                "steps per doubling (x1.26) to 64K"),
       WithHelp(GridRow("align", Options.Grid.Offsets, ParseProfileOffsets),
                "offsets FIRST/SECOND (0 to 63) from a 64-byte boundary; default 0/0,0/1,1/0,3/7,8/0; all: every "
                "pair of 0..15 x 0..15"),
       WithHelp(GridRow("diff", Options.Grid.Differences, ParseProfileDifferences),
                "where the blocks first differ: none, first, middle, last (all: every one); default none,last. "
                "Length 0 has no byte to differ and is measured with none only"),
       WithHelp(SwitchRow("cold", Options.Grid.Cold),
                "blocks spread over buffers of four times the last-level cache, each met once per pass; default: "
                "one pair of blocks, met by every call, in the nearest cache that holds it"),
       WithHelp(WholeNumberRow("rounds", "N", Options.Rounds, FewestRounds, MostRounds),
                "rounds at each point, " + std::to_string(FewestRounds) + " to " + std::to_string(MostRounds) +
                    " (default " + std::to_string(ProfileOptions().Rounds) + ")"),
       WithHelp(DurationRow("time", Time),
                "the time the whole grid may take, 1s to 24h: whole seconds, or with a unit, 90s, 5m, 1h "
                "(default 9m)"),
       WithHelp(SeedRow(Options.Seed),
                "the seed of the orders, a whole number below 2^64 (default: a new one, printed)"),
       WithHelp(ProcessorListRow(Options.Cpus), "run on one processor (3), or take turns on several (3,9,12 or 8-11): a point's visits each on the next of the list, so that no state one processor holds for minutes decides a point (default: the one the program starts on)"),
       WithHelp(FileRow("csv", Options.CsvFile), "also write the table to FILE as CSV"),
       WithHelp(SwitchRow("json", Options.Json),
                "everything (context, figures, every raw batch time) as one JSON object on standard output "
                "instead of the table")});
  return table;
}

}  // namespace

ProfileOptions ParseProfileOptions(const std::vector<std::string>& Arguments) {
  ProfileOptions options;
  // Starts from the default limit, so that without --time the copy back below changes nothing.
  std::chrono::seconds time(options.TimeLimitSeconds);
  std::vector<std::string> operands;
  // Reading the table fills options and time through the rows' references and gathers the names
  // and patterns in operands. The table is a temporary, gone once the switch has its value;
  // options and time outlive it.
  switch (ReadOptionTable(OptionRows(options, time), Arguments, operands)) {
    // Help and version return before the routine choice is completed, so names given beside them
    // are not looked at, and the caller must test these two flags before using anything else.
    case ProgramRequest::Help: options.Help = true; return options;
    case ProgramRequest::Version: options.Version = true; return options;
    case ProgramRequest::Run: break;
  }
  // Back to a plain count of seconds: "5m" arrives here as 300.
  options.TimeLimitSeconds = time.count();
  // Has to wait until all arguments are read, because the choice depends on the operands together
  // with what the rows stored in options.Routines.
  CompleteRoutineChoice(options.Routines, operands);
  return options;
}

std::string ProfileUsage() {
  // These two only give the table something to refer to; nothing is parsed into them, and they
  // last until the text is built.
  ProfileOptions options;
  std::chrono::seconds time(options.TimeLimitSeconds);
  // The options section comes from the same table the parser uses, but the synopsis and the prose
  // are typed by hand. A new option needs its place in the synopsis, and the "3 visits" must be
  // kept in step with PointVisits. The statuses follow the shell's rule of 128 plus the signal
  // number: SIGINT is 2, giving 130, and SIGTERM is 15, giving 143.
  return "Usage: tessarine-profile [NAME|PATTERN...] [--all]\n"
         "                         [--routine LIBRARY:SYMBOL[:memcmp]]\n"
         "                         [--lengths LIST] [--align LIST|all] [--diff LIST|all]\n"
         "                         [--cold] [--rounds N] [--time T] [--seed N]\n"
         "                         [--cpu LIST] [--csv FILE] [--json]\n"
         "\n"
         "Measures the time per call of compare routines over a grid of lengths, block\n"
         "offsets and places of the first difference, and says for each length range\n"
         "which routine is fastest.\n"
         "\n"
         "Routines: candidates by name or shell pattern ('CompareMem_TRV_SSE2_*'), --all\n"
         "for every candidate, and --routine for one of your own from a shared library,\n"
         "which must pass the calling-convention check and the validation first.\n"
         "Without names the reference and the _a copy of every algorithm. A run with\n"
         "--routine calls it only in a child process this one supervises; every way\n"
         "that process ends early is named, with status 1.\n"
         "\n"
         "Measurement: at each point every routine, and an empty routine that gives the\n"
         "harness's own cost per call, is timed in --rounds rounds of one batch of calls\n"
         "each, in an order shuffled anew per round from --seed (printed); batches last\n"
         "long enough for the clock, as long as --time allows. A point's rounds are\n"
         "shared out over 3 visits, passes over the whole grid in orders of their own: at\n"
         "the shortest lengths a routine keeps one of several speeds for a whole visit,\n"
         "so the rounds of one visit agree better than two runs do. Figures: median ns\n"
         "per call with a distribution-free 95 % interval of the median (order\n"
         "statistics), cycles per call where the kernel gives hardware counters. The\n"
         "empty routine's cost is stated, not subtracted. A routine is tied with the\n"
         "fastest at a length unless the lower end of the interval of its paired\n"
         "per-round time ratio to the fastest exceeds 1.03.\n"
         "\n"
         "Output: the table and the crossover summary on standard output, progress on\n"
         "standard error. Ctrl-C or SIGTERM ends the run after the current point and\n"
         "prints the figures of the points measured, marked as interrupted; the\n"
         "program then ends by that signal (status 130 after Ctrl-C, 143 after SIGTERM\n"
         "in a shell).\n"
         "\n"
         "Options:\n" +
         OptionTableHelp(OptionRows(options, time), 18) +
         "\n"
         "Exit status:\n"
         "  0    the grid was measured\n"
         "  1    a routine of your own failed its checks or ended its process early,\n"
         "       or a file could not be written\n"
         "  2    a usage or input error\n"
         "  130  interrupted by Ctrl-C (143: by SIGTERM): the figures of the points\n"
         "       measured were printed, marked as interrupted\n";
}
