// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "CandidateUnit.h"
#include "CodeRecords.h"
#include "SweepUnit.h"

namespace {

// Turns a routine's address into the object pointer that CodeLength, LoopSpans and memcmp are
// given below.
const void* Entry(CompareMemFunction Routine) { return reinterpret_cast<const void*>(Routine); }

// The sweep times the shipped code: at each of the sixteen positions, the
// same instructions as the copies, the same loops, and at that position of
// its line.
TEST(Sweep, EveryPositionHoldsTheCopiesCodeAtItsPlaceInTheLine) {
  const auto algorithms = CandidateAlgorithms();
  const auto swept = SweptAlgorithms();
  // Both lists are walked with the same index, so a size mismatch has to stop the test before the
  // loop.
  ASSERT_EQ(swept.size(), algorithms.size());
  for (size_t a = 0; a < swept.size(); ++a) {
    SCOPED_TRACE(swept[a].Stem);
    ASSERT_STREQ(swept[a].Stem, algorithms[a].Stem);
    const void* copy = Entry(algorithms[a].Copies[0]);
    const std::optional<size_t> length = CodeLength(copy);
    // The length is dereferenced for memcmp further down, so a missing value must end the test
    // here.
    ASSERT_TRUE(length.has_value());
    const std::vector<LoopSpan> loops = LoopSpans(copy);
    for (int n = 0; n < SweepPositionCount; ++n) {
      const void* instance = Entry(swept[a].Positions[n]);
      // Position n belongs 4 * n bytes into a 64-byte line: n = 3 at byte 12, n = 15 at byte 60.
      EXPECT_EQ(reinterpret_cast<uintptr_t>(instance) % 64, static_cast<uintptr_t>(4 * n)) << "position " << 4 * n;
      // Equal lengths are asserted first, so that the byte comparison below covers exactly one
      // routine on both sides.
      ASSERT_EQ(CodeLength(instance), length) << "position " << 4 * n;
      EXPECT_EQ(std::memcmp(instance, copy, *length), 0) << "position " << 4 * n << ": other bytes than copy a";
      const std::vector<LoopSpan> instanceLoops = LoopSpans(instance);
      ASSERT_EQ(instanceLoops.size(), loops.size()) << "position " << 4 * n;
      for (size_t l = 0; l < loops.size(); ++l) {
        EXPECT_EQ(instanceLoops[l].Name, loops[l].Name);
        EXPECT_EQ(instanceLoops[l].Start, loops[l].Start);
        EXPECT_EQ(instanceLoops[l].End, loops[l].End);
      }
    }
  }
}

}  // namespace
