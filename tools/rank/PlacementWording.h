// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "CodeRecords.h"
#include "MedianInterval.h"

// A placement verdict says where the copies lay in the program that
// measured them, and what their loops cross there: by positions in the
// 64-byte line, not by copy letters, since another program may hold the
// same letter elsewhere.

// Where code at Address lies in its 64-byte line, 0 to 63.
int PositionInLine(const void* Address);

// "0, 20, 40, 60 mod 64".
std::string PositionsText(const std::vector<int>& Positions);

// "at 60 mod 64 (d), loop pair 124..147 crosses a 64-byte line: 19.7 %
// slower than at 0 (a) (18.0 % to 21.4 %)"; where no loop crosses a line at
// the slower position, "at 20 mod 64 (b), no loop crosses a 64-byte line:
// ...". Ratio is the slower copy's time over the faster one's.
std::string DifferenceText(const std::string& Slower, int SlowerPosition, const std::string& Faster,
                           int FasterPosition, const std::vector<LoopSpan>& Loops, const MedianEstimate& Ratio);

// One line per copy, in the order given: "d at 60 mod 64: pair 124..147
// crosses a 64-byte line, byte 166..180 crosses a 16-byte boundary".
std::vector<std::string> CopyPlacementLines(const std::vector<std::string>& Copies, const std::vector<int>& Positions,
                                            const std::vector<LoopSpan>& Loops);
