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
                              std::chrono::duration<double> Left, double TargetPercent, bool EveryRound) {
  // Rounded up, so that a remaining 0.2 s still reads as one second and zero appears when nothing
  // is left.
  const auto seconds = std::chrono::seconds(static_cast<long long>(std::ceil(Left.count())));
  std::string text = "round " + std::to_string(SoFar.Rounds()) + ": " + DurationText(seconds).toStdString() + " left";
  const PrecisionAccount account = PrecisionSoFar(SoFar, TargetPercent, EveryRound);
  if (!EveryRound) text += ", " + std::to_string(account.Rounds) + " quiet";
  // A single routine is the reference itself, so there is no ratio to report.
  if (Routines.size() > 1) {
    text += ", ratios within ±" + Fixed(account.WidestPercent, 1) + " %";
    // Widest is 0 while no ratio has a reach above 0; naming the reference would then mislead.
    if (account.Widest != 0) text += " (widest " + Routines[account.Widest].Name + ")";
  }
  // Reached() also asks for MinimumVerdictRounds, so early in a run the text can say "0 short"
  // without saying "reached".
  if (TargetPercent > 0)
    text += account.Reached() ? ", aim ±" + Fixed(TargetPercent, 2) + " % reached"
                              : ", aim ±" + Fixed(TargetPercent, 2) + " %: " + std::to_string(account.Short.size()) +
                                    " short";
  return text;
}

// The routine list is kept as a reference, so the caller's vector has to outlive this object. The
// stream is written to and flushed here but not closed.
RankProgress::RankProgress(std::FILE* Stream, bool Live, const std::vector<RankedRoutine>& Routines,
                           double TargetPercent, bool EveryRound)
    : stream_(Stream), live_(Live), routines_(Routines), target_(TargetPercent), everyRound_(EveryRound) {}

// Closes a live line that is still open, so that whatever is printed next starts on a line of its
// own.
RankProgress::~RankProgress() { EndLiveLine(); }

void RankProgress::EndLiveLine() {
  // The flag is set by RoundDone in live mode alone; in plain mode each line already ends in a
  // newline and nothing is added.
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
  // The first round is shown whatever the clock says. Later ones inside the interval return before
  // RoundProgressText, so skipped rounds don't pay for the precision computation, and lastShown_
  // moves on only when a line is printed.
  if (SoFar.Rounds() > 1 && now - lastShown_ < interval) return;
  lastShown_ = now;
  const std::string text = RoundProgressText(SoFar, routines_, Left, target_, everyRound_);
  if (live_) {
    // \033[K clears what a longer earlier line left.
    std::fprintf(stream_, "\r%s\033[K", text.c_str());
    lineOpen_ = true;
  } else {
    std::fprintf(stream_, "%s\n", text.c_str());
  }
  // The live line has no newline, so a buffered stream could hold it back without this flush.
  std::fflush(stream_);
}
