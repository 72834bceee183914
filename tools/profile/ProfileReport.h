// SPDX-License-Identifier: MIT
#pragma once

#include <QJsonObject>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "LastLevelCache.h"
#include "ProfileMeasurement.h"

// What the figures were measured under.
struct ProfileContext {
  QJsonObject System;  // the system-description texts (SystemDescriptionJson)
  int Processor = 0;            // the first
  std::vector<int> Processors;  // every one the run took turns on
  std::optional<std::string> FrequencyPolicy;
  std::array<double, 3> LoadBefore{};
  bool FixedLayout = false;  // address randomisation off (FixedLayout.h)
  std::array<double, 3> LoadAfter{};
  std::optional<double> StolenSeconds;  // of the measuring processor, during the run
  LastLevelCache Cache;
  int64_t BufferBytes = 0;
  bool Cold = false;
  uint64_t Seed = 0;
  int Rounds = 0;
  int Visits = 1;  // the visits a point's rounds are shared out over
  int64_t TimeLimitSeconds = 0;
  std::string Started;  // local date and time, ISO 8601
};

// The version of the JSON's and the CSV's layout, the JSON's top-level
// "format_version" and the CSV's last column: raised with every change a
// reader must know of. A file without it is version 1; 2 brought the spoiled
// points, the quiet rounds and the shuffled order.
inline constexpr int ProfileFormatVersion = 2;

// The name the empty routine goes by in the output.
inline constexpr const char* EmptyRoutineName = "(empty routine)";

// The context, the harness's cost, one table per case (median ns per call by
// length and routine) and the crossover summary, as text for standard output.
std::string ProfileReportText(const ProfileContext& Context, const std::vector<ProfileRoutine>& Routines,
                              const ProfileMeasurement& Measurement);

// One line per point and routine (the empty routine included): offsets,
// difference, length, routine, calls per batch, rounds, median, interval and
// its coverage, median cycles, wrong answers.
std::string ProfileCsv(const std::vector<ProfileRoutine>& Routines, const ProfileMeasurement& Measurement);

// Everything as one JSON object: context, routines, grid, every point's
// figures with the raw per-round times, and the crossovers.
std::string ProfileJson(const ProfileContext& Context, const std::vector<ProfileRoutine>& Routines,
                        const ProfileGrid& Grid, const ProfileMeasurement& Measurement);

// The harness cost (the empty routine) over all points: the median, lowest
// and highest of the points' medians.
struct HarnessCost {
  double Median = 0;
  double Lowest = 0;
  double Highest = 0;
};
HarnessCost HarnessCostOf(const ProfileMeasurement& Measurement);
