// SPDX-License-Identifier: MIT
#include "PlacementWording.h"

#include <cstdint>
#include <cstdio>

#include "LoopCrossings.h"

namespace {

// Words where copies of a routine lie in their 64-byte line and what their loops cross there. An
// address becomes a position by its remainder, PlaceLoops sets the loop spans at that position,
// and PlacedLoopText words each placed loop. No state is kept between calls.
std::string Percent(double Value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f %%", Value);
  return text;
}

// The last character is the letter, "d" of "Move_d"; the test for empty keeps size() - 1 from
// wrapping round.
std::string Letter(const std::string& Copy) { return Copy.empty() ? std::string() : Copy.substr(Copy.size() - 1); }

}  // namespace

// Address 4116 is 64 * 64 + 20, so its position is 20.
int PositionInLine(const void* Address) { return static_cast<int>(reinterpret_cast<uintptr_t>(Address) % 64); }

std::string PositionsText(const std::vector<int>& Positions) {
  std::string text;
  for (int position : Positions) {
    if (!text.empty()) text += ", ";
    text += std::to_string(position);
  }
  return text + " mod 64";
}

std::string DifferenceText(const std::string& Slower, int SlowerPosition, const std::string& Faster,
                           int FasterPosition, const std::vector<LoopSpan>& Loops, const MedianEstimate& Ratio) {
  std::string crossing;
  for (const PlacedLoop& loop : PlaceLoops(Loops, SlowerPosition)) {
    // Crossings of 16 and 32 bytes alone are passed over here, unlike in CopyPlacementLines.
    if (!loop.Crosses64) continue;
    crossing += (crossing.empty() ? "loop " : ", loop ") + PlacedLoopText(loop);
  }
  if (crossing.empty()) crossing = "no loop crosses a 64-byte line";
  // The ratio becomes a percentage above 1: a median of 1.197 reads as 19.7 % slower.
  return "at " + std::to_string(SlowerPosition) + " mod 64 (" + Letter(Slower) + "), " + crossing + ": " +
         Percent(100.0 * (Ratio.Median - 1.0)) + " slower than at " + std::to_string(FasterPosition) + " (" +
         Letter(Faster) + ") (" + Percent(100.0 * (Ratio.Low - 1.0)) + " to " + Percent(100.0 * (Ratio.High - 1.0)) +
         ")";
}

std::vector<std::string> CopyPlacementLines(const std::vector<std::string>& Copies, const std::vector<int>& Positions,
                                            const std::vector<LoopSpan>& Loops) {
  std::vector<std::string> lines;
  // Stops at the shorter list, so a copy without a position gets no line.
  for (size_t n = 0; n < Copies.size() && n < Positions.size(); ++n) {
    std::string line = Letter(Copies[n]) + " at " + std::to_string(Positions[n]) + " mod 64:";
    const std::vector<PlacedLoop> placed = PlaceLoops(Loops, Positions[n]);
    if (placed.empty()) line += " no loops";
    for (size_t l = 0; l < placed.size(); ++l) line += (l == 0 ? " " : ", ") + PlacedLoopText(placed[l]);
    lines.push_back(line);
  }
  return lines;
}
