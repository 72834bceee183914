// SPDX-License-Identifier: MIT
#include "LoopCrossings.h"

namespace {

// Turns loop offsets within a routine into byte positions for a given entry position, tests them
// against three boundary widths, and words the result. Integer division gives the block a byte
// lies in, so differing quotients mean a crossing.
bool Crosses(int First, int Last, int Width) { return First / Width != Last / Width; }

}  // namespace

PlacedLoop PlaceLoop(const LoopSpan& Loop, int Position) {
  // End is one past the loop's last byte: offsets 64 to 88 at position 60 give 124..147, and 124 /
  // 64 = 1 but 147 / 64 = 2.
  PlacedLoop placed{Loop.Name, Position + Loop.Start, Position + Loop.End - 1};
  placed.Crosses16 = Crosses(placed.First, placed.Last, 16);
  placed.Crosses32 = Crosses(placed.First, placed.Last, 32);
  placed.Crosses64 = Crosses(placed.First, placed.Last, 64);
  return placed;
}

std::vector<PlacedLoop> PlaceLoops(const std::vector<LoopSpan>& Loops, int Position) {
  std::vector<PlacedLoop> placed;
  for (const LoopSpan& loop : Loops) placed.push_back(PlaceLoop(loop, Position));
  return placed;
}

int WidestCrossing(const PlacedLoop& Loop) {
  // Widest first, since a 64-byte crossing sets the narrower flags too.
  return Loop.Crosses64 ? 64 : Loop.Crosses32 ? 32 : Loop.Crosses16 ? 16 : 0;
}

std::string PlacedLoopText(const PlacedLoop& Loop) {
  const std::string where = Loop.Name + " " + std::to_string(Loop.First) + ".." + std::to_string(Loop.Last);
  switch (WidestCrossing(Loop)) {
    case 64: return where + " crosses a 64-byte line";
    case 32: return where + " crosses a 32-byte boundary";
    case 16: return where + " crosses a 16-byte boundary";
    default: return where + " lies in one 16-byte block";
  }
}

std::string LoopSpansText(const std::vector<LoopSpan>& Loops) {
  if (Loops.empty()) return "no loops";
  std::string text;
  for (const LoopSpan& loop : Loops) {
    if (!text.empty()) text += ", ";
    text += loop.Name + " +" + std::to_string(loop.Start) + "..+" + std::to_string(loop.End - 1);
  }
  return text;
}
