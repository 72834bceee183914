// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// What the placement macros record of every placed routine (the copies, the
// reference and the sweep's instances): its code without the pad after it,
// and its loops, marked in the sources by LOOP_SPAN.

// One loop, as offsets from the routine's entry: Start is the loop's first
// byte, End one past its backward branch.
struct LoopSpan {
  std::string Name;  // "pair" for the label .Lpair<copy>
  int Start = 0;
  int End = 0;
};

// The length of the routine's code from its entry to its last instruction,
// or nothing for an address that is no placed routine's entry.
std::optional<size_t> CodeLength(const void* Entry);

// The routine's loops in the order of their ends; none for an address that
// is no placed routine's entry.
std::vector<LoopSpan> LoopSpans(const void* Entry);
