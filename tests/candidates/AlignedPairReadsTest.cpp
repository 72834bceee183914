// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "ReadTrace.h"

namespace {

struct ReadRow {
  int32_t Length;
  unsigned P1Mod4;
  const char* Reads;
};

// The aligned-pair schedule on equal blocks: one word at 0, pairs from P1's
// first 4-aligned address, then at most a word, a half-word and a byte.
constexpr ReadRow AlignedPairReads[] = {
    {1, 0, "0:1"},
    {1, 3, "0:1"},
    {3, 1, "0:2 2:1"},
    {7, 2, "0:4 4:2 6:1"},
    {8, 0, "0:4 4:4"},
    {8, 1, "0:4 3:4 7:1"},
    {8, 3, "0:4 1:4 5:2 7:1"},
    {9, 3, "0:4 1:4 5:4"},
    {15, 0, "0:4 4:4 8:4 12:2 14:1"},
    {16, 1, "0:4 3:4 7:4 11:4 15:1"},
    {24, 2, "0:4 2:4 6:4 10:4 14:4 18:4 22:2"},
    {30, 1, "0:4 3:4 7:4 11:4 15:4 19:4 23:4 27:2 29:1"},
    {30, 2, "0:4 2:4 6:4 10:4 14:4 18:4 22:4 26:4"},
    {0, 0, ""},
    {-10, 1, ""},
};

constexpr const char* Routines[] = {"CompareMemRTL", "CompareMem_Nox_Pas_4_a", "CompareMem_Nox_IA32_4_c",
                                    "CompareMem_Nox_IA32_5_b"};

TEST(AlignedPairReads, AllFourRoutinesReadExactlyTheSchedule) {
  std::vector<TraceCase> cases;
  for (const char* routine : Routines) {
    for (const ReadRow& row : AlignedPairReads) {
      // The second block at another alignment: alignment comes from P1 only.
      cases.push_back({routine, row.Length, 16 + row.P1Mod4, 5 + row.P1Mod4 * 3});
    }
  }
  const std::vector<TraceResult> results = TraceReads(cases);
  size_t n = 0;
  for (const char* routine : Routines) {
    for (const ReadRow& row : AlignedPairReads) {
      const TraceResult& result = results[n++];
      SCOPED_TRACE(std::string(routine) + " L " + std::to_string(row.Length) + " P1 mod 4 " +
                   std::to_string(row.P1Mod4));
      EXPECT_EQ(FormatReads(result.First), row.Reads);
      EXPECT_EQ(result.Second, result.First);
      EXPECT_EQ(result.Result, 1);
    }
  }
}

TEST(AlignedPairReads, StopsAtTheFirstDifferingWord) {
  const std::vector<TraceResult> results = TraceReads({
      {"CompareMem_Nox_IA32_4_a", 30, 1, 0, 9},  // byte 9 lies in the word at 7
      {"CompareMem_Nox_IA32_5_a", 30, 1, 0, 29},
      {"CompareMem_Nox_Pas_4_d", 7, 0, 0, 6},
  });
  EXPECT_EQ(FormatReads(results[0].First), "0:4 3:4 7:4");
  EXPECT_EQ(FormatReads(results[1].First), "0:4 3:4 7:4 11:4 15:4 19:4 23:4 27:2 29:1");
  EXPECT_EQ(FormatReads(results[2].First), "0:4 4:2 6:1");
  for (const TraceResult& result : results) EXPECT_EQ(result.Result, 0);
}

}  // namespace
