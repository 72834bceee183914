// SPDX-License-Identifier: MIT
// The comparison options of tessarine-rank: what goes together.
#include <gtest/gtest.h>

#include "RankOptions.h"
#include "RefusedRankOptions.h"

namespace {

// Checks how comparison options are parsed: the first test reads fields back from accepted command
// lines, the second expects each bad command line to be refused with its exact message. Nothing is
// measured and no file is opened, so the names stand for no real files.
TEST(BaselineOptions, CompareTakesTheOldFileAndTheNewOne) {
  const RankOptions compare =
      ParseRankOptions({"--compare", "old.json", "new.json", "--unchanged", "Mine*", "--fail-if-slower", "2.5"});
  EXPECT_EQ(compare.CompareFile, "old.json");
  EXPECT_EQ(compare.NewFile, "new.json");
  EXPECT_EQ(compare.Unchanged, std::vector<std::string>{"Mine*"});
  EXPECT_EQ(compare.FailIfSlowerPercent, 2.5);
  // The value may follow an equals sign as well as stand in the next argument. Zero is a usable
  // limit, the lower end of the range from 0 to 1000, and must not be taken for an option left
  // out.
  const RankOptions baseline = ParseRankOptions({"CompareMemRTL", "--baseline=base.json", "--fail-if-slower", "0"});
  EXPECT_EQ(baseline.BaselineFile, "base.json");
  EXPECT_EQ(baseline.FailIfSlowerPercent, 0.0);
}

TEST(BaselineOptions, BadCombinationsSayWhatIsWrong) {
  // Each entry breaks one rule, so the message can only come from that rule. Both one name and
  // three names after --compare count as a wrong number of files.
  ExpectRefused({
      {{"--compare", "old.json"}, "--compare needs two file names, OLD.json NEW.json"},
      {{"--compare", "old.json", "a.json", "b.json"}, "--compare needs two file names, OLD.json NEW.json"},
      {{"--compare", "old.json", "new.json", "--rounds", "3"}, "--compare measures nothing: --rounds does not go with it"},
      {{"--compare", "old.json", "new.json", "--all"}, "--compare measures nothing: --all does not go with it"},
      {{"--compare", "old.json", "new.json", "--routine", "a.so:f"},
       "--compare measures nothing: --routine does not go with it"},
      {{"--compare", "old.json", "new.json", "--baseline", "b.json"}, "--compare and --baseline exclude each other"},
      {{"--all", "--unchanged", "X"}, "--unchanged needs --baseline or --compare"},
      {{"--all", "--fail-if-slower", "5"}, "--fail-if-slower needs --baseline or --compare"},
      {{"--all", "--baseline", "b.json", "--fail-if-slower", "five"},
       "--fail-if-slower needs a percentage from 0 to 1000 (\"5\", \"2.5\"), not \"five\""},
      {{"--all", "--baseline", "b.json", "--fail-if-slower", "-1"},
       "--fail-if-slower needs a percentage from 0 to 1000 (\"5\", \"2.5\"), not \"-1\""},
      {{"--all", "--baseline="}, "--baseline needs a file name"},
  });
}

}  // namespace
