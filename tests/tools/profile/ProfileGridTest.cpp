// SPDX-License-Identifier: MIT
#include "ProfileGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "ProgramOptions.h"

namespace {

// Pins the default lengths, the parsers for lists of lengths, offsets and differences, and the
// step from a difference place to a byte index. Accepted texts are compared with the whole
// expected vector, so the order of the entries and the dropping of repeats are part of the check.
// Rejected texts go through ExpectRefused, which wants a UsageError whose message contains the
// given words, so a change of wording in a parser shows up here too.
TEST(ProfileGrid, DefaultLengthsAreEveryLengthToThirtyTwoThenThreeStepsPerDoubling) {
  const std::vector<int32_t> lengths = DefaultProfileLengths();
  for (int32_t length = 0; length <= 32; ++length) EXPECT_EQ(lengths[size_t(length)], length);
  EXPECT_EQ(lengths.back(), 65536);
  EXPECT_TRUE(std::is_sorted(lengths.begin(), lengths.end()));
  // Three even steps per doubling have a ratio of about 1.26 (the cube root of 2); the bounds
  // leave room for rounding to whole lengths.
  for (size_t n = 33; n < lengths.size(); ++n) {
    const double step = double(lengths[n]) / lengths[n - 1];
    EXPECT_GT(step, 1.2) << lengths[n];
    EXPECT_LT(step, 1.32) << lengths[n];
  }
  for (int32_t power = 32; power <= 65536; power *= 2)
    EXPECT_NE(std::find(lengths.begin(), lengths.end(), power), lengths.end()) << power;
  // 0 to 32 makes 33 lengths. From 32 to 65536 there are 11 doublings, and three steps in each
  // make the other 33.
  EXPECT_EQ(lengths.size(), 33u + 33u);
}

TEST(ProfileGrid, LengthListsAreReadSortedAndWithoutRepeats) {
  const struct {
    const char* Text;
    std::vector<int32_t> Lengths;
  } cases[] = {
      {"0..3,8", {0, 1, 2, 3, 8}},
      {"8,3,8,0..1", {0, 1, 3, 8}},
      {"4K", {4096}},
      {"1k..1026", {1024, 1025, 1026}},
      {"4096K", {LongestProfileLength}},
      {"7..7", {7}},
  };
  // K multiplies by 1024 in either case: 4096K is 4194304, the longest length accepted, and the
  // next test has 4194305 refused.
  for (const auto& item : cases) EXPECT_EQ(ParseProfileLengths(item.Text), item.Lengths) << item.Text;
  EXPECT_EQ(ParseProfileLengths("default"), DefaultProfileLengths());
}

// Every refusal names the value that is wrong.
void ExpectRefused(const std::function<void()>& Parse, const std::string& Expected) {
  try {
    Parse();
    ADD_FAILURE() << "accepted; expected a message with " << Expected;
  } catch (const UsageError& error) {
    EXPECT_NE(std::string(error.what()).find(Expected), std::string::npos) << error.what();
  }
}

TEST(ProfileGrid, BadLengthListsAreRefusedNamingTheValue) {
  const struct {
    const char* Text;
    const char* Expected;
  } cases[] = {
      {"-1", "-1 is below 0"},
      {"0..-3", "-3 is below 0"},
      {"4194305", "4194305 is above the buffer (4194304 bytes)"},
      {"8M", "\"8M\" is no length"},
      {"1,,2", "\"\" is no length"},
      {"", "\"\" is no length"},
      {"ten", "\"ten\" is no length"},
      {"+5", "\"+5\" is no length"},
      {"1..", "\"1..\" is no length"},
      {"9..3", "the range \"9..3\" runs backwards"},
  };
  for (const auto& item : cases)
    ExpectRefused([&] { ParseProfileLengths(item.Text); }, item.Expected);
}

TEST(ProfileGrid, OffsetListsAndTheirRefusals) {
  EXPECT_EQ(ParseProfileOffsets("0/0,3/7,3/7,63/63"),
            (std::vector<BlockOffsets>{{0, 0}, {3, 7}, {63, 63}}));
  EXPECT_EQ(ParseProfileOffsets("default"), DefaultProfileOffsets());
  const std::vector<BlockOffsets> all = ParseProfileOffsets("all");
  ASSERT_EQ(all.size(), 256u);
  // The pairs lie in rows of sixteen: index 17 = 1 x 16 + 1 is 1/1, and the last, 255 = 15 x 16 +
  // 15, is 15/15.
  EXPECT_EQ(all[17], (BlockOffsets{1, 1}));
  EXPECT_EQ(all.back(), (BlockOffsets{15, 15}));

  const struct {
    const char* Text;
    const char* Expected;
  } cases[] = {
      {"64/0", "offset 64 in \"64/0\" lies beyond 0 to 63"},
      {"0/-1", "offset -1 in \"0/-1\" lies beyond 0 to 63"},
      {"3", "\"3\" is no pair of offsets"},
      {"1/2/3", "\"1/2/3\" is no pair of offsets"},
      {"a/1", "\"a/1\" is no pair of offsets"},
      {"1K/0", "\"1K/0\" is no pair of offsets"},
      {"0/0,", "\"\" is no pair of offsets"},
  };
  for (const auto& item : cases)
    ExpectRefused([&] { ParseProfileOffsets(item.Text); }, item.Expected);
}

TEST(ProfileGrid, DifferencePlacesAndWhereTheyLie) {
  // Unlike lengths, differences are not sorted: last stays ahead of none, and its repeat is
  // dropped.
  EXPECT_EQ(ParseProfileDifferences("last,none,last"),
            (std::vector<DifferencePlace>{DifferencePlace::Last, DifferencePlace::None}));
  EXPECT_EQ(ParseProfileDifferences("all").size(), 4u);
  ExpectRefused([] { ParseProfileDifferences("none,mid"); }, "\"mid\" is none of none, first, middle, last");

  EXPECT_EQ(DifferencePosition(DifferencePlace::None, 10), -1);
  EXPECT_EQ(DifferencePosition(DifferencePlace::First, 10), 0);
  EXPECT_EQ(DifferencePosition(DifferencePlace::Middle, 10), 5);
  EXPECT_EQ(DifferencePosition(DifferencePlace::Last, 10), 9);
  // In a single byte the three places fall together on index 0, and at length 0 none of them has a
  // byte to change.
  for (DifferencePlace place : {DifferencePlace::First, DifferencePlace::Middle, DifferencePlace::Last}) {
    EXPECT_EQ(DifferencePosition(place, 1), 0);
    EXPECT_FALSE(PointExists(0, place));
    EXPECT_TRUE(PointExists(1, place));
  }
  EXPECT_TRUE(PointExists(0, DifferencePlace::None));
}

}  // namespace
