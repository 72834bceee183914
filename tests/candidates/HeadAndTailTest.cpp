// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReadTrace.h"

namespace {

constexpr const char* Looped[] = {"CompareMem_QUM_IA32_1_a", "CompareMem_GDX_IA32_1_b",
                                  "CompareMem_GDX_IA32_2_c"};
constexpr const char* StraightRuns = "CompareMem_GDX_IA32_3_d";

struct ReadRow {
  int32_t Length;
  unsigned P1Mod4;
  const char* LoopedReads;  // QUM_1, GDX_1 and GDX_2
  const char* StraightReads;  // GDX_3
};

// The head-and-tail schedule on equal blocks: the word at 0, the last eight
// bytes, then the middle. Rows marked Any hold for every alignment of P1.
constexpr unsigned Any = 4;
constexpr ReadRow HeadAndTailReads[] = {
    {0, Any, "", ""},
    {-10, Any, "", ""},
    {1, Any, "0:1", "0:1"},
    {2, Any, "0:1 1:1", "0:1 1:1"},
    {5, Any, "0:1 1:1 2:1 3:1 4:1", "0:1 4:1 3:1 2:1 1:1"},
    {7, Any, "0:1 1:1 2:1 3:1 4:1 5:1 6:1", "0:1 6:1 5:1 4:1 3:1 2:1 1:1"},
    {8, Any, "0:4 0:4 4:4", "0:4 0:4 4:4"},
    {9, Any, "0:4 1:4 5:4", "0:4 1:4 5:4"},
    {12, Any, "0:4 4:4 8:4", "0:4 4:4 8:4"},
    {13, 0, "0:4 5:4 9:4 4:4 8:4", "0:4 5:4 9:4 1:4"},
    {13, 1, "0:4 5:4 9:4 3:4 7:4", "0:4 5:4 9:4 1:4"},
    {21, 0, "0:4 13:4 17:4 4:4 8:4 12:4 16:4", "0:4 13:4 17:4 1:4 5:4 9:4"},
    {44, 0, "0:4 36:4 40:4 4:4 8:4 12:4 16:4 20:4 24:4 28:4 32:4",
     "0:4 36:4 40:4 4:4 8:4 12:4 16:4 20:4 24:4 28:4 32:4"},
    {44, 1, "0:4 36:4 40:4 3:4 7:4 11:4 15:4 19:4 23:4 27:4 31:4 35:4 39:4",
     "0:4 36:4 40:4 4:4 8:4 12:4 16:4 20:4 24:4 28:4 32:4"},
    {45, 1, "0:4 37:4 41:4 3:4 7:4 11:4 15:4 19:4 23:4 27:4 31:4 35:4 39:4",
     "0:4 37:4 41:4 3:4 7:4 11:4 15:4 19:4 23:4 27:4 31:4 35:4 39:4"},
    // A = 2 and A = 1 in the pair loop; the last pair reaches into the
    // head's last eight bytes.
    {54, 2, "0:4 46:4 50:4 2:4 6:4 10:4 14:4 18:4 22:4 26:4 30:4 34:4 38:4 42:4 46:4",
     "0:4 46:4 50:4 2:4 6:4 10:4 14:4 18:4 22:4 26:4 30:4 34:4 38:4 42:4 46:4"},
    {54, 3, "0:4 46:4 50:4 1:4 5:4 9:4 13:4 17:4 21:4 25:4 29:4 33:4 37:4 41:4 45:4",
     "0:4 46:4 50:4 1:4 5:4 9:4 13:4 17:4 21:4 25:4 29:4 33:4 37:4 41:4 45:4"},
};

struct DifferRow {
  const char* Candidate;
  int32_t Length;
  unsigned P1Mod4;
  int32_t DifferAt;
  const char* Reads;
};

// Where each candidate stops on differing blocks shows how it tests: an exit
// after every comparison, or exclusive-or results combined and tested once.
constexpr DifferRow HeadAndTailDifferingReads[] = {
    // Bytes: the looped candidates exit at the first difference.
    {"CompareMem_QUM_IA32_1_a", 5, 0, 1, "0:1 1:1"},
    {"CompareMem_GDX_IA32_1_a", 5, 1, 1, "0:1 1:1"},
    {"CompareMem_GDX_IA32_2_a", 7, 2, 0, "0:1"},
    // GDX_3 reads every byte even when byte 0 differs.
    {"CompareMem_GDX_IA32_3_a", 2, 0, 0, "0:1 1:1"},
    {"CompareMem_GDX_IA32_3_b", 3, 1, 0, "0:1 2:1 1:1"},
    {"CompareMem_GDX_IA32_3_c", 4, 2, 0, "0:1 3:1 2:1 1:1"},
    {"CompareMem_GDX_IA32_3_d", 5, 3, 0, "0:1 4:1 3:1 2:1 1:1"},
    {"CompareMem_GDX_IA32_3_a", 6, 0, 0, "0:1 5:1 4:1 3:1 2:1 1:1"},
    {"CompareMem_GDX_IA32_3_b", 7, 1, 0, "0:1 6:1 5:1 4:1 3:1 2:1 1:1"},
    {"CompareMem_GDX_IA32_3_c", 7, 2, 6, "0:1 6:1 5:1 4:1 3:1 2:1 1:1"},
    // Head: GDX_1 always reads all three words before its one test.
    {"CompareMem_QUM_IA32_1_b", 20, 0, 0, "0:4"},
    {"CompareMem_GDX_IA32_1_b", 20, 0, 0, "0:4 12:4 16:4"},
    {"CompareMem_GDX_IA32_2_b", 20, 0, 0, "0:4"},
    {"CompareMem_GDX_IA32_3_b", 20, 0, 0, "0:4"},
    // The last byte differs: settled by the head for every L of 8 or more.
    {"CompareMem_QUM_IA32_1_c", 8, 1, 7, "0:4 0:4 4:4"},
    {"CompareMem_QUM_IA32_1_c", 100, 1, 99, "0:4 92:4 96:4"},
    {"CompareMem_GDX_IA32_2_c", 30, 3, 29, "0:4 22:4 26:4"},
    {"CompareMem_GDX_IA32_3_c", 30, 3, 29, "0:4 22:4 26:4"},
    // Middle: QUM exits after the word, the GDX pair loops after the pair.
    {"CompareMem_QUM_IA32_1_d", 45, 1, 4, "0:4 37:4 41:4 3:4"},
    {"CompareMem_GDX_IA32_1_d", 45, 1, 4, "0:4 37:4 41:4 3:4 7:4"},
    {"CompareMem_GDX_IA32_2_d", 45, 1, 4, "0:4 37:4 41:4 3:4 7:4"},
    {"CompareMem_GDX_IA32_3_d", 45, 1, 4, "0:4 37:4 41:4 3:4 7:4"},
    // GDX_3's middle run has one test at its end.
    {"CompareMem_GDX_IA32_3_a", 21, 0, 6, "0:4 13:4 17:4 1:4 5:4 9:4"},
    {"CompareMem_GDX_IA32_3_a", 44, 1, 4, "0:4 36:4 40:4 4:4 8:4 12:4 16:4 20:4 24:4 28:4 32:4"},
};

// All rows in one traced run. The second block sits at another alignment:
// only P1 decides.
TEST(HeadAndTailReads, ReadsExactlyTheScheduleOnEqualAndDifferingBlocks) {
  struct Expected {
    std::string Label;
    const char* Reads;
    int Result;
  };
  std::vector<TraceCase> cases;
  std::vector<Expected> expected;
  const auto add = [&](const char* candidate, int32_t length, unsigned mod, int32_t differAt,
                       const char* reads) {
    cases.push_back({candidate, length, 16 + mod, 7 + mod * 5, differAt});
    expected.push_back({std::string(candidate) + " L " + std::to_string(length) + " P1 mod 4 " +
                            std::to_string(mod) + " differing at " + std::to_string(differAt),
                        reads, differAt >= 0 ? 0 : 1});
  };
  unsigned anyMod = 0;
  for (const ReadRow& row : HeadAndTailReads) {
    // Rows for any alignment take turns at the four, to keep the trace short.
    const unsigned mod = row.P1Mod4 == Any ? anyMod++ % 4 : row.P1Mod4;
    // The three looped candidates read the same offsets on equal blocks.
    for (const char* candidate : Looped) add(candidate, row.Length, mod, -1, row.LoopedReads);
    add(StraightRuns, row.Length, mod, -1, row.StraightReads);
  }
  for (const DifferRow& row : HeadAndTailDifferingReads)
    add(row.Candidate, row.Length, row.P1Mod4, row.DifferAt, row.Reads);
  const std::vector<TraceResult> results = TraceReads(cases);

  for (size_t n = 0; n < cases.size(); ++n) {
    SCOPED_TRACE(expected[n].Label);
    EXPECT_EQ(FormatReads(results[n].First), expected[n].Reads);
    EXPECT_EQ(results[n].Second, results[n].First);
    EXPECT_EQ(results[n].Result, expected[n].Result);
  }
}

}  // namespace
