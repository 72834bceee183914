// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RankOptions.h"
#include "RankPrecision.h"
#include "RefusedRankOptions.h"

namespace {

// One command line mixes values joined by "=" with values in the next argument, flags without a
// value, a repeated option and the "--" separator. It is parsed once, and the expectations then
// read the fields of that single result.
TEST(ParseRankOptions, NamesPatternsAndEveryOption) {
  const RankOptions options = ParseRankOptions(
      {"CompareMem_TRV_SSE2_11_?", "--routine", "libc.so.6:memcmp:memcmp", "--seed=42", "--cpu", "3", "--time",
       "90s", "--json", "--csv", "out.csv", "--routine=/opt/lib:x/libmine.so:Mine", "--", "--all"});
  // After "--" an argument is a name even if it looks like an option, so this "--all" joins the
  // pattern in Names and leaves All false.
  EXPECT_EQ(options.Routines.Names, (std::vector<std::string>{"CompareMem_TRV_SSE2_11_?", "--all"}));
  EXPECT_FALSE(options.Routines.All);
  const std::vector<UserRoutineRequest>& users = options.Routines.Users;
  // "--routine" adds a request each time it is given, in the order of the command line, and both
  // ways of writing its value count.
  ASSERT_EQ(users.size(), 2u);
  EXPECT_EQ(users[0].Library, "libc.so.6");
  EXPECT_EQ(users[0].Symbol, "memcmp");
  // The trailing ":memcmp" must come off before the split at the last colon; otherwise the library
  // would read "libc.so.6:memcmp".
  EXPECT_TRUE(users[0].MemcmpStyle);
  // A library path may hold colons; the symbol follows the last.
  EXPECT_EQ(users[1].Library, "/opt/lib:x/libmine.so");
  EXPECT_EQ(users[1].Symbol, "Mine");
  EXPECT_FALSE(users[1].MemcmpStyle);
  EXPECT_EQ(options.Seed, 42u);
  EXPECT_EQ(options.Processors, std::vector<int>{3});
  EXPECT_EQ(options.Time, std::chrono::seconds(90));
  // Rounds stays empty when a time is given, since the two exclude each other.
  EXPECT_FALSE(options.Rounds);
  EXPECT_TRUE(options.Json);
  EXPECT_EQ(options.CsvFile, "out.csv");
}

TEST(ParseRankOptions, DefaultsAndDurations) {
  const RankOptions options = ParseRankOptions({"--all"});
  EXPECT_TRUE(options.Routines.All);
  EXPECT_EQ(options.Time, std::chrono::minutes(5));
  // An unset seed differs from a seed of 0, which is itself a valid value.
  EXPECT_FALSE(options.Seed);
  EXPECT_TRUE(options.Processors.empty());
  // A range expands where it stands and the given order is kept, not sorted: "4-6" becomes 4, 5, 6
  // after 9 and 0.
  EXPECT_EQ(ParseRankOptions({"--all", "--cpu", "9,0,4-6"}).Processors, (std::vector<int>{9, 0, 4, 5, 6}));
  // A number without a unit counts seconds. The last two rows reach the upper limit in two
  // spellings, 24 * 3600 = 86400.
  const std::pair<const char*, long long> durations[] = {{"1", 1}, {"300", 300}, {"5m", 300}, {"1h", 3600},
                                                         {"24h", 86400}, {"86400s", 86400}};
  for (const auto& [text, seconds] : durations)
    EXPECT_EQ(ParseRankOptions({"--all", "--time", text}).Time.count(), seconds) << text;
  EXPECT_EQ(ParseRankOptions({"--all", "--rounds", "1000000"}).Rounds, 1000000);
  // The largest 64-bit value must come through exactly, so parsing by way of a signed or
  // floating-point type would fail here.
  EXPECT_EQ(ParseRankOptions({"--all", "--seed", "18446744073709551615"}).Seed, UINT64_MAX);
  // The precision a run aims at: the default, the one given, none by rounds.
  EXPECT_EQ(TargetPrecision(options), DefaultPrecisionPercent);
  // The percent sign is optional, and both limits, 0.05 and 20, are themselves accepted.
  for (const auto& [text, percent] : {std::pair{"0.05", 0.05}, {"1%", 1.0}, {"20", 20.0}, {"0.25", 0.25}})
    EXPECT_EQ(TargetPrecision(ParseRankOptions({"--all", "--precision", text})), percent) << text;
  // Zero stands for no target: with it, AccountPrecision does not report Reached(), however narrow
  // the intervals are.
  EXPECT_EQ(TargetPrecision(ParseRankOptions({"--all", "--rounds", "9"})), 0);
  // A bare "-" is a name, as in every program; it matches no candidate.
  EXPECT_EQ(ParseRankOptions({"-"}).Routines.Names, std::vector<std::string>{"-"});
  // Help and version are accepted alone, although an otherwise empty command line is refused for
  // having nothing to rank.
  EXPECT_TRUE(ParseRankOptions({"--help"}).Help);
  EXPECT_TRUE(ParseRankOptions({"--version"}).Version);
}

TEST(ParseRankOptions, BadCommandLinesSayWhatIsWrong) {
  // Both prefixes stop before the quoted value, so each row adds the argument it passed.
  const std::string time = "--time needs a duration from 1s to 24h (\"90\", \"90s\", \"5m\", \"1h\"), not ";
  const std::string precision = "--precision needs a percentage from 0.05 to 20 (\"0.5\", \"1%\"), not ";
  // Many rows lie one step outside a limit accepted above, such as 86401 seconds, 1000001 rounds
  // or 0.04 percent. "nan" needs its own row because it compares neither below nor above a limit.
  // "3,2-4" is refused only once the range is expanded to 2, 3, 4 and meets the 3 already listed.
  ExpectRefused({
      {{}, "nothing to rank: name candidates or patterns, --all, or --routine LIBRARY:SYMBOL"},
      {{"--all", "--time", "0"}, time + "\"0\""},
      {{"--all", "--time", "25h"}, time + "\"25h\""},
      {{"--all", "--time", "86401"}, time + "\"86401\""},
      {{"--all", "--time", "-5"}, time + "\"-5\""},
      {{"--all", "--time", "5 m"}, time + "\"5 m\""},
      {{"--all", "--time=m"}, time + "\"m\""},
      {{"--all", "--time"}, "--time needs a value"},
      {{"--all", "--rounds", "0"}, "--rounds needs a whole number from 1 to 1000000, not \"0\""},
      {{"--all", "--rounds", "1000001"}, "--rounds needs a whole number from 1 to 1000000, not \"1000001\""},
      {{"--all", "--rounds", "ten"}, "--rounds needs a whole number from 1 to 1000000, not \"ten\""},
      {{"--all", "--rounds", "3", "--time", "1m"}, "--time and --rounds exclude each other"},
      {{"--all", "--precision", "0.04"}, precision + "\"0.04\""},
      {{"--all", "--precision", "21"}, precision + "\"21\""},
      {{"--all", "--precision", "-1"}, precision + "\"-1\""},
      {{"--all", "--precision", "half"}, precision + "\"half\""},
      {{"--all", "--precision=0.5 %"}, precision + "\"0.5 %\""},
      {{"--all", "--precision", "nan"}, precision + "\"nan\""},
      {{"--all", "--precision", "1", "--rounds", "40"}, "--precision and --rounds exclude each other"},
      {{"--all", "--cpu", "-1"}, "--cpu needs processor numbers (3, 3,9 or 8-11), not \"-1\""},
      {{"--all", "--cpu", "x"}, "--cpu needs processor numbers (3, 3,9 or 8-11), not \"x\""},
      {{"--all", "--cpu", "3,"}, "--cpu needs processor numbers (3, 3,9 or 8-11), not \"3,\""},
      {{"--all", "--cpu", "5-3"}, "--cpu needs processor numbers (3, 3,9 or 8-11), not \"5-3\": a range runs upwards"},
      {{"--all", "--cpu", "3,2-4"}, "--cpu needs processor numbers (3, 3,9 or 8-11), not \"3,2-4\": processor 3 twice"},
      {{"--all", "--seed", "18446744073709551616"},
       "--seed needs a whole number from 0 to 18446744073709551615, not \"18446744073709551616\""},
      {{"--routine", "libc.so.6"}, "--routine needs LIBRARY:SYMBOL or LIBRARY:SYMBOL:memcmp, not \"libc.so.6\""},
      {{"--routine", ":memcmp"}, "--routine needs LIBRARY:SYMBOL or LIBRARY:SYMBOL:memcmp, not \":memcmp\""},
      {{"--routine", "lib.so:"}, "--routine needs LIBRARY:SYMBOL or LIBRARY:SYMBOL:memcmp, not \"lib.so:\""},
      {{"--routine", "a.so:f:memcmp", "--routine", "b.so:g:memcmp"}, "only one --routine can be memcmp-style"},
      {{"--all", "--csv="}, "--csv needs a file name"},
      {{"--all", "--fast"}, "unknown option \"--fast\""},
      {{"--all=1"}, "--all takes no value"},
      {{"--all", "CompareMemRTL"}, "--all and the names \"CompareMemRTL\"... exclude each other"},
  });
}

}  // namespace
