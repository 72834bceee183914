// SPDX-License-Identifier: MIT
#include "ProfileBuffers.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Holds the two buffers the timed routines read and lays out block pairs in them. The constructor
// fixes the size for the longest length, cold or warm, and Arrange then derives the pairs of each
// point. Between points the buffers differ by one placed byte per pair at most, since Arrange
// undoes the last difference before it sets the next.
constexpr int64_t PageBytes = 4096;
constexpr int64_t LongestColdBlocks = 16;

int64_t RoundUp(int64_t Value, int64_t Unit) { return (Value + Unit - 1) / Unit * Unit; }

uint8_t* AllocateFilled(int64_t Bytes) {
  // aligned_alloc wants a multiple of the alignment, so the constructor rounds bytes_ up to whole
  // pages.
  void* memory = std::aligned_alloc(PageBytes, size_t(Bytes));
  if (memory == nullptr) throw std::bad_alloc();
  // One value everywhere, so blocks at any two offsets are equal; not zero,
  // so no page can stay (or become) the kernel's shared zero page, whose
  // cached lines every cold block would meet.
  std::memset(memory, FillByte, size_t(Bytes));
  return static_cast<uint8_t*>(memory);
}

}  // namespace

ColdLayout ColdLayoutFor(int32_t Length, int64_t BufferBytes) {
  // For Length 100, 63 + 100 rounds up to 192, and one more line makes a stride of 256.
  const auto stride = uint64_t(RoundUp(HighestBlockOffset + int64_t(Length), CacheLineBytes) + CacheLineBytes);
  const uint64_t fit = uint64_t(BufferBytes) / stride;
  return {stride, uint32_t(std::bit_floor(std::min<uint64_t>(fit, uint64_t(1) << 31)))};
}

int64_t ColdBufferBytes(int64_t LastLevelCacheBytes, int32_t LongestLength) {
  // Only the stride is used here, so the buffer size of 0 does not matter.
  const int64_t longest = int64_t(ColdLayoutFor(LongestLength, 0).Stride) * LongestColdBlocks;
  return RoundUp(std::max(4 * LastLevelCacheBytes, longest), PageBytes);
}

void ProfileBuffers::Free::operator()(uint8_t* Bytes) const { std::free(Bytes); }

ProfileBuffers::ProfileBuffers(int32_t LongestLength, bool Cold, int64_t LastLevelCacheBytes)
    : cold_(Cold),
      bytes_(Cold ? ColdBufferBytes(LastLevelCacheBytes, LongestLength)
                  : RoundUp(HighestBlockOffset + int64_t(LongestLength) + CacheLineBytes, PageBytes)),
      first_(AllocateFilled(bytes_)),
      second_(AllocateFilled(bytes_)) {}

void ProfileBuffers::SetEveryPair(const BlockWalk& Walk, int64_t At, uint8_t Value) {
  // Walk.Second points to const bytes, so its distance from the start is applied to the writable
  // pointer.
  uint8_t* const second = second_.get() + (Walk.Second - second_.get()) + At;
  for (uint64_t pair = 0; pair <= Walk.Mask; ++pair) second[pair * Walk.Stride] = Value;
}

BlockWalk ProfileBuffers::Arrange(int32_t Length, BlockOffsets Offsets, DifferencePlace Place) {
  // Uses the old walk, whose stride and offsets the new point may not share.
  if (placedAt_ >= 0) SetEveryPair(placed_, placedAt_, FillByte);
  placedAt_ = -1;

  BlockWalk walk;
  walk.First = first_.get() + Offsets.First;
  walk.Second = second_.get() + Offsets.Second;
  if (cold_) {
    const ColdLayout layout = ColdLayoutFor(Length, bytes_);
    walk.Stride = layout.Stride;
    walk.Mask = layout.Count - 1;
  }
  const int32_t position = DifferencePosition(Place, Length);
  if (position >= 0) {
    SetEveryPair(walk, position, uint8_t(~FillByte));
    placed_ = walk;
    placedAt_ = position;
  }
  return walk;
}
