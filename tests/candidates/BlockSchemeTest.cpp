// SPDX-License-Identifier: MIT
// The block scheme of the vector candidates, seen in their reads: where the
// head ends, where the alignment step puts the main loop, how many vectors a
// pass compares, where the tail starts, and that nothing outside the blocks
// is read. Also the exits on which the MMX-using candidates clear the MMX
// state.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "CandidateRegistry.h"
#include "ReadTrace.h"

namespace {

// "first:width first+width:width ..." up to the read that starts at `last`.
std::string Run(int64_t first, int64_t last, int width) {
  std::string text;
  for (int64_t offset = first; offset <= last; offset += width) {
    if (!text.empty()) text += ' ';
    text += std::to_string(offset) + ':' + std::to_string(width);
  }
  return text;
}

std::string Join(std::initializer_list<std::string> parts) {
  std::string text;
  for (const std::string& part : parts) {
    if (part.empty()) continue;
    if (!text.empty()) text += ' ';
    text += part;
  }
  return text;
}

// Four 4-byte words at offsets 0 to 12.
const std::string Head = Run(0, 12, 4);

struct ReadRow {
  const char* Candidate;
  int32_t Length;
  unsigned P1Misalign;
  int32_t DifferAt;
  std::string Reads;  // of the first block; the second is read at the same offsets
};

const std::vector<ReadRow>& ReadRows() {
  static const std::vector<ReadRow> rows = {
      // Byte path below 32, vector path from 32.
      {"CompareMem_TRV_SSE2_1_a", 31, 0, -1, Run(0, 30, 1)},
      {"CompareMem_TRV_SSE2_1_a", 32, 0, -1, Join({Head, "16:16"})},
      // P1 at 15 mod 16: h is 1, the first vector re-compares bytes 1 to 15.
      {"CompareMem_TRV_SSE2_1_b", 32, 15, -1, Join({Head, "1:16", Run(17, 31, 1)})},
      {"CompareMem_TRV_SSE2_1_c", 32, 15, 0, "0:4"},
      // A 15-byte tail; its last byte differs.
      {"CompareMem_TRV_SSE2_1_d", 47, 0, 46, Join({Head, "16:16", Run(32, 46, 1)})},
      // MMX: two head words, 8-byte alignment, two vectors per pass.
      {"CompareMem_TRV_MMX_1_a", 32, 0, -1, Join({Run(0, 4, 4), "8:8 16:8", Run(24, 31, 1)})},
      {"CompareMem_TRV_MMX_1_b", 32, 8, -1, Join({Run(0, 4, 4), "8:8 16:8", Run(24, 31, 1)})},
      {"CompareMem_TRV_MMX_1_c", 32, 3, -1, Join({Run(0, 4, 4), "5:8 13:8", Run(21, 31, 1)})},
      {"CompareMem_TRV_MMX_1_d", 40, 0, -1, Join({Run(0, 4, 4), Run(8, 32, 8)})},
      {"CompareMem_TRV_MMX_1_a", 39, 0, -1, Join({Run(0, 4, 4), "8:8 16:8", Run(24, 38, 1)})},
      {"CompareMem_TRV_MMX_1_a", 40, 0, 17, Join({Run(0, 4, 4), "8:8 16:8"})},
      // SSE3: the head as two 8-byte MMX compares.
      {"CompareMem_TRV_SSE3_1_a", 32, 0, -1, "0:8 8:8 16:16"},
      {"CompareMem_TRV_SSE3_1_b", 32, 15, -1, Join({"0:8 8:8 1:16", Run(17, 31, 1)})},
      {"CompareMem_TRV_SSE3_1_c", 32, 0, 9, "0:8 8:8"},
      // Two vectors per pass; the loop may leave after either.
      {"CompareMem_TRV_SSE2_4_a", 32, 0, -1, Join({Head, "16:16"})},
      {"CompareMem_TRV_SSE2_4_a", 48, 0, -1, Join({Head, "16:16 32:16"})},
      {"CompareMem_TRV_SSE2_4_a", 64, 0, -1, Join({Head, "16:16 32:16 48:16"})},
      {"CompareMem_TRV_SSE2_5_a", 63, 0, -1, Run(0, 62, 1)},
      {"CompareMem_TRV_SSE2_5_a", 64, 0, -1, Join({Head, Run(16, 48, 16)})},
      {"CompareMem_TRV_SSE2_3_a", 47, 0, 46, Join({Head, "16:16", Run(32, 46, 1)})},
      {"CompareMem_TRV_SSE2_2_a", 3, 0, 2, Run(0, 2, 1)},
      // Three paths: bytes, words with an overlapping last word, vectors.
      {"CompareMem_TRV_SSE2_7_a", 3, 0, -1, Run(0, 2, 1)},
      {"CompareMem_TRV_SSE2_7_a", 4, 1, -1, "0:4 0:4"},
      {"CompareMem_TRV_SSE2_7_a", 4, 1, 3, "0:4"},
      {"CompareMem_TRV_SSE2_7_a", 5, 0, -1, "0:4 1:4"},
      {"CompareMem_TRV_SSE2_7_a", 7, 0, 6, "0:4 3:4"},
      {"CompareMem_TRV_SSE2_7_a", 9, 2, -1, "0:4 4:4 5:4"},
      {"CompareMem_TRV_SSE2_7_a", 127, 0, -1, Join({Run(0, 120, 4), "123:4"})},
      {"CompareMem_TRV_SSE2_7_a", 128, 0, -1, Join({Head, Run(16, 112, 16)})},
      {"CompareMem_TRV_SSE2_8_a", 7, 0, -1, Run(0, 6, 1)},
      {"CompareMem_TRV_SSE2_8_a", 8, 0, -1, "0:4 4:4"},
      {"CompareMem_TRV_SSE2_9_a", 255, 0, -1, Join({Run(0, 248, 4), "251:4"})},
      {"CompareMem_TRV_SSE2_9_a", 256, 0, -1, Join({Head, Run(16, 240, 16)})},
      {"CompareMem_TRV_SSE2_9_a", 300, 0, 100, Join({Head, Run(16, 96, 16)})},
      // Two vectors per pass, bound 32 bytes: tails of up to 31 bytes.
      {"CompareMem_TRV_SSE2_10_a", 256, 0, -1, Join({Head, Run(16, 224, 16), Run(240, 255, 1)})},
      {"CompareMem_TRV_SSE2_10_a", 256, 1, 255, Join({Head, Run(15, 223, 16), Run(239, 255, 1)})},
      {"CompareMem_TRV_SSE2_11_a", 256, 0, -1, Join({Head, Run(16, 224, 16), Run(240, 255, 1)})},
      {"CompareMem_TRV_SSE2_11_a", 256, 1, 255, Join({Head, Run(15, 223, 16), Run(239, 255, 1)})},
      {"CompareMem_TRV_SSE2_12_a", 3, 0, 2, Run(0, 2, 1)},
      {"CompareMem_TRV_SSE2_12_a", 256, 0, -1, Join({Head, Run(16, 240, 16)})},
      {"CompareMem_TRV_SSE3_2_a", 256, 0, -1, Join({Head, Run(16, 240, 16)})},
      {"CompareMem_TRV_SSE3_2_a", 271, 15, 270, Join({Head, Run(1, 241, 16), Run(257, 270, 1)})},
  };
  return rows;
}

TEST(BlockScheme, ReadsFollowEachVariantsPaths) {
  std::vector<TraceCase> cases;
  for (const ReadRow& row : ReadRows()) {
    // The second block elsewhere: the alignment step looks at P1 only.
    cases.push_back({row.Candidate, row.Length, row.P1Misalign, (row.P1Misalign + 37) % 64,
                     row.DifferAt});
  }
  const std::vector<TraceResult> results = TraceReads(cases);
  ASSERT_EQ(results.size(), ReadRows().size());
  for (size_t n = 0; n < results.size(); ++n) {
    const ReadRow& row = ReadRows()[n];
    SCOPED_TRACE(std::string(row.Candidate) + " L " + std::to_string(row.Length) + " P1 mod 64 " +
                 std::to_string(row.P1Misalign) + " differing byte " + std::to_string(row.DifferAt));
    EXPECT_EQ(FormatReads(results[n].First), row.Reads);
    EXPECT_EQ(FormatReads(results[n].Second), row.Reads);
    EXPECT_EQ(results[n].Result, row.DifferAt < 0 ? 1 : 0);
  }
}

// The MMX loop reads the first block in 8-byte vectors that must lie on 8-byte
// boundaries, which no native test sees: a misaligned movq does not fault.
// Every P1 alignment that changes h, lengths that end the loop after a pass
// with and without a tail: the first block's 8-byte reads are aligned and no
// read leaves either block.
TEST(BlockScheme, MmxVectorsOfTheFirstBlockAreAligned) {
  std::vector<TraceCase> cases;
  for (int32_t length : {32, 39, 40, 47}) {
    for (unsigned misalign = 0; misalign < 8; ++misalign)
      cases.push_back({"CompareMem_TRV_MMX_1_c", length, 16 + misalign, 63 - misalign});
  }
  const std::vector<TraceResult> results = TraceReads(cases);
  ASSERT_EQ(results.size(), cases.size());
  for (size_t n = 0; n < cases.size(); ++n) {
    const TraceCase& c = cases[n];
    SCOPED_TRACE("L " + std::to_string(c.Length) + " P1 mod 64 " + std::to_string(c.P1Misalign));
    EXPECT_EQ(results[n].Result, 1);
    int vectors = 0;
    for (const TracedRead& read : results[n].First) {
      if (read.Width == 8) {
        ++vectors;
        EXPECT_EQ((c.P1Misalign + read.Offset) % 8, 0u) << read.Offset;
      }
    }
    EXPECT_GE(vectors, 2);
    for (const auto* reads : {&results[n].First, &results[n].Second}) {
      for (const TracedRead& read : *reads) {
        EXPECT_GE(read.Offset, 0);
        EXPECT_LE(read.Offset + read.Width, c.Length) << read.Offset << ':' << read.Width;
      }
    }
  }
}

// The abridged x87/MMX tag byte: a set bit is a register in use.
bool MmxStateEmpty() {
  alignas(16) uint8_t area[512];
  asm volatile("fxsave %0" : "=m"(area));
  return area[4] == 0;
}

// The MMX-using candidates clear the MMX state on every exit except the short
// path's equal one, which has used no MMX register; the SSE2 and SSE3_2
// variants leave it alone. Each call starts with the state in use.
TEST(BlockScheme, MmxStateIsClearedOnExactlyTheListedExits) {
  struct ExitRow {
    const char* Stem;
    int32_t Length;
    int32_t DifferAt;
    bool Cleared;
  };
  constexpr ExitRow Rows[] = {
      {"CompareMem_TRV_MMX_1", 0, -1, true},     {"CompareMem_TRV_MMX_1", -7, -1, true},
      {"CompareMem_TRV_MMX_1", 31, -1, false},   {"CompareMem_TRV_MMX_1", 31, 30, true},
      {"CompareMem_TRV_MMX_1", 32, 0, true},     {"CompareMem_TRV_MMX_1", 100, 50, true},
      {"CompareMem_TRV_MMX_1", 47, 46, true},    {"CompareMem_TRV_MMX_1", 47, -1, true},
      {"CompareMem_TRV_SSE3_1", 0, -1, true},    {"CompareMem_TRV_SSE3_1", 1, -1, false},
      {"CompareMem_TRV_SSE3_1", 1, 0, true},     {"CompareMem_TRV_SSE3_1", 32, 9, true},
      {"CompareMem_TRV_SSE3_1", 100, 50, true},  {"CompareMem_TRV_SSE3_1", 47, 46, true},
      {"CompareMem_TRV_SSE3_1", 48, -1, true},   {"CompareMem_TRV_SSE2_1", 0, -1, false},
      {"CompareMem_TRV_SSE2_1", 100, -1, false}, {"CompareMem_TRV_SSE2_6", 100, 50, false},
      {"CompareMem_TRV_SSE2_11", 300, -1, false}, {"CompareMem_TRV_SSE3_2", 300, 299, false},
  };
  alignas(64) static uint8_t first[512];
  alignas(64) static uint8_t second[512];
  for (const ExitRow& row : Rows) {
    CompareMemFunction routine = nullptr;
    for (const CandidateEntry& entry : CandidateTable())
      if (entry.DisplayName.toStdString() == std::string(row.Stem) + "_b") routine = entry.Routine;
    ASSERT_NE(routine, nullptr) << row.Stem;
    std::memset(first, 0x3C, sizeof first);
    std::memset(second, 0x3C, sizeof second);
    if (row.DifferAt >= 0) second[3 + row.DifferAt] ^= 1;

    asm volatile("pxor %%mm0, %%mm0" ::: "mm0");  // every register now in use
    const uint8_t result = routine(first + 3, second + 3, row.Length);
    const bool cleared = MmxStateEmpty();
    asm volatile("emms");

    EXPECT_EQ(result, row.DifferAt < 0 ? 1 : 0) << row.Stem << " L " << row.Length;
    EXPECT_EQ(cleared, row.Cleared) << row.Stem << " L " << row.Length << " differing byte "
                                    << row.DifferAt;
  }
}

}  // namespace
