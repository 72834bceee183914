// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "CodeRecords.h"

// A loop of a routine whose entry lies at Position in its 64-byte line:
// where the loop lies, counted from the start of that line, and the 16-, 32-
// and 64-byte boundaries it crosses there. A loop crosses a boundary when its
// bytes lie on both sides of it; one that crosses a 64-byte line crosses a
// 32- and a 16-byte boundary with it.
struct PlacedLoop {
  std::string Name;
  int First = 0;  // its first byte
  int Last = 0;   // its last byte, the end of its backward branch
  bool Crosses16 = false;
  bool Crosses32 = false;
  bool Crosses64 = false;
};

PlacedLoop PlaceLoop(const LoopSpan& Loop, int Position);
std::vector<PlacedLoop> PlaceLoops(const std::vector<LoopSpan>& Loops, int Position);

// The widest boundary crossed: 64, 32, 16, or 0 for a loop within one
// 16-byte block.
int WidestCrossing(const PlacedLoop& Loop);

// "pair 124..147 crosses a 64-byte line", "byte 106..120 crosses a 16-byte
// boundary", "pair 64..87 lies in one 16-byte block".
std::string PlacedLoopText(const PlacedLoop& Loop);

// The loops as offsets from the entry: "pair +64..+87, byte +106..+120" (the
// last byte included), or "no loops".
std::string LoopSpansText(const std::vector<LoopSpan>& Loops);
