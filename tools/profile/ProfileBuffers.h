// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>

#include "BlockWalk.h"
#include "ProfileGrid.h"

// Bytes of a cache line, which offsets count from and blocks never share.
inline constexpr int64_t CacheLineBytes = 64;
// Every byte of both buffers, but for a placed difference.
inline constexpr uint8_t FillByte = 0x5A;

// Where the cold blocks of one length lie: Count pairs (a power of two),
// Stride bytes apart, a line between neighbours.
struct ColdLayout {
  uint64_t Stride = 0;
  uint32_t Count = 0;
};

// The cold layout for Length in buffers of BufferBytes each: the stride holds
// any offset (up to 63) plus Length, rounded up to whole lines, plus one line;
// as many pairs as fit, rounded down to a power of two.
ColdLayout ColdLayoutFor(int32_t Length, int64_t BufferBytes);

// The size of each cold buffer: four times the last-level cache, so that the
// lines a pass reads in both buffers (at least half of each buffer's strides)
// come to twice the cache; at least room for 16 blocks of the longest length.
int64_t ColdBufferBytes(int64_t LastLevelCacheBytes, int32_t LongestLength);

// The two buffers the routines compare, filled with FillByte. Warm: one
// pair of blocks at the start, met by every call, so its bytes stay in the
// nearest cache that holds them. Cold: pairs spread over buffers several
// times larger than the last-level cache, each pair met once per pass.
class ProfileBuffers {
 public:
  ProfileBuffers(int32_t LongestLength, bool Cold, int64_t LastLevelCacheBytes);
  ProfileBuffers(const ProfileBuffers&) = delete;
  ProfileBuffers& operator=(const ProfileBuffers&) = delete;

  // Sets out the blocks of one point: the previous point's difference
  // undone, then Place's byte of the second block of every pair changed.
  // Returns the walk to time the point with.
  BlockWalk Arrange(int32_t Length, BlockOffsets Offsets, DifferencePlace Place);

  bool Cold() const { return cold_; }
  int64_t BufferBytes() const { return bytes_; }
  const uint8_t* First() const { return first_.get(); }
  const uint8_t* Second() const { return second_.get(); }

 private:
  // Sets byte At of the second block of every pair of Walk to Value.
  void SetEveryPair(const BlockWalk& Walk, int64_t At, uint8_t Value);

  struct Free {
    void operator()(uint8_t* Bytes) const;
  };
  bool cold_;
  int64_t bytes_;
  std::unique_ptr<uint8_t, Free> first_;
  std::unique_ptr<uint8_t, Free> second_;
  // The difference in place: its walk and byte, so Arrange can undo it.
  BlockWalk placed_;
  int64_t placedAt_ = -1;
};
