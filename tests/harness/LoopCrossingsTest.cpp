// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "LoopCrossings.h"

namespace {

struct Case {
  int Start, End, Position;  // End one past the loop
  int First, Last;
  bool Crosses16, Crosses32, Crosses64;
  const char* Text;
};

// QUM_IA32_1's 24-byte pair loop at +64..+87 at the positions of its copies,
// and the edges: a loop that ends right before a boundary crosses none, one
// whose last byte lies on it crosses it.
const Case Cases[] = {
    {64, 88, 0, 64, 87, true, false, false, "pair 64..87 crosses a 16-byte boundary"},
    {64, 88, 20, 84, 107, true, true, false, "pair 84..107 crosses a 32-byte boundary"},
    {64, 88, 40, 104, 127, true, false, false, "pair 104..127 crosses a 16-byte boundary"},
    {64, 88, 60, 124, 147, true, true, true, "pair 124..147 crosses a 64-byte line"},
    {0, 16, 0, 0, 15, false, false, false, "pair 0..15 lies in one 16-byte block"},
    {0, 17, 47, 47, 63, true, false, false, "pair 47..63 crosses a 16-byte boundary"},
    {0, 17, 48, 48, 64, true, true, true, "pair 48..64 crosses a 64-byte line"},
};

TEST(LoopCrossings, BoundariesCrossedAtAPosition) {
  for (const Case& c : Cases) {
    const PlacedLoop loop = PlaceLoop({"pair", c.Start, c.End}, c.Position);
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(loop.First, c.First);
    EXPECT_EQ(loop.Last, c.Last);
    EXPECT_EQ(loop.Crosses16, c.Crosses16);
    EXPECT_EQ(loop.Crosses32, c.Crosses32);
    EXPECT_EQ(loop.Crosses64, c.Crosses64);
    EXPECT_EQ(PlacedLoopText(loop), c.Text);
  }
}

TEST(LoopCrossings, SpansAsOffsetsFromTheEntry) {
  EXPECT_EQ(LoopSpansText({{"pair", 64, 88}, {"byte", 106, 121}}), "pair +64..+87, byte +106..+120");
  EXPECT_EQ(LoopSpansText({}), "no loops");
}

}  // namespace
