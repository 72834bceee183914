// SPDX-License-Identifier: MIT
// The exact workload of the three sub-benchmarks, seen from inside: a
// recording candidate notes every call (offsets, length, the changed bytes it
// can see) and a probing counter checks the buffers at every counter read,
// that is, right before and right after each timed run.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "BenchmarkFixtures.h"
#include "BenchmarkWorkloads.h"
#include "BenchmarkSuite.h"
#include "Random.h"

namespace {

struct ChangedByte {
  int32_t Index;
  uint8_t Value;
  bool operator==(const ChangedByte&) const = default;
};

struct Call {
  int64_t Offset1;
  int64_t Offset2;
  int32_t Length;
  // The nonzero bytes among the first ScanBytes of each buffer.
  std::vector<ChangedByte> Changed1;
  std::vector<ChangedByte> Changed2;
};

void PrintTo(const Call& call, std::ostream* out) {
  *out << "{" << call.Offset1 << ", " << call.Offset2 << ", " << call.Length << ", "
       << call.Changed1.size() << "/" << call.Changed2.size() << " changed}";
}

// Enough to see every changed byte of the first medium and large lengths.
constexpr int32_t ScanBytes = 2048;
constexpr size_t DescribedCalls = 2600;
constexpr size_t LengthChangesKept = 4096;

struct Recorder {
  static inline const uint8_t* Buffer1 = nullptr;
  static inline const uint8_t* Buffer2 = nullptr;
  static inline uint64_t Calls = 0;
  static inline std::vector<Call> First;
  static inline std::optional<Call> FirstZeroLength;
  // The length of every call whose length differs from the call before.
  static inline std::vector<int32_t> LengthChanges;
  static inline int32_t MaxLength = 0;
  static inline int64_t MaxOffset = 0;
  static inline int64_t MaxEnd = 0;
  static inline std::array<uint64_t, 256> OffsetPairs{};
  // What the probing counter saw.
  static inline std::vector<uint64_t> CallsAtReads;
  static inline bool BuffersDirtyAtRead = false;

  static void Reset(const BenchmarkSuite& suite) {
    Buffer1 = suite.BenchBuffer1();
    Buffer2 = suite.BenchBuffer2();
    Calls = 0;
    First.clear();
    First.reserve(DescribedCalls);
    FirstZeroLength.reset();
    LengthChanges.clear();
    LengthChanges.reserve(LengthChangesKept);
    MaxLength = 0;
    MaxOffset = 0;
    MaxEnd = 0;
    OffsetPairs.fill(0);
    CallsAtReads.clear();
    BuffersDirtyAtRead = false;
    CurrentCandidate = Candidate;
    SetPerformanceCounterSource(ProbeCounter);
  }

  static std::vector<ChangedByte> NonzeroBytes(const uint8_t* buffer) {
    std::vector<ChangedByte> changed;
    for (int32_t n = 0; n < ScanBytes; ++n)
      if (buffer[n] != 0) changed.push_back({n, buffer[n]});
    return changed;
  }

  static Call Describe(int64_t offset1, int64_t offset2, int32_t length) {
    return {offset1, offset2, length, NonzeroBytes(Buffer1), NonzeroBytes(Buffer2)};
  }

  static uint8_t Candidate(const void* p1, const void* p2, int32_t length) {
    const int64_t offset1 = static_cast<const uint8_t*>(p1) - Buffer1;
    const int64_t offset2 = static_cast<const uint8_t*>(p2) - Buffer2;
    if (Calls < DescribedCalls) First.push_back(Describe(offset1, offset2, length));
    if (length == 0 && !FirstZeroLength) FirstZeroLength = Describe(offset1, offset2, length);
    if ((LengthChanges.empty() || LengthChanges.back() != length) &&
        LengthChanges.size() < LengthChangesKept)
      LengthChanges.push_back(length);
    MaxLength = std::max(MaxLength, length);
    MaxOffset = std::max({MaxOffset, offset1, offset2});
    MaxEnd = std::max(MaxEnd, std::max(offset1, offset2) + length);
    if (offset1 >= 0 && offset1 < 16 && offset2 >= 0 && offset2 < 16)
      ++OffsetPairs[static_cast<size_t>(offset1 * 16 + offset2)];
    ++Calls;
    return 1;
  }

  static bool AllZero(const uint8_t* buffer) {
    return std::all_of(buffer, buffer + BenchBufferSize, [](uint8_t byte) { return byte == 0; });
  }

  static bool ProbeCounter(int64_t& ticks) {
    CallsAtReads.push_back(Calls);
    if (!AllZero(Buffer1) || !AllZero(Buffer2)) BuffersDirtyAtRead = true;
    return ReadMonotonicClock(ticks);
  }
};

Call Expected(int64_t offset1, int64_t offset2, int32_t length, std::vector<ChangedByte> changed1 = {},
              std::vector<ChangedByte> changed2 = {}) {
  return {offset1, offset2, length, std::move(changed1), std::move(changed2)};
}

bool operator==(const Call& a, const Call& b) {
  return a.Offset1 == b.Offset1 && a.Offset2 == b.Offset2 && a.Length == b.Length &&
         a.Changed1 == b.Changed1 && a.Changed2 == b.Changed2;
}

// The lengths of one sweep, each rounded from the running Size.
const std::vector<int32_t> MediumLengths = {200, 220, 242, 266, 293, 322, 354, 390, 429,
                                            472, 519, 571, 628, 690, 759, 835, 919, 1011,
                                            1112, 1223, 1345, 1480, 1628, 1791, 1970};
const std::vector<int32_t> LargeLengths = {
    2000,   2400,   2880,    3456,    4147,    4977,    5972,    7166,    8600,    10320,  12383,
    14860,  17832,  21399,   25678,   30814,   36977,   44372,   53247,   63896,   76675,  92010,
    110412, 132495, 158994,  190792,  228951,  274741,  329689,  395627,  474753,  569703, 683644,
    820373, 984447, 1181336, 1417604, 1701124, 2041349, 2449619, 2939543, 3527452};

std::vector<int32_t> Repeated(const std::vector<int32_t>& sweep, int times) {
  std::vector<int32_t> all;
  for (int n = 0; n < times; ++n) all.insert(all.end(), sweep.begin(), sweep.end());
  return all;
}

void ExpectCleanRuns(const BenchmarkSuite& suite, uint64_t callsPerRun) {
  EXPECT_EQ(Recorder::CallsAtReads,
            (std::vector<uint64_t>{0, callsPerRun, callsPerRun, 2 * callsPerRun}));
  EXPECT_FALSE(Recorder::BuffersDirtyAtRead) << "a buffer byte was left nonzero by a run";
  EXPECT_TRUE(Recorder::AllZero(suite.BenchBuffer1()));
  EXPECT_TRUE(Recorder::AllZero(suite.BenchBuffer2()));
}

// The timed loops start on 64-byte lines of their own, wherever the rest of
// the harness lies: where their loops lie within a line depends on their own
// code alone.
TEST(BenchmarkWorkload, EveryTimedLoopStartsOnALineOfItsOwn) {
  const Workload workloads[] = {SmallWorkload, MediumWorkload, LargeWorkload};
  for (const Workload workload : workloads) EXPECT_EQ(reinterpret_cast<uintptr_t>(workload) % 64, 0u);
  const WorkloadSliceLoop slices[] = {SmallSlice, MediumSlice, LargeSlice};
  for (const WorkloadSliceLoop slice : slices) EXPECT_EQ(reinterpret_cast<uintptr_t>(slice) % 64, 0u);
}

TEST(BenchmarkWorkload, SmallDrawsInOrderAndLeavesTheStateForMedium) {
  BenchmarkTestScope scope;
  FixtureWindow window;
  BenchmarkSuite suite(window);
  Recorder::Reset(suite);
  RandomState = 12345;  // the workload resets it itself
  suite.BenchmarkSmall();

  EXPECT_EQ(RandomState, 1349832002u);
  ExpectCleanRuns(suite, 40000002);
  // Offset1, Offset2, Length, then Pos and the two byte values; the second
  // call of an iteration sees both buffers all zero again.
  ASSERT_GE(Recorder::First.size(), 6u);
  EXPECT_EQ(Recorder::First[0], Expected(0, 0, 172, {{34, 69}}, {{34, 171}}));
  EXPECT_EQ(Recorder::First[1], Expected(0, 0, 172));
  EXPECT_EQ(Recorder::First[2], Expected(4, 2, 74, {{31, 20}}, {{31, 121}}));
  EXPECT_EQ(Recorder::First[3], Expected(4, 2, 74));
  EXPECT_EQ(Recorder::First[4], Expected(1, 12, 11, {{3, 233}}, {{3, 93}}));
  EXPECT_EQ(Recorder::First[5], Expected(1, 12, 11));
  // Length 0 draws Pos 0 (NextRandom(0)), changes byte 0 of both buffers and
  // still calls the candidate; the first time is iteration 121.
  ASSERT_TRUE(Recorder::FirstZeroLength);
  EXPECT_EQ(*Recorder::FirstZeroLength, Expected(6, 10, 0, {{0, 61}}, {{0, 134}}));
  EXPECT_EQ(Recorder::MaxLength, 199);
  EXPECT_EQ(Recorder::MaxOffset, 14);
  EXPECT_LE(Recorder::MaxEnd, 14 + 199);
  EXPECT_EQ(window.FieldText(ResultField::Edit1), "-1");
}

TEST(BenchmarkWorkload, MediumSweepsEveryOffsetPairAndContinuesTheGenerator) {
  BenchmarkTestScope scope;
  FixtureWindow window;
  BenchmarkSuite suite(window);
  Recorder::Reset(suite);
  RandomState = 1349832002;  // as a complete BenchmarkSmall leaves it
  suite.BenchmarkMedium();

  ExpectCleanRuns(suite, 9792000);
  // 51 sweeps of 25 lengths per run; 2000 is not one of them.
  EXPECT_EQ(Recorder::LengthChanges, Repeated(MediumLengths, 2 * 51));
  // The first positions for length 200: byte Pos of buffer 1 is 1 for 256
  // calls, then 0 for the next 256.
  const int32_t positions[] = {54, 154, 49, 193, 52};
  for (int change = 0; change < 5; ++change) {
    const Call& changed = Recorder::First[static_cast<size_t>(change * 512)];
    const Call& restored = Recorder::First[static_cast<size_t>(change * 512 + 256)];
    EXPECT_EQ(changed, Expected(0, 0, 200, {{positions[change], 1}})) << change;
    EXPECT_EQ(restored, Expected(0, 0, 200)) << change;
  }
  // Offset pairs in the order (0,0), (0,1) ... (0,15), (1,0) ...
  for (size_t n = 0; n < 256; ++n) {
    EXPECT_EQ(Recorder::First[n].Offset1, static_cast<int64_t>(n / 16));
    EXPECT_EQ(Recorder::First[n].Offset2, static_cast<int64_t>(n % 16));
  }
  for (uint64_t count : Recorder::OffsetPairs) EXPECT_EQ(count, 2u * 9792000 / 256);
  EXPECT_LE(Recorder::MaxEnd, 15 + 1970);
  // The generator is not reset between the runs: 2 x 19,125 draws.
  EXPECT_EQ(RandomState, 3059496080u);
  EXPECT_EQ(window.FieldText(ResultField::Edit1), "-1");
}

TEST(BenchmarkWorkload, LargeDrawsFiveTimesPerChangeUpToTheLargestLength) {
  BenchmarkTestScope scope;
  FixtureWindow window;
  BenchmarkSuite suite(window);
  Recorder::Reset(suite);
  RandomState = 777;  // reset by the workload
  suite.BenchmarkLarge();

  ExpectCleanRuns(suite, 5040);
  // 4 sweeps of 42 lengths per run, the last 3,527,452.
  EXPECT_EQ(Recorder::LengthChanges, Repeated(LargeLengths, 2 * 4));
  EXPECT_EQ(Recorder::MaxLength, 3527452);
  EXPECT_LE(Recorder::MaxEnd, 14 + 3527452);
  EXPECT_LT(Recorder::MaxEnd, BenchBufferSize);
  // Pos, Offset1, Offset2 for the call that sees the changed byte, then new
  // offsets for the call after the byte is restored.
  EXPECT_EQ(Recorder::First[0], Expected(0, 12, 2000, {{0, 1}}));
  EXPECT_EQ(Recorder::First[1], Expected(3, 4, 2000));
  EXPECT_EQ(Recorder::First[2], Expected(4, 2, 2000, {{1343, 1}}));
  EXPECT_EQ(Recorder::First[3], Expected(5, 6, 2000));
  EXPECT_EQ(Recorder::First[4], Expected(7, 1, 2000, {{164, 1}}));
  EXPECT_EQ(Recorder::First[5], Expected(12, 0, 2000));
  EXPECT_EQ(RandomState, 1580802632u);  // 12,600 draws from 0
  EXPECT_EQ(window.FieldText(ResultField::Edit1), "-1");
}

}  // namespace
