// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The points a profile measures: every length against every pair of block
// offsets and every place of the first difference.

// The longest length the buffers hold.
inline constexpr int32_t LongestProfileLength = 4 * 1024 * 1024;
// Offsets count from a 64-byte boundary.
inline constexpr int HighestBlockOffset = 63;

// Where the two blocks start, in bytes after a 64-byte boundary (0 to 63).
struct BlockOffsets {
  int First = 0;
  int Second = 0;
  bool operator==(const BlockOffsets&) const = default;
};

// Where the blocks first differ; None: they are equal.
enum class DifferencePlace { None, First, Middle, Last };

struct ProfileGrid {
  std::vector<int32_t> Lengths;  // ascending, no repeats
  std::vector<BlockOffsets> Offsets;
  std::vector<DifferencePlace> Differences;
  bool Cold = false;  // blocks spread beyond the last-level cache
};

// Every length from 0 to 32, then three steps per doubling (x1.26) up to
// 64 KiB, so every power of two from 32 on is a point.
std::vector<int32_t> DefaultProfileLengths();
// 0/0, 0/1, 1/0, 3/7 and 8/0.
std::vector<BlockOffsets> DefaultProfileOffsets();
// Every pair of 0..15 x 0..15, first offset major.
std::vector<BlockOffsets> AllSixteenOffsets();
// None and Last.
std::vector<DifferencePlace> DefaultProfileDifferences();

// "--lengths": comma-separated lengths and ranges A..B (every length from A to
// B), a K suffix for 1024 ("4K", "0..32,64,1K..2K"), or "default". Sorted,
// repeats dropped. Throws UsageError naming the item that is malformed,
// below 0 or above LongestProfileLength.
std::vector<int32_t> ParseProfileLengths(const std::string& Text);
// "--align": comma-separated pairs FIRST/SECOND of 0..63, "default" or "all".
std::vector<BlockOffsets> ParseProfileOffsets(const std::string& Text);
// "--diff": comma-separated none, first, middle, last, or "default" or "all".
std::vector<DifferencePlace> ParseProfileDifferences(const std::string& Text);

// "none", "first", "middle", "last".
std::string DifferenceName(DifferencePlace Place);
// "0/1".
std::string OffsetsName(const BlockOffsets& Offsets);

// The byte that differs for a Length: 0, Length / 2 or Length - 1; -1 for
// None. A difference needs a byte: callers skip Length 0 unless Place is None.
int32_t DifferencePosition(DifferencePlace Place, int32_t Length);
// Whether the grid measures this length with this difference place.
bool PointExists(int32_t Length, DifferencePlace Place);
