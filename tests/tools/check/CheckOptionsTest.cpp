// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "CheckOptions.h"

namespace {

// Feeds argument lists to ParseCheckOptions and checks the options it returns or the UsageError it
// throws, without starting a process. The lists begin after the program's name. Accepted lines
// come first, then --help and --version, which must win over errors, then the lines that must be
// refused.
TEST(CheckOptions, ReadsOptionsWhereverTheyStand) {
  struct Case {
    std::vector<std::string> Arguments;
    bool Validate, Benchmark, MemcmpStyle, Json;
    int Repeat;
  };
  // The values follow the order of the fields: Validate, Benchmark, MemcmpStyle, Json, Repeat. So
  // --validate-only reads true, false, and a line without --repeat ends in 1.
  const Case cases[] = {
      {{"lib.so", "f"}, true, true, false, false, 1},
      {{"--json", "lib.so", "--memcmp-style", "f"}, true, true, true, true, 1},
      {{"lib.so", "f", "--validate-only"}, true, false, false, false, 1},
      {{"lib.so", "f", "--benchmark-only", "--repeat", "5"}, false, true, false, false, 5},
      {{"lib.so", "f", "--repeat=1000"}, true, true, false, false, 1000},
      // After "--" a name may start with a dash.
      {{"--", "-odd.so", "--f"}, true, true, false, false, 1},
  };
  for (const Case& c : cases) {
    const CheckOptions options = ParseCheckOptions(c.Arguments);
    EXPECT_EQ(options.Validate, c.Validate);
    EXPECT_EQ(options.Benchmark, c.Benchmark);
    EXPECT_EQ(options.MemcmpStyle, c.MemcmpStyle);
    EXPECT_EQ(options.Json, c.Json);
    EXPECT_EQ(options.Repeat, c.Repeat);
    EXPECT_FALSE(options.Help);
  }
  // The loop does not compare the names, so the dashed ones are checked here.
  const CheckOptions odd = ParseCheckOptions({"--", "-odd.so", "--f"});
  EXPECT_EQ(odd.Library, "-odd.so");
  EXPECT_EQ(odd.Symbol, "--f");
}

TEST(CheckOptions, HelpAndVersionNeedNothingElseAndWinOverErrors) {
  EXPECT_TRUE(ParseCheckOptions({"--help"}).Help);
  EXPECT_TRUE(ParseCheckOptions({"lib.so", "-h"}).Help);
  // A repeat count of 0 is refused on its own, as the last test shows; here it stands before -h
  // and must still not throw.
  EXPECT_TRUE(ParseCheckOptions({"--repeat", "0", "--fast", "-h"}).Help);
  EXPECT_TRUE(ParseCheckOptions({"--version"}).Version);
  EXPECT_TRUE(ParseCheckOptions({"lib.so", "--validate-only", "--benchmark-only", "--version"}).Version);
  EXPECT_FALSE(ParseCheckOptions({"--version"}).Help);
}

TEST(CheckOptions, RefusesWhatItCannotRun) {
  // 0 and 1001 lie just outside the range, whose upper end 1000 is accepted above. A repeat count
  // also needs a benchmark, so it is refused with --validate-only.
  const std::vector<std::vector<std::string>> cases = {
      {"lib.so"},
      {"lib.so", "f", "g"},
      {"lib.so", "f", "-x"},
      {"lib.so", "f", "--validate-only", "--benchmark-only"},
      {"lib.so", "f", "--validate-only", "--repeat", "3"},
      {"lib.so", "f", "--repeat"},
      {"lib.so", "f", "--repeat", "0"},
      {"lib.so", "f", "--repeat", "1001"},
      {"lib.so", "f", "--repeat", "-3"},
      {"lib.so", "f", "--repeat", "3x"},
      {"lib.so", "f", "--repeat="},
  };
  for (const auto& arguments : cases) {
    EXPECT_THROW(ParseCheckOptions(arguments), UsageError) << arguments.back();
  }
}

}  // namespace
