// SPDX-License-Identifier: MIT
#include "ProfileOptions.h"

namespace {

// Fewer rounds give no interval of the median; more would take hours.
constexpr int FewestRounds = 3;
constexpr int MostRounds = 1001;

// A row that reads a list into the grid with the grid's own reader.
template <class List>
OptionRow GridRow(const std::string& Name, List& Target, List (*Read)(const std::string&)) {
  return {{Name}, "LIST", [&Target, Read](const std::string& Text) { Target = Read(Text); }};
}

}  // namespace

ProfileOptions ParseProfileOptions(const std::vector<std::string>& Arguments) {
  ProfileOptions options;
  std::chrono::seconds time(options.TimeLimitSeconds);
  std::vector<OptionRow> table = RoutineChoiceRows(options.Routines);
  table.insert(table.end(), {GridRow("lengths", options.Grid.Lengths, ParseProfileLengths),
                             GridRow("align", options.Grid.Offsets, ParseProfileOffsets),
                             GridRow("diff", options.Grid.Differences, ParseProfileDifferences),
                             SwitchRow("cold", options.Grid.Cold),
                             WholeNumberRow("rounds", "N", options.Rounds, FewestRounds, MostRounds),
                             DurationRow("time", time), SeedRow(options.Seed), ProcessorRow(options.Cpu),
                             FileRow("csv", options.CsvFile), SwitchRow("json", options.Json)});
  std::vector<std::string> operands;
  switch (ReadOptionTable(table, Arguments, operands)) {
    case ProgramRequest::Help: options.Help = true; return options;
    case ProgramRequest::Version: options.Version = true; return options;
    case ProgramRequest::Run: break;
  }
  options.TimeLimitSeconds = time.count();
  CompleteRoutineChoice(options.Routines, operands);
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
