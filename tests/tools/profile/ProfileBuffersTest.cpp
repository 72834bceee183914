// SPDX-License-Identifier: MIT
#include "ProfileBuffers.h"
#include "BlockWalk.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

namespace {

constexpr int64_t LastLevelCacheBytes = int64_t(32) << 20;

// The first byte at which the blocks of a pair differ, or -1.
int64_t FirstDifference(const uint8_t* First, const uint8_t* Second, int32_t Length) {
  for (int32_t n = 0; n < Length; ++n)
    if (First[n] != Second[n]) return n;
  return -1;
}

// Every pair of a walk, in the order the timed loop visits them.
std::vector<uint32_t> OnePass(const BlockWalk& Walk) {
  std::vector<uint32_t> pairs;
  uint32_t index = Walk.Index;
  // Mask is the number of pairs less one, so the bound is inclusive: a Mask of 0 still gives one
  // pair. The 64-bit counter can go past even the largest 32-bit Mask, where a 32-bit one would
  // wrap and never end.
  for (uint64_t n = 0; n <= Walk.Mask; ++n) {
    pairs.push_back(index);
    index = NextBlockPair(index, Walk.Mask);
  }
  return pairs;
}

// Offset 63 is the last byte of a 64-byte line: at 63/0 and length 2 the first block spans two
// lines while the second stays within one.
const BlockOffsets SomeOffsets[] = {{0, 0}, {0, 1}, {1, 0}, {3, 7}, {63, 63}, {63, 0}};
const DifferencePlace EveryPlace[] = {DifferencePlace::None, DifferencePlace::First,
                                      DifferencePlace::Middle, DifferencePlace::Last};

// The timed loop starts on a 64-byte line of its own, so that no edit
// elsewhere moves it within a line.
TEST(CallThroughWalk, StartsOnALineOfItsOwn) {
  EXPECT_EQ(reinterpret_cast<uintptr_t>(&CallThroughWalk) % 64, 0u);
}

TEST(ProfileBuffers, WarmBlocksAreOnePairAtTheOffsetsWithTheDifferenceWhereAsked) {
  ProfileBuffers buffers(4096, false, LastLevelCacheBytes);
  for (const BlockOffsets& offsets : SomeOffsets) {
    for (const int32_t length : {1, 2, 7, 64, 4096}) {
      for (const DifferencePlace place : EveryPlace) {
        const BlockWalk walk = buffers.Arrange(length, offsets, place);
        EXPECT_EQ(walk.Mask, 0u);  // every call meets the same bytes
        // Offsets count from a 64-byte boundary, so {3, 7} must leave remainders 3 and 7 whatever
        // the length.
        EXPECT_EQ(reinterpret_cast<uintptr_t>(walk.First) % 64, uintptr_t(offsets.First));
        EXPECT_EQ(reinterpret_cast<uintptr_t>(walk.Second) % 64, uintptr_t(offsets.Second));
        EXPECT_EQ(FirstDifference(walk.First, walk.Second, length), DifferencePosition(place, length))
            << OffsetsName(offsets) << " " << length << " " << DifferenceName(place);
        // The earlier difference is gone: one changed byte at most, in the whole buffer.
        int changed = 0;
        // The scan covers the whole buffer because length 4096 is followed by length 1 at the next
        // offsets: a change left near the end of the long block would lie where FirstDifference
        // does not look.
        for (int64_t n = 0; n < buffers.BufferBytes(); ++n) changed += buffers.Second()[n] != FillByte;
        EXPECT_EQ(changed, place == DifferencePlace::None ? 0 : 1);
      }
    }
  }
}

TEST(ProfileBuffers, ColdBlocksShareNoLineAndAPassVisitsEveryPairOnce) {
  // A small cache, so the test allocates little.
  ProfileBuffers buffers(1000, true, 64 * 1024);
  for (const int32_t length : {1, 33, 1000}) {
    for (const BlockOffsets& offsets : SomeOffsets) {
      const BlockWalk walk = buffers.Arrange(length, offsets, DifferencePlace::Middle);
      // Ruled out first, since a Mask of 0 would pass the next check too: 0 & 1 is 0.
      ASSERT_GT(walk.Mask, 0u);
      EXPECT_EQ(walk.Mask & (walk.Mask + 1), 0u);  // a power of two, less one
      // A stride holds the block at its highest offset and one spare line. With a highest offset
      // of 63 and 64-byte lines, length 33 needs at least 63 + 33 + 64 = 160 bytes, and 192 is the
      // smallest stride that is also a multiple of the line.
      EXPECT_GE(int64_t(walk.Stride), HighestBlockOffset + length + CacheLineBytes);
      EXPECT_EQ(walk.Stride % CacheLineBytes, 0u);
      EXPECT_LE(int64_t((walk.Mask + 1) * walk.Stride), buffers.BufferBytes());
      const std::vector<uint32_t> pass = OnePass(walk);
      // The pass has Mask + 1 steps, so a set of that size means that no pair came up twice.
      EXPECT_EQ(std::set<uint32_t>(pass.begin(), pass.end()).size(), size_t(walk.Mask) + 1);
      for (uint64_t pair = 0; pair <= walk.Mask; ++pair) {
        const uint64_t at = pair * walk.Stride;
        ASSERT_EQ(FirstDifference(walk.First + at, walk.Second + at, length),
                  DifferencePosition(DifferencePlace::Middle, length))
            << "pair " << pair << " of length " << length;
      }
    }
  }
}

// The lines one pass reads in both buffers, for a length at given offsets.
int64_t BytesOfLinesPerPass(int32_t Length, BlockOffsets Offsets, int64_t BufferBytes) {
  const ColdLayout layout = ColdLayoutFor(Length, BufferBytes);
  const auto lines = [&](int Offset) {
    // The line of the last byte less the line of the first, plus one. With 64-byte lines, offset
    // 63 and length 2 give 64 / 64 - 63 / 64 + 1 = 2 lines. Length must be at least 1, or there is
    // no last byte.
    return ((Offset + Length - 1) / CacheLineBytes - Offset / CacheLineBytes + 1) * CacheLineBytes;
  };
  return int64_t(layout.Count) * (lines(Offsets.First) + lines(Offsets.Second));
}

TEST(ProfileBuffers, APassOfColdBlocksReadsTwiceTheLastLevelCacheAtEveryDefaultLength) {
  const int64_t bytes = ColdBufferBytes(LastLevelCacheBytes, LongestProfileLength);
  for (const int32_t length : DefaultProfileLengths()) {
    if (length == 0) continue;  // reads nothing
    for (const BlockOffsets& offsets : SomeOffsets)
      EXPECT_GE(BytesOfLinesPerPass(length, offsets, bytes), 2 * LastLevelCacheBytes)
          << length << " at " << OffsetsName(offsets);
  }
  // The default lengths end below the longest one, so it is checked by itself. At 0/0 a pair of 4
  // MiB blocks reads 8 MiB, so 8 pairs would make up the 64 MiB; the next check asks for 16.
  EXPECT_GE(BytesOfLinesPerPass(LongestProfileLength, {0, 0}, bytes), 2 * LastLevelCacheBytes);
  EXPECT_GE(ColdLayoutFor(LongestProfileLength, bytes).Count, 16u);
}

// Records the pointers of every call.
std::vector<std::pair<const void*, const void*>> Calls;
// A compare routine has no parameter for state, so the calls go to a shared list, which a test
// must clear before the run it inspects. The answer 1 is what the loop counts as equal.
uint8_t RecordingRoutine(const void* P1, const void* P2, int32_t) {
  Calls.emplace_back(P1, P2);
  return 1;
}

TEST(ProfileBuffers, TheTimedLoopWalksThePairsAndCountsEqualAnswers) {
  ProfileBuffers warm(64, false, LastLevelCacheBytes);
  BlockWalk walk = warm.Arrange(64, {3, 7}, DifferencePlace::None);
  Calls.clear();
  EXPECT_EQ(CallThroughWalk(RecordingRoutine, walk, 64, 5), 5);
  ASSERT_EQ(Calls.size(), 5u);
  for (const auto& call : Calls) EXPECT_EQ(call, Calls.front());

  ProfileBuffers cold(64, true, 64 * 1024);
  walk = cold.Arrange(64, {0, 0}, DifferencePlace::None);
  // Taken before the timed calls, because CallThroughWalk moves the walk on while OnePass leaves
  // it alone. The two runs make 3 + 4 = 7 calls, so the pass must hold at least 7 pairs.
  const std::vector<uint32_t> pass = OnePass(walk);
  Calls.clear();
  CallThroughWalk(RecordingRoutine, walk, 64, 3);
  CallThroughWalk(RecordingRoutine, walk, 64, 4);  // goes on where the last run stopped
  for (size_t n = 0; n < Calls.size(); ++n)
    EXPECT_EQ(Calls[n].first, walk.First + pass[n] * walk.Stride) << n;

  walk = cold.Arrange(64, {0, 0}, DifferencePlace::Last);
  EXPECT_EQ(CallThroughWalk(CompareMem, walk, 64, 100), 0);
  walk = cold.Arrange(64, {0, 0}, DifferencePlace::None);
  EXPECT_EQ(CallThroughWalk(CompareMem, walk, 64, 100), 100);
  EXPECT_EQ(CallThroughWalk(EmptyCompareRoutine, walk, 64, 10), 10);
}

}  // namespace
