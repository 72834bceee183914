// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "ProgramOptions.h"

// Every companion declares its command line as a table of rows and reads it
// through ProgramOptions, so -h/--help, --version, "--", "--name VALUE",
// "--name=VALUE" and the usage errors are the same in every program.

// One option: its names ("o", "rounds"), the name of its value in the usage
// ("" for a switch), and what reading it does. Read gets each value given,
// in the order given ("" once for a switch that is set), and throws
// UsageError for a value it refuses.
struct OptionRow {
  std::vector<std::string> Names;
  std::string ValueName;
  std::function<void(const std::string& Value)> Read;
  // What the option does, as --help says it after the names and the value.
  std::string Help = {};
};

// Reads Arguments (after the program name) by Table. Operands gets the
// arguments that are no options, as typed, in order. The rows read their
// values in the table's order. Throws UsageError.
ProgramRequest ReadOptionTable(const std::vector<OptionRow>& Table, const std::vector<std::string>& Arguments,
                               std::vector<std::string>& Operands);

// The option part of --help: for each row, in the table's order, its names
// and value ("  -o FILE", "  --rounds N") and its Help from Column on,
// wrapped within ReportColumnsOfHelp; names too long for Column stand on a
// line of their own. Then -h, --help and --version. A row without Help is a
// fault of the program: std::logic_error.
std::string OptionTableHelp(const std::vector<OptionRow>& Table, size_t Column);
inline constexpr size_t ReportColumnsOfHelp = 79;

// Row with Help for --help, and ValueName there and in the parser's errors
// where it is given.
OptionRow WithHelp(OptionRow Row, std::string Help, std::string ValueName = {});

// Gives the row of Table named Name its Help (for rows a shared maker
// returns in a group). A name no row has is a fault of the program:
// std::logic_error.
void SetHelp(std::vector<OptionRow>& Table, const std::string& Name, std::string Help);

// Row as it is, and Given set when the option is read.
OptionRow NotingGiven(OptionRow Row, bool& Given);

// Rows for the usual kinds of value.

// A switch: Target becomes true when it is given.
OptionRow SwitchRow(const std::string& Name, bool& Target);

// A file name; an empty one is refused ("--csv needs a file name").
OptionRow FileRow(const std::string& Name, std::string& Target);

// A whole number, digits only, from Least to Most; else "--rounds needs a
// whole number from 1 to 1000, not \"x\"".
uint64_t WholeNumberIn(const std::string& Option, const std::string& Text, uint64_t Least, uint64_t Most);

template <class Number>
OptionRow WholeNumberRow(const std::string& Name, const std::string& ValueName, Number& Value, uint64_t Least,
                         uint64_t Most) {
  return {{Name}, ValueName, [&Value, Name, Least, Most](const std::string& Text) {
            Value = static_cast<Number>(WholeNumberIn("--" + Name, Text, Least, Most));
          }};
}
template <class Number>
OptionRow WholeNumberRow(const std::string& Name, const std::string& ValueName, std::optional<Number>& Value,
                         uint64_t Least, uint64_t Most) {
  return {{Name}, ValueName, [&Value, Name, Least, Most](const std::string& Text) {
            Value = static_cast<Number>(WholeNumberIn("--" + Name, Text, Least, Most));
          }};
}

// A whole number of Least or more, up to the largest int: "--block needs a
// whole number of 1 or more, not \"0\"".
OptionRow AtLeastRow(const std::string& Name, const std::string& ValueName, int& Value, int Least);

// --seed N: any 64-bit whole number.
OptionRow SeedRow(std::optional<uint64_t>& Seed);

// --cpu LIST: one processor or several, "3", "3,9,12", "8-11", "0,4-6", in
// the order given, none twice ("--cpu needs processor numbers (3, 3,9 or
// 8-11), not \"x\""); whether this process may use them is the run's question.
OptionRow ProcessorListRow(std::vector<int>& Processors);

// A duration from 1 s to 24 h: seconds, or with a unit, "90s", "5m", "1h".
OptionRow DurationRow(const std::string& Name, std::chrono::seconds& Duration);
inline constexpr std::chrono::seconds LongestDuration{24 * 3600};
