// SPDX-License-Identifier: MIT
#include "ProfileGrid.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "ProgramOptions.h"

namespace {

// Sets out the grid of points to profile: lengths, offsets of the two blocks, and the place of a
// difference. The Parse functions turn option text into lists, going through SplitAt and the
// checked readers, and bad text ends in a UsageError that names the option. DifferencePosition and
// PointExists then tell which byte a place means at a length, and whether the two go together.
constexpr int32_t DefaultLongest = 64 * 1024;
constexpr int32_t EveryLengthUpTo = 32;
constexpr int StepsPerDoubling = 3;

std::vector<std::string> SplitAt(const std::string& Text, char Separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t end = Text.find(Separator, start);
    // Empty parts are kept, so "4,,8" gives an empty item, which the parsers refuse instead of
    // skipping.
    parts.push_back(Text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

[[noreturn]] void Fail(const std::string& Message) { throw UsageError(Message); }

// A whole number with an optional K (x1024); false when malformed.
bool ReadCount(const std::string& Text, int64_t& Value) {
  std::string digits = Text;
  int64_t unit = 1;
  if (!digits.empty() && (digits.back() == 'K' || digits.back() == 'k')) {
    digits.pop_back();
    unit = 1024;
  }
  // from_chars accepts a leading minus; a sign of either kind is kept out here
  // so that "-1" is read as a number below 0, not as malformed.
  const bool negative = !digits.empty() && digits[0] == '-';
  if (negative) digits.erase(0, 1);
  // Text such as "", "K" or "-" has no digits left by now.
  if (digits.empty() || digits[0] == '+') return false;
  uint64_t magnitude = 0;
  const char* const end = digits.data() + digits.size();
  const auto [stop, error] = std::from_chars(digits.data(), end, magnitude);
  // stop falls short of end on trailing text such as "12x". The limit of 2^40 keeps the product
  // with 1024 at 2^50 or less, well inside int64_t.
  if (error != std::errc() || stop != end || magnitude > (uint64_t(1) << 40)) return false;
  Value = int64_t(magnitude) * unit * (negative ? -1 : 1);
  return true;
}

// Text is the number to read and Item the whole list entry, so that a bad end of a range is
// reported with the range it stands in.
int32_t Length(const std::string& Text, const std::string& Item) {
  int64_t value = 0;
  if (!ReadCount(Text, value))
    Fail("--lengths: \"" + Item + "\" is no length (a whole number, a K suffix for 1024, or A..B)");
  if (value < 0) Fail("--lengths: " + Text + " is below 0");
  // Compared in 64 bits before the cast: "5000000K" is 5120000000, which an int32_t cannot hold.
  if (value > LongestProfileLength)
    Fail("--lengths: " + Text + " is above the buffer (" + std::to_string(LongestProfileLength) +
         " bytes)");
  return int32_t(value);
}

int Offset(const std::string& Text, const std::string& Item) {
  int64_t value = 0;
  // ReadCount would take a K suffix, and "0K" would pass as offset 0, so the suffix is refused
  // first.
  if (Text.empty() || Text.back() == 'K' || Text.back() == 'k' || !ReadCount(Text, value))
    Fail("--align: \"" + Item + "\" is no pair of offsets FIRST/SECOND (0 to 63 each)");
  if (value < 0 || value > HighestBlockOffset)
    Fail("--align: offset " + Text + " in \"" + Item + "\" lies beyond 0 to 63");
  return int(value);
}

}  // namespace

std::vector<int32_t> DefaultProfileLengths() {
  std::vector<int32_t> lengths;
  for (int32_t length = 0; length <= EveryLengthUpTo; ++length) lengths.push_back(length);
  for (int step = 1;; ++step) {
    // Each step is a factor of the cube root of 2: after 32 come 40, 51, 64, 81, 102, 128 and so
    // on, up to 65536 at step 33. Working from the step number keeps the rounding of one length
    // out of the next.
    const double size = EveryLengthUpTo * std::exp2(double(step) / StepsPerDoubling);
    const auto length = int32_t(std::lround(size));
    if (length > DefaultLongest) break;
    lengths.push_back(length);
  }
  return lengths;
}

std::vector<BlockOffsets> DefaultProfileOffsets() { return {{0, 0}, {0, 1}, {1, 0}, {3, 7}, {8, 0}}; }

std::vector<BlockOffsets> AllSixteenOffsets() {
  std::vector<BlockOffsets> offsets;
  // Gives 256 pairs, with offsets 0 to 15 for each block.
  for (int first = 0; first < 16; ++first)
    for (int second = 0; second < 16; ++second) offsets.push_back({first, second});
  return offsets;
}

std::vector<DifferencePlace> DefaultProfileDifferences() {
  return {DifferencePlace::None, DifferencePlace::Last};
}

std::vector<int32_t> ParseProfileLengths(const std::string& Text) {
  if (Text == "default") return DefaultProfileLengths();
  std::vector<int32_t> lengths;
  for (const std::string& item : SplitAt(Text, ',')) {
    const size_t dots = item.find("..");
    if (dots == std::string::npos) {
      lengths.push_back(Length(item, item));
      continue;
    }
    const int32_t from = Length(item.substr(0, dots), item);
    const int32_t to = Length(item.substr(dots + 2), item);
    if (to < from) Fail("--lengths: the range \"" + item + "\" runs backwards");
    // Both ends belong to the range: "4..6" gives 4, 5 and 6, and "7..7" gives 7 alone.
    for (int32_t length = from; length <= to; ++length) lengths.push_back(length);
  }
  // Items may overlap and come in any order: "8,0..9" yields 0 to 9 with 8 once. The crossover
  // searches rely on ascending lengths.
  std::sort(lengths.begin(), lengths.end());
  lengths.erase(std::unique(lengths.begin(), lengths.end()), lengths.end());
  return lengths;
}

std::vector<BlockOffsets> ParseProfileOffsets(const std::string& Text) {
  if (Text == "default") return DefaultProfileOffsets();
  if (Text == "all") return AllSixteenOffsets();
  std::vector<BlockOffsets> offsets;
  for (const std::string& item : SplitAt(Text, ',')) {
    const std::vector<std::string> pair = SplitAt(item, '/');
    if (pair.size() != 2) Fail("--align: \"" + item + "\" is no pair of offsets FIRST/SECOND (0 to 63 each)");
    const BlockOffsets offset{Offset(pair[0], item), Offset(pair[1], item)};
    // Repeats are dropped but the order typed is kept, unlike the lengths, which are sorted.
    if (std::find(offsets.begin(), offsets.end(), offset) == offsets.end()) offsets.push_back(offset);
  }
  return offsets;
}

std::vector<DifferencePlace> ParseProfileDifferences(const std::string& Text) {
  if (Text == "default") return DefaultProfileDifferences();
  if (Text == "all")
    return {DifferencePlace::None, DifferencePlace::First, DifferencePlace::Middle, DifferencePlace::Last};
  std::vector<DifferencePlace> places;
  for (const std::string& item : SplitAt(Text, ',')) {
    // Starts without a value; each branch sets it or ends in Fail, which does not return.
    DifferencePlace place;
    if (item == "none") place = DifferencePlace::None;
    else if (item == "first") place = DifferencePlace::First;
    else if (item == "middle") place = DifferencePlace::Middle;
    else if (item == "last") place = DifferencePlace::Last;
    else Fail("--diff: \"" + item + "\" is none of none, first, middle, last");
    if (std::find(places.begin(), places.end(), place) == places.end()) places.push_back(place);
  }
  return places;
}

std::string DifferenceName(DifferencePlace Place) {
  switch (Place) {
    case DifferencePlace::None: return "none";
    case DifferencePlace::First: return "first";
    case DifferencePlace::Middle: return "middle";
    case DifferencePlace::Last: return "last";
  }
  return "none";
}

std::string OffsetsName(const BlockOffsets& Offsets) {
  return std::to_string(Offsets.First) + "/" + std::to_string(Offsets.Second);
}

// At Length 10 the places are bytes 0, 5 and 9; at Length 1 all three are byte 0. Length must be
// above 0 for a place other than None, which PointExists tells: at 0, First and Middle would still
// give 0, a byte that an empty block does not have.
int32_t DifferencePosition(DifferencePlace Place, int32_t Length) {
  switch (Place) {
    case DifferencePlace::None: return -1;
    case DifferencePlace::First: return 0;
    case DifferencePlace::Middle: return Length / 2;
    case DifferencePlace::Last: return Length - 1;
  }
  return -1;
}

// An empty block has no byte to change, so length 0 goes with None alone.
bool PointExists(int32_t Length, DifferencePlace Place) {
  return Place == DifferencePlace::None || Length > 0;
}
