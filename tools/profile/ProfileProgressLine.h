// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstdio>

#include "ProfileMeasurement.h"

// The profile's progress on standard error, as the batch runs show theirs:
// on a terminal one line with a bar, rewritten after every point; in a log or
// a pipe a plain line only where the caller says (Shown), so a log stays
// short.
class ProfileProgressLine {
 public:
  ProfileProgressLine(std::FILE* Stream, bool Live);
  ~ProfileProgressLine();
  ProfileProgressLine(const ProfileProgressLine&) = delete;
  ProfileProgressLine& operator=(const ProfileProgressLine&) = delete;

  void PointDone(int Done, int Count, const PointFigures& Point, bool Shown);
  // Ends a live line, so that what follows starts on a line of its own.
  void End();

 private:
  std::FILE* stream_;
  bool live_;
  bool lineOpen_ = false;
  std::chrono::steady_clock::time_point started_;
};
