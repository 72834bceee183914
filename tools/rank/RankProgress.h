// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "RankRounds.h"

// The progress of a run on standard error, as the batch runs show theirs: on
// a terminal one line rewritten in place, elsewhere a plain line every
// PlainInterval. Each line gives the rounds done, the time left, the quiet
// rounds and the precision so far: how far the widest interval of a ratio to
// the reference reaches from its median, and how many ratios are short of
// the run's aim.
class RankProgress {
 public:
  static constexpr std::chrono::seconds PlainInterval{15};

  RankProgress(std::FILE* Stream, bool Live, const std::vector<RankedRoutine>& Routines, double TargetPercent,
               bool EveryRound);
  ~RankProgress();
  RankProgress(const RankProgress&) = delete;
  RankProgress& operator=(const RankProgress&) = delete;

  // A line of its own ("Validating memcmp", "Ranking 10 routines ...").
  void Note(const std::string& Text);
  void RoundDone(const RankMeasurements& SoFar, std::chrono::duration<double> Left);

 private:
  void EndLiveLine();

  std::FILE* stream_;
  bool live_;
  const std::vector<RankedRoutine>& routines_;
  double target_;
  bool everyRound_;
  bool lineOpen_ = false;
  std::chrono::steady_clock::time_point lastShown_{};
};

// "round 37: 2:41 left, 35 quiet, ratios within ±0.8 % (widest NAME), aim
// ±0.50 %: 3 short".
std::string RoundProgressText(const RankMeasurements& SoFar, const std::vector<RankedRoutine>& Routines,
                              std::chrono::duration<double> Left, double TargetPercent, bool EveryRound);
