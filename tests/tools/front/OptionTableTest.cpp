// SPDX-License-Identifier: MIT
#include "OptionTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A small program's table: a switch, a file, a bounded number, a list.
struct Options {
  bool Json = false;
  std::string File;
  int Rounds = 0;
  std::vector<std::string> Names;
  std::chrono::seconds Time{0};
  std::vector<std::string> Operands;
};

// Builds the table anew for each call, its rows bound to Out, so parsed values land there and
// operands in Out.Operands, while the return value says only whether to run or to print the help
// or the version. A bad argument leaves as a UsageError.
ProgramRequest Read(const std::vector<std::string>& Arguments, Options& Out) {
  const std::vector<OptionRow> table = {
      SwitchRow("json", Out.Json), FileRow("csv", Out.File), WholeNumberRow("rounds", "N", Out.Rounds, 3, 1001),
      DurationRow("time", Out.Time),
      {{"name"}, "NAME", [&Out](const std::string& Value) { Out.Names.push_back(Value); }}};
  return ReadOptionTable(table, Arguments, Out.Operands);
}

TEST(OptionTable, BothFormsOperandsAndRepeatedValuesInOrder) {
  Options options;
  ASSERT_EQ(Read({"a", "--json", "--csv=out.csv", "--rounds", "7", "--name", "x", "-", "--name=y", "--time", "5m",
                  "--", "--json"},
                 options),
            ProgramRequest::Run);
  EXPECT_TRUE(options.Json);
  EXPECT_EQ(options.File, "out.csv");
  EXPECT_EQ(options.Rounds, 7);
  // 5m is 5 * 60 = 300 seconds.
  EXPECT_EQ(options.Time.count(), 300);
  EXPECT_EQ(options.Names, (std::vector<std::string>{"x", "y"}));
  // A bare "-" is an operand; after "--" everything is.
  EXPECT_EQ(options.Operands, (std::vector<std::string>{"a", "-", "--json"}));
}

TEST(OptionTable, BytesThatAreNoUtf8SurviveAsTyped) {
  Options options;
  // In UTF-8 this byte would have to be followed by continuation bytes, and the s after it is
  // none. That s is no hex digit either, so the escape ends before it.
  const std::string name = "r\xe9sultat.csv";
  Read({"--csv", name, name}, options);
  EXPECT_EQ(options.File, name);
  EXPECT_EQ(options.Operands, std::vector<std::string>{name});
}

TEST(OptionTable, HelpAndVersionWinOverErrors) {
  Options options;
  // The unknown option and the 0 below the minimum of 3 come first, yet the later --help decides
  // and nothing is thrown.
  EXPECT_EQ(Read({"--bogus", "--rounds", "0", "--help"}, options), ProgramRequest::Help);
  EXPECT_EQ(Read({"--json=1", "--version"}, options), ProgramRequest::Version);
  // Behind -- the word is an operand, so it asks for nothing.
  EXPECT_EQ(Read({"--", "--help"}, options), ProgramRequest::Run);
}

TEST(OptionTable, ErrorsNameTheOptionInOneForm) {
  const struct {
    std::vector<std::string> Arguments;
    std::string Message;
  } cases[] = {
      {{"--bogus"}, "unknown option \"--bogus\""},
      {{"-x"}, "unknown option \"-x\""},
      {{"--json=yes"}, "--json takes no value"},
      {{"--rounds"}, "--rounds needs a value"},
      {{"--csv="}, "--csv needs a file name"},
      {{"--rounds", "2"}, "--rounds needs a whole number from 3 to 1001, not \"2\""},
      {{"--rounds", "1002"}, "--rounds needs a whole number from 3 to 1001, not \"1002\""},
      {{"--rounds", "+5"}, "--rounds needs a whole number from 3 to 1001, not \"+5\""},
      {{"--rounds", " 5"}, "--rounds needs a whole number from 3 to 1001, not \" 5\""},
      {{"--time", "0"}, "--time needs a duration from 1s to 24h (\"90\", \"90s\", \"5m\", \"1h\"), not \"0\""},
      {{"--time", "25h"}, "--time needs a duration from 1s to 24h (\"90\", \"90s\", \"5m\", \"1h\"), not \"25h\""},
      {{"--time", "m"}, "--time needs a duration from 1s to 24h (\"90\", \"90s\", \"5m\", \"1h\"), not \"m\""},
  };
  for (const auto& item : cases) {
    // Fresh options for each case, so a value set by one cannot reach the next.
    Options options;
    try {
      Read(item.Arguments, options);
      // Reached only when Read returns without throwing; without this line such a case would pass
      // unnoticed.
      ADD_FAILURE() << item.Arguments.front() << " accepted";
    } catch (const UsageError& error) {
      EXPECT_EQ(error.what(), item.Message);
    }
  }
}

TEST(OptionTable, DurationsAndSeedsAtTheirLimits) {
  // Both ends of the range are accepted: 1440m is 1440 * 60 = 86400 seconds, the same as 24h.
  const std::pair<const char*, long long> durations[] = {{"1", 1}, {"90s", 90}, {"1h", 3600}, {"24h", 86400},
                                                         {"1440m", 86400}};
  for (const auto& [text, seconds] : durations) {
    Options options;
    Read({"--time", text}, options);
    EXPECT_EQ(options.Time.count(), seconds) << text;
  }
  std::optional<uint64_t> seed;
  std::vector<std::string> operands;
  ReadOptionTable({SeedRow(seed)}, {"--seed", "18446744073709551615"}, operands);
  // The text is 2^64 - 1, the largest 64-bit value. An empty optional equals no number, so this
  // also shows that the seed was set.
  EXPECT_EQ(seed, UINT64_MAX);
  std::vector<int> processors;
  EXPECT_THROW(ReadOptionTable({ProcessorListRow(processors)}, {"--cpu", "-1"}, operands), UsageError);
}

}  // namespace
