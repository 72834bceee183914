// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ProfileGrid.h"

// What tessarine-profile was asked to do.
struct ProfileOptions {
  std::vector<std::string> Patterns;       // names or shell patterns of candidates
  bool All = false;                        // every candidate
  std::vector<std::string> UserRoutines;   // LIBRARY:SYMBOL[:memcmp], as given
  ProfileGrid Grid{DefaultProfileLengths(), DefaultProfileOffsets(), DefaultProfileDifferences(), false};
  int Rounds = 15;                   // timed rounds per point
  int64_t TimeLimitSeconds = 540;    // the whole grid's measurement
  std::optional<uint64_t> Seed;      // round order; drawn from the clock when not given
  std::optional<int> Cpu;            // else the processor the program starts on
  std::string CsvFile;               // the table as CSV, written through a temporary file
  bool Json = false;
  bool Help = false;
  bool Version = false;
};

// Reads the arguments after the program name. Options may stand anywhere, in
// the forms "--name VALUE" and "--name=VALUE"; "--" ends them. Throws
// ProfileUsageError naming the value that is wrong.
ProfileOptions ParseProfileOptions(const std::vector<std::string>& Arguments);

// The text of --help.
std::string ProfileUsage();
