// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReadTrace.h"

namespace {

// "m:1 m+1:1 ... n:1": one single-byte read at each offset from m to n.
std::string Bytes(int m, int n) {
  std::string text;
  for (int offset = m; offset <= n; ++offset) {
    if (!text.empty()) text += ' ';
    text += std::to_string(offset) + ":1";
  }
  return text;
}

std::string Join(const std::string& a, const std::string& b) { return a.empty() ? b : a + ' ' + b; }

struct ReadRow {
  const char* Candidate;
  int32_t Length;
  unsigned P1Mod4;
  int32_t DifferAt;  // -1: equal blocks
  std::string Reads;
};

// The sixteen-byte block schedule. The portable member switches to blocks at
// 16 and starts them at offset 0, whatever the alignment; the integer members
// switch at 32, compare the word at 0 and start the blocks at P1's first
// 4-aligned address. On differing blocks every word and every byte has its
// own exit.
std::vector<ReadRow> SixteenByteBlockReads() {
  std::vector<ReadRow> rows = {
      {"CompareMem_TRV_Pas_9_a", 15, 3, -1, Bytes(0, 14)},
      {"CompareMem_TRV_Pas_9_b", 16, 1, -1, "0:4 4:4 8:4 12:4"},
      {"CompareMem_TRV_Pas_9_c", 16, 2, -1, "0:4 4:4 8:4 12:4"},
      {"CompareMem_TRV_Pas_9_d", 20, 2, -1, Join("0:4 4:4 8:4 12:4", Bytes(16, 19))},
      {"CompareMem_TRV_Pas_9_a", 31, 3, -1, Join("0:4 4:4 8:4 12:4", Bytes(16, 30))},
      {"CompareMem_TRV_Pas_9_b", 32, 0, -1, "0:4 4:4 8:4 12:4 16:4 20:4 24:4 28:4"},
      {"CompareMem_TRV_Pas_9_c", 32, 1, -1, "0:4 4:4 8:4 12:4 16:4 20:4 24:4 28:4"},
      {"CompareMem_TRV_Pas_9_a", 15, 0, 14, Bytes(0, 14)},
      {"CompareMem_TRV_Pas_9_b", 40, 3, 9, "0:4 4:4 8:4"},
      {"CompareMem_TRV_Pas_9_c", 40, 1, 37, Join("0:4 4:4 8:4 12:4 16:4 20:4 24:4 28:4", Bytes(32, 37))},
  };
  // IA32_6 and IA32_7 read the same for every input: the same rows for both.
  for (const char* integer : {"CompareMem_TRV_IA32_6_b", "CompareMem_TRV_IA32_7_d"}) {
    const std::vector<ReadRow> integerRows = {
        {integer, 1, 2, -1, "0:1"},
        {integer, 2, 3, -1, "0:1 1:1"},
        {integer, 16, 1, -1, Bytes(0, 15)},
        {integer, 31, 0, -1, Bytes(0, 30)},
        {integer, 31, 3, -1, Bytes(0, 30)},
        {integer, 32, 0, -1, Join("0:4 4:4 8:4 12:4 16:4", Bytes(20, 31))},
        {integer, 32, 3, -1, Join("0:4 1:4 5:4 9:4 13:4", Bytes(17, 31))},
        {integer, 36, 0, -1, "0:4 4:4 8:4 12:4 16:4 20:4 24:4 28:4 32:4"},
        {integer, 36, 3, -1, Join("0:4 1:4 5:4 9:4 13:4 17:4 21:4 25:4 29:4", Bytes(33, 35))},
        {integer, 52, 3, -1,
         Join("0:4 1:4 5:4 9:4 13:4 17:4 21:4 25:4 29:4 33:4 37:4 41:4 45:4", Bytes(49, 51))},
        // A = 3 and A = 2.
        {integer, 33, 1, -1, Join("0:4 3:4 7:4 11:4 15:4", Bytes(19, 32))},
        {integer, 50, 2, -1, "0:4 2:4 6:4 10:4 14:4 18:4 22:4 26:4 30:4 34:4 38:4 42:4 46:4"},
        // Byte 2 lies in the word at 0 and in the first block's word at 1:
        // the word at 0 settles it.
        {integer, 40, 3, 2, "0:4"},
        {integer, 40, 0, 13, "0:4 4:4 8:4 12:4"},
        {integer, 40, 0, 37, Join("0:4 4:4 8:4 12:4 16:4 20:4 24:4 28:4 32:4", Bytes(36, 37))},
        // Both halves of IA32_7's two-byte pass exit at once.
        {integer, 31, 1, 10, Bytes(0, 10)},
        {integer, 31, 2, 11, Bytes(0, 11)},
        {integer, 31, 0, 30, Bytes(0, 30)},
        {integer, 1, 0, 0, "0:1"},
    };
    rows.insert(rows.end(), integerRows.begin(), integerRows.end());
  }
  for (const char* candidate : {"CompareMem_TRV_Pas_9_d", "CompareMem_TRV_IA32_6_a", "CompareMem_TRV_IA32_7_c"}) {
    rows.push_back({candidate, 0, 0, -1, ""});
    rows.push_back({candidate, -10, 1, -1, ""});
  }
  return rows;
}

// All rows in one traced run. The second block sits at another alignment:
// only P1 decides.
TEST(SixteenByteBlockReads, ReadsExactlyTheScheduleOnEqualAndDifferingBlocks) {
  const std::vector<ReadRow> rows = SixteenByteBlockReads();
  std::vector<TraceCase> cases;
  for (const ReadRow& row : rows)
    cases.push_back({row.Candidate, row.Length, 16 + row.P1Mod4, 5 + row.P1Mod4 * 3, row.DifferAt});
  const std::vector<TraceResult> results = TraceReads(cases);

  for (size_t n = 0; n < rows.size(); ++n) {
    const ReadRow& row = rows[n];
    SCOPED_TRACE(std::string(row.Candidate) + " L " + std::to_string(row.Length) + " P1 mod 4 " +
                 std::to_string(row.P1Mod4) + " differing at " + std::to_string(row.DifferAt));
    EXPECT_EQ(FormatReads(results[n].First), row.Reads);
    EXPECT_EQ(results[n].Second, results[n].First);
    EXPECT_EQ(results[n].Result, row.DifferAt >= 0 && row.Length > 0 ? 0 : 1);
  }
}

}  // namespace
