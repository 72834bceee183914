// SPDX-License-Identifier: MIT
#include "RankProgress.h"

#include <cmath>

#include "BatchProgressText.h"
#include "MedianInterval.h"
#include "RankFigures.h"
#include "RankReport.h"

namespace {

// Recomputing the precision costs a sort per routine; often enough for a
// person to read.
constexpr std::chrono::milliseconds LiveInterval{500};

}  // namespace

std::string RoundProgressText(const RankMeasurements& SoFar, const std::vector<RankedRoutine>& Routines,
                              std::chrono::duration<double> Left) {
  const auto seconds = std::chrono::seconds(static_cast<long long>(std::ceil(Left.count())));
  std::string text = "round " + std::to_string(SoFar.Rounds()) + ": " + DurationText(seconds).toStdString() + " left";
  double widest = -1;
  size_t widestRoutine = 0;
  double reference = 0;
  RoundQuietness quietness;
  const RankMeasurements quiet = QuietPart(SoFar, quietness);
  for (size_t r = 0; r < Routines.size(); ++r) {
    const std::optional<double> width = EstimateMedian(TotalsPerRound(quiet, r)).RelativeHalfWidth();
    if (!width) continue;
    if (r == 0) reference = *width;
    if (*width > widest) {
      widest = *width;
      widestRoutine = r;
    }
  }
  text += ", " + std::to_string(quietness.QuietCount) + " quiet, precision ±" + Fixed(reference, 1) + " % (reference)";
  if (widest >= 0 && widestRoutine != 0)
    text += ", widest ±" + Fixed(widest, 1) + " % (" + Routines[widestRoutine].Name + ")";
  return text;
}

RankProgress::RankProgress(std::FILE* Stream, bool Live, const std::vector<RankedRoutine>& Routines)
    : stream_(Stream), live_(Live), routines_(Routines) {}

RankProgress::~RankProgress() { EndLiveLine(); }

void RankProgress::EndLiveLine() {
  if (!lineOpen_) return;
  std::fputs("\n", stream_);
  std::fflush(stream_);
  lineOpen_ = false;
}

void RankProgress::Note(const std::string& Text) {
  EndLiveLine();
  std::fprintf(stream_, "%s\n", Text.c_str());
  std::fflush(stream_);
}

void RankProgress::RoundDone(const RankMeasurements& SoFar, std::chrono::duration<double> Left) {
  const auto now = std::chrono::steady_clock::now();
  const auto interval = live_ ? std::chrono::steady_clock::duration(LiveInterval)
                              : std::chrono::steady_clock::duration(PlainInterval);
  if (SoFar.Rounds() > 1 && now - lastShown_ < interval) return;
  lastShown_ = now;
  const std::string text = RoundProgressText(SoFar, routines_, Left);
  if (live_) {
    // \033[K clears what a longer earlier line left.
    std::fprintf(stream_, "\r%s\033[K", text.c_str());
    lineOpen_ = true;
  } else {
    std::fprintf(stream_, "%s\n", text.c_str());
  }
  std::fflush(stream_);
}
