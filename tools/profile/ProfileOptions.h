// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ProfileGrid.h"
#include "RoutineChoice.h"

// What tessarine-profile was asked to do.
struct ProfileOptions {
  // Without any, the reference and the _a copy of every algorithm.
  RoutineChoice Routines;
  ProfileGrid Grid{DefaultProfileLengths(), DefaultProfileOffsets(), DefaultProfileDifferences(), false};
  int Rounds = 15;                   // timed rounds per point
  int64_t TimeLimitSeconds = 540;    // the whole grid's measurement
  std::optional<uint64_t> Seed;      // round order; drawn from the clock when not given
  std::vector<int> Cpus;             // empty: the processor the program starts on
  std::string CsvFile;               // the table as CSV, written through a temporary file
  bool Json = false;
  bool Help = false;
  bool Version = false;
};

// Reads the arguments after the program name through the option table.
// Throws UsageError naming the value that is wrong.
ProfileOptions ParseProfileOptions(const std::vector<std::string>& Arguments);

// The text of --help.
std::string ProfileUsage();
