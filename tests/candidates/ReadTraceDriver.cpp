// SPDX-License-Identifier: MIT
// Calls candidates on prepared blocks between two marker loads, for the read
// trace. Reads "name length p1misalign p2misalign differat" lines from
// standard input; prints the marker addresses, then per case the two block
// addresses, the length and the answer.
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "CandidateUnit.h"

namespace {

// Loads of these two bytes bracket each call. Their values go to Sink: a
// load whose value is dead may vanish from valgrind's trace.
volatile uint8_t Markers[2];
volatile uint8_t Sink;

constexpr size_t RegionSize = 1 << 18;
alignas(64) uint8_t Region1[RegionSize];
alignas(64) uint8_t Region2[RegionSize];

// Looks the candidate up in the algorithm list directly: the driver stays
// free of Qt, so valgrind has little start-up code to trace.
CompareMemFunction Find(const std::string& name) {
  if (name == "CompareMemRTL") return CompareMem;
  for (const CandidateAlgorithm& algorithm : CandidateAlgorithms()) {
    for (int copy = 0; copy < 4; ++copy) {
      if (name == std::string(algorithm.Stem) + '_' + static_cast<char>('a' + copy))
        return algorithm.Copies[copy];
    }
  }
  return nullptr;
}

}  // namespace

struct Case {
  CompareMemFunction Routine;
  int32_t Length;
  uint8_t* First;
  uint8_t* Second;
  int32_t DifferAt;
  int Result;
};

int main() {
  CallAlignmentFillers();
  // Parse everything first and print at the end, so that between two cases
  // the trace holds little more than the block set-up.
  std::vector<Case> cases;
  std::string name;
  int32_t length = 0;
  unsigned misalign1 = 0;
  unsigned misalign2 = 0;
  int32_t differAt = -1;
  while (std::cin >> name >> length >> misalign1 >> misalign2 >> differAt) {
    const CompareMemFunction routine = Find(name);
    const size_t span = length > 0 ? static_cast<size_t>(length) : 0;
    if (routine == nullptr || span + 256 > RegionSize || misalign1 >= 64 || misalign2 >= 64) {
      std::fprintf(stderr, "bad case: %s %d\n", name.c_str(), length);
      return 2;
    }
    cases.push_back({routine, length, Region1 + 128 + misalign1, Region2 + 128 + misalign2, differAt, -1});
  }
  for (Case& c : cases) {
    const size_t span = c.Length > 0 ? static_cast<size_t>(c.Length) : 0;
    // Different bytes around the blocks, equal bytes inside.
    std::memset(c.First - 64, 0xA5, span + 128);
    std::memset(c.Second - 64, 0x5A, span + 128);
    for (size_t n = 0; n < span; ++n) c.First[n] = c.Second[n] = static_cast<uint8_t>(n * 7 + 3);
    if (c.DifferAt >= 0 && static_cast<size_t>(c.DifferAt) < span) c.Second[c.DifferAt] ^= 0x80;

    Sink = Markers[0];
    c.Result = c.Routine(c.First, c.Second, c.Length);
    Sink = Markers[1];
  }
  std::printf("MARKERS %" PRIxPTR " %" PRIxPTR "\n", reinterpret_cast<uintptr_t>(&Markers[0]),
              reinterpret_cast<uintptr_t>(&Markers[1]));
  for (const Case& c : cases) {
    std::printf("CASE %" PRIxPTR " %" PRIxPTR " %d %d\n", reinterpret_cast<uintptr_t>(c.First),
                reinterpret_cast<uintptr_t>(c.Second), c.Length, c.Result);
  }
  return 0;
}
