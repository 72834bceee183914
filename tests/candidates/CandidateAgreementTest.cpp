// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <sys/mman.h>

#include <cstring>
#include <string>
#include <vector>

#include "CandidateRegistry.h"

namespace {

// A readable region with a no-access page right before and right after it.
class GuardedRegion {
 public:
  // 131072 bytes, enough for the 100000-byte blocks of LongBlocks plus up to 15 bytes of
  // misalignment.
  static constexpr size_t Size = 32 * 4096;

  GuardedRegion() {
    // The whole span, guard pages included, is reserved without access, and only the middle is
    // opened afterwards. This way no other mapping can sit next to the region and make a stray
    // read succeed.
    void* mapping = mmap(nullptr, Size + 2 * 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED) throw std::runtime_error("mmap failed");
    mapping_ = static_cast<uint8_t*>(mapping);
    if (mprotect(Start(), Size, PROT_READ | PROT_WRITE) != 0) throw std::runtime_error("mprotect failed");
  }
  ~GuardedRegion() { munmap(mapping_, Size + 2 * 4096); }
  // A copy would unmap the same pages a second time.
  GuardedRegion(const GuardedRegion&) = delete;
  GuardedRegion& operator=(const GuardedRegion&) = delete;

  // Page-aligned, as is End, so an offset added to Start is also the pointer's misalignment mod
  // 16.
  uint8_t* Start() const { return mapping_ + 4096; }
  uint8_t* End() const { return Start() + Size; }

 private:
  uint8_t* mapping_ = nullptr;
};

struct Algorithm {
  std::string Name;
  CompareMemFunction Routine;
};

// Found by GoogleTest through argument-dependent lookup; without it a parameter would be printed
// as raw bytes.
void PrintTo(const Algorithm& algorithm, std::ostream* out) { *out << algorithm.Name; }

// The reference and copy a of every registered algorithm; the placement test
// shows the other copies are the same bytes.
std::vector<Algorithm> Algorithms() {
  std::vector<Algorithm> algorithms;
  for (const CandidateEntry& entry : CandidateTable()) {
    const std::string name = entry.DisplayName.toStdString();
    // The reference's name does not end in 'a', so it needs its own condition.
    if (name == "CompareMemRTL" || name.back() == 'a') algorithms.push_back({name, entry.Routine});
  }
  return algorithms;
}

class CandidateAgreement : public ::testing::TestWithParam<Algorithm> {
 protected:
  // Compares the blocks at p1 and p2 equal, then with each byte of `positions`
  // changed in turn; fills both blocks first, and the bytes around them
  // differently when the blocks lie inside the regions.
  bool Check(uint8_t* p1, uint8_t* p2, int32_t length, const std::vector<int32_t>& positions) {
    // Neighbouring bytes differ by 7 mod 256 and a value returns only after 256 bytes, so
    // comparing bytes at shifted offsets shows up: n = 0 gives 3, n = 1 gives 10, n = 37 gives
    // 262, stored as 6.
    for (int32_t n = 0; n < length; ++n) p1[n] = p2[n] = static_cast<uint8_t>(n * 7 + 3);
    const CompareMemFunction routine = GetParam().Routine;
    if (routine(p1, p2, length) != 1) return Fail(p1, p2, length, -1, 1);
    for (int32_t position : positions) {
      p2[position] ^= 0x40;
      const uint8_t result = routine(p1, p2, length);
      // Undone before the result is looked at, so the next position again has exactly one
      // differing byte.
      p2[position] ^= 0x40;
      if (result != 0) return Fail(p1, p2, length, position, result);
    }
    return true;
  }

  // Returns false in every case so that Check can return its result directly; position -1 stands
  // for equal blocks.
  bool Fail(const uint8_t* p1, const uint8_t* p2, int32_t length, int32_t position, int result) {
    ADD_FAILURE() << GetParam().Name << ": Length " << length << ", P1 mod 16 "
                  << (reinterpret_cast<uintptr_t>(p1) & 15) << ", P2 mod 16 "
                  << (reinterpret_cast<uintptr_t>(p2) & 15)
                  << (position < 0 ? std::string(", equal blocks") : ", byte " + std::to_string(position) + " differs")
                  << ": answered " << result;
    return false;
  }

  static std::vector<int32_t> Every(int32_t length) {
    std::vector<int32_t> positions;
    for (int32_t n = 0; n < length; ++n) positions.push_back(n);
    return positions;
  }

  // Both ends, the first and last 64 bytes, and a stride through the middle.
  static std::vector<int32_t> Sampled(int32_t length) {
    std::vector<int32_t> positions;
    // For 100000 bytes this gives 64 + 64 + 398 = 526 positions. The stride 251 is 11 mod 16, so
    // the middle samples reach all 16 places within a 16-byte vector.
    for (int32_t n = 0; n < length; ++n)
      if (n < 64 || n >= length - 64 || n % 251 == 0) positions.push_back(n);
    return positions;
  }

  static std::vector<int32_t> Lengths() {
    std::vector<int32_t> lengths;
    // Covers each length across path switches such as those at 32, 64, 128 and 256 bytes.
    for (int32_t length = 0; length <= 600; ++length) lengths.push_back(length);
    lengths.push_back(1000);
    lengths.push_back(4000);
    return lengths;
  }

  GuardedRegion first_;
  GuardedRegion second_;
};

TEST_P(CandidateAgreement, BlocksAgainstNoAccessPagesOnBothSides) {
  for (int32_t length : Lengths()) {
    const std::vector<int32_t> positions = Every(length);
    uint8_t* const firstEnd = first_.End() - length;
    uint8_t* const secondEnd = second_.End() - length;
    // Ending on the last readable byte, starting on the first, and mixed.
    if (!Check(firstEnd, secondEnd, length, positions)) return;
    if (!Check(first_.Start(), second_.Start(), length, positions)) return;
    if (!Check(firstEnd, second_.Start(), length, positions)) return;
    if (!Check(first_.Start(), secondEnd, length, positions)) return;
  }
}

TEST_P(CandidateAgreement, EveryAlignmentOfEachPointerWithDifferentBytesAround) {
  // The two fill values are complements, so untouched bytes outside the blocks differ, and a
  // routine that lets them count answers 0 for equal blocks.
  std::memset(first_.Start(), 0xA5, GuardedRegion::Size);
  std::memset(second_.Start(), 0x5A, GuardedRegion::Size);
  for (int32_t length : Lengths()) {
    const std::vector<int32_t> positions = Every(length);
    for (unsigned misalign1 = 0; misalign1 < 16; ++misalign1) {
      for (unsigned misalign2 = 0; misalign2 < 16; ++misalign2) {
        if (!Check(first_.Start() + 64 + misalign1, second_.Start() + 64 + misalign2, length, positions)) return;
      }
    }
  }
}

TEST_P(CandidateAgreement, LongBlocks) {
  constexpr int32_t Length = 100000;
  const std::vector<int32_t> positions = Sampled(Length);
  for (unsigned misalign1 = 0; misalign1 < 16; ++misalign1) {
    // Since 7 is odd, the 16 values of misalign1 give 16 different values here: 0 gives 3, 1 gives
    // 10, 2 gives 1. The second block is moved down from End, so a shift of 3 puts P2 at 13 mod
    // 16.
    const unsigned misalign2 = (misalign1 * 7 + 3) % 16;
    if (!Check(first_.Start() + misalign1, second_.End() - Length - misalign2, Length, positions)) return;
  }
  if (!Check(first_.End() - Length, second_.End() - Length, Length, positions)) return;
}

TEST_P(CandidateAgreement, NothingIsReadForLengthZeroOrLess) {
  // The first byte of a no-access page: any read faults.
  for (int32_t length : {0, -1, -10, INT32_MIN}) {
    EXPECT_EQ(GetParam().Routine(first_.End(), second_.End(), length), 1) << length;
    // Null pointers must do as well, because the answer has to come from Length alone.
    EXPECT_EQ(GetParam().Routine(nullptr, nullptr, length), 1) << length;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryAlgorithm, CandidateAgreement, ::testing::ValuesIn(Algorithms()),
                         [](const ::testing::TestParamInfo<Algorithm>& info) { return info.param.Name; });

}  // namespace
