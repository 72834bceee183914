// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <vector>

#include "Random.h"
#include "SavedGlobalState.h"

namespace {

// Pins the generator to known sequences, so that a change to its arithmetic or to its one step per
// draw shows up. A test sets the global RandomState first and then draws; every draw moves that
// state, so the order of a Draw list matters as much as its ranges.
struct Draw {
  uint32_t Range;
  uint32_t Expected;
};

std::vector<uint32_t> DrawAll(const std::vector<Draw>& draws) {
  std::vector<uint32_t> results;
  for (const Draw& draw : draws) results.push_back(NextRandom(draw.Range));
  return results;
}

std::vector<uint32_t> ExpectedOf(const std::vector<Draw>& draws) {
  std::vector<uint32_t> results;
  for (const Draw& draw : draws) results.push_back(draw.Expected);
  return results;
}

TEST(NextRandom, FirstTwoBenchmarkIterationsFromStateZero) {
  const SavedGlobalState saved;
  // Six draws make one iteration, and the fourth takes the third's result as its range: 200 gives
  // 172, then 172 gives 34.
  const std::vector<Draw> draws = {{15, 0},  {15, 0},  {200, 172}, {172, 34}, {255, 69}, {255, 171},
                                   {15, 4},  {15, 2},  {200, 74},  {74, 31},  {255, 20}, {255, 121}};
  RandomState = 0;
  EXPECT_EQ(DrawAll(draws), ExpectedOf(draws));
}

TEST(NextRandom, StateAfterOneCompleteSmallBenchmark) {
  const SavedGlobalState saved;
  RandomState = 0;
  // The range has no influence on the state, so a constant 200 serves for all 20000001 times six
  // draws.
  for (uint32_t n = 0; n < 120000006u; ++n) NextRandom(200);
  EXPECT_EQ(RandomState, 1349832002u);
  const std::vector<Draw> draws = {{199, 54}, {199, 154}, {199, 49}, {199, 193}, {199, 52}};
  EXPECT_EQ(DrawAll(draws), ExpectedOf(draws));
}

TEST(NextRandom, RangeZeroAndOneGiveZeroAndStillAdvance) {
  const SavedGlobalState saved;
  RandomState = 0;
  EXPECT_EQ(NextRandom(0), 0u);
  EXPECT_EQ(RandomState, 1u);
  for (int n = 0; n < 1000; ++n) EXPECT_EQ(NextRandom(1), 0u);
  // Computed apart from NextRandom, starting at 1 because the draw with range 0 already made one
  // step; unsigned arithmetic wraps modulo 2^32.
  EXPECT_EQ(RandomState, [] {
    uint32_t state = 1;
    for (int n = 0; n < 1000; ++n) state = state * 134775813u + 1u;
    return state;
  }());
}

TEST(NextRandom, NeverReachesItsRange) {
  const SavedGlobalState saved;
  RandomState = 12345;
  for (int n = 0; n < 100000; ++n) {
    EXPECT_LT(NextRandom(7), 7u);
    EXPECT_LT(NextRandom(0xFFFFFFFFu), 0xFFFFFFFFu);
  }
}

}  // namespace
