// SPDX-License-Identifier: MIT
#include "ProfileOptions.h"

#include <gtest/gtest.h>

#include "ProgramOptions.h"

namespace {

// Fixes how a command line turns into ProfileOptions: the defaults without arguments, the effect
// of each option, and the message for bad input. ParseProfileOptions takes the arguments without
// the program's name and either returns the filled options or throws UsageError. The names of
// libraries and files are compared as text here; nothing is measured.
TEST(ProfileOptions, WithoutArgumentsTheDefaultGridAndSelection) {
  const ProfileOptions options = ParseProfileOptions({});
  EXPECT_TRUE(options.Routines.Empty());
  EXPECT_EQ(options.Grid.Lengths, DefaultProfileLengths());
  EXPECT_EQ(options.Grid.Offsets, DefaultProfileOffsets());
  EXPECT_EQ(options.Grid.Differences, DefaultProfileDifferences());
  EXPECT_FALSE(options.Grid.Cold);
  EXPECT_EQ(options.Rounds, 15);
  // Nine minutes, in seconds.
  EXPECT_EQ(options.TimeLimitSeconds, 540);
  EXPECT_FALSE(options.Seed);
  EXPECT_TRUE(options.Cpus.empty());
  EXPECT_FALSE(options.Json);
  EXPECT_TRUE(options.CsvFile.empty());
}

TEST(ProfileOptions, EveryOptionInBothForms) {
  // The spellings --name=value and --name value are mixed, and a routine's name may stand before
  // the options. After the bare -- nothing is an option any more, so --odd-name is taken as a
  // routine's name.
  const ProfileOptions options = ParseProfileOptions(
      {"CompareMemRTL", "--lengths=0..4", "--align", "0/0,3/7", "--diff=all", "--cold", "--time", "5m",
       "--rounds=7", "--seed", "42", "--cpu=3", "--csv", "out.csv", "--json", "--routine", "./lib.so:f:memcmp",
       "--", "--odd-name"});
  EXPECT_EQ(options.Routines.Names, (std::vector<std::string>{"CompareMemRTL", "--odd-name"}));
  EXPECT_EQ(options.Grid.Lengths, (std::vector<int32_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(options.Grid.Offsets, (std::vector<BlockOffsets>{{0, 0}, {3, 7}}));
  EXPECT_EQ(options.Grid.Differences.size(), 4u);
  EXPECT_TRUE(options.Grid.Cold);
  // 5m is 5 x 60 seconds.
  EXPECT_EQ(options.TimeLimitSeconds, 300);
  EXPECT_EQ(options.Rounds, 7);
  EXPECT_EQ(options.Seed, 42u);
  EXPECT_EQ(options.Cpus, std::vector<int>{3});
  EXPECT_EQ(options.CsvFile, "out.csv");
  EXPECT_TRUE(options.Json);
  ASSERT_EQ(options.Routines.Users.size(), 1u);
  // The value ./lib.so:f:memcmp is split at its colons into library, symbol and the optional
  // memcmp mark, which sets MemcmpStyle.
  EXPECT_EQ(options.Routines.Users[0].Library, "./lib.so");
  EXPECT_EQ(options.Routines.Users[0].Symbol, "f");
  EXPECT_TRUE(options.Routines.Users[0].MemcmpStyle);

  // A number without a unit counts seconds.
  EXPECT_EQ(ParseProfileOptions({"--time", "90"}).TimeLimitSeconds, 90);
  EXPECT_EQ(ParseProfileOptions({"--time=1h"}).TimeLimitSeconds, 3600);
  // Valid by itself; the next test has --all refused beside a name.
  EXPECT_TRUE(ParseProfileOptions({"--all"}).Routines.All);
}

TEST(ProfileOptions, BadCommandLinesAreRefusedNamingTheValue) {
  const struct {
    std::vector<std::string> Arguments;
    const char* Expected;
  } cases[] = {
      {{"--lengths", "-1"}, "--lengths: -1 is below 0"},
      {{"--lengths", "0..9999999"}, "9999999 is above the buffer"},
      {{"--lengths", "1;2"}, "\"1;2\" is no length"},
      {{"--align", "0/64"}, "offset 64 in \"0/64\" lies beyond 0 to 63"},
      {{"--diff", "somewhere"}, "\"somewhere\" is none of"},
      {{"--time", "0"}, "--time needs a duration from 1s to 24h (\"90\", \"90s\", \"5m\", \"1h\"), not \"0\""},
      {{"--time", "5x"}, "not \"5x\""},
      {{"--time", "25h"}, "not \"25h\""},
      {{"--rounds", "2"}, "--rounds needs a whole number from 3 to 1001, not \"2\""},
      {{"--seed", "-4"}, "--seed needs a whole number from 0 to 18446744073709551615, not \"-4\""},
      {{"--cpu", "one"}, "--cpu needs processor numbers (3, 3,9 or 8-11), not \"one\""},
      {{"--routine", "libmine.so"}, "--routine needs LIBRARY:SYMBOL or LIBRARY:SYMBOL:memcmp, not \"libmine.so\""},
      {{"--routine", ":f"}, "not \":f\""},
      {{"--routine", "lib.so:"}, "not \"lib.so:\""},
      {{"--routine", "a.so:f:memcmp", "--routine", "b.so:g:memcmp"}, "only one --routine can be memcmp-style"},
      {{"--all", "CompareMemRTL"}, "--all and the names \"CompareMemRTL\"... exclude each other"},
      {{"--bogus"}, "unknown option \"--bogus\""},
      {{"--json=yes"}, "--json takes no value"},
      {{"--csv"}, "--csv needs a value"},
      {{"--csv="}, "--csv needs a file name"},
  };
  // Expected needs to be just a part of the message: the entry for 5x checks the quoted value
  // alone, while the one for 0 holds the full sentence with the range and the units.
  for (const auto& item : cases) {
    try {
      ParseProfileOptions(item.Arguments);
      // Reached when nothing was thrown. ADD_FAILURE does not leave the loop, so the remaining
      // command lines are still tried. An exception of another type is not caught here and ends
      // the test as failed.
      ADD_FAILURE() << item.Arguments.front() << " accepted";
    } catch (const UsageError& error) {
      EXPECT_NE(std::string(error.what()).find(item.Expected), std::string::npos) << error.what();
    }
  }
}

}  // namespace
