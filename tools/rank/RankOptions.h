// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "RoutineChoice.h"

// What tessarine-rank was asked to do.
struct RankOptions {
  RoutineChoice Routines;  // the reference CompareMemRTL is always ranked besides
  std::optional<uint64_t> Seed;
  std::vector<int> Processors;  // empty: the one it starts on
  // The run ends after Rounds complete rounds when given, else when the next
  // round would pass Time.
  std::chrono::seconds Time{300};
  std::optional<int> Rounds;
  // A run by time ends early once every ratio to the reference is known to
  // plus or minus this many percent (RankPrecision.h); the default aims at
  // DefaultPrecisionPercent. Excludes Rounds.
  std::optional<double> Precision;
  // Figures from every round, the ones the host slowed down included.
  bool EveryRound = false;
  // Each named algorithm's code at every position of a 64-byte line
  // (SweepRoutines.h), instead of a ranking.
  bool Sweep = false;
  bool Json = false;
  std::string CsvFile;
  // Comparison with a saved ranking (BaselineProgram.h): after this run, or
  // of CompareFile (the old run) with NewFile, measuring nothing.
  std::string BaselineFile;
  std::string CompareFile;
  std::string NewFile;
  std::vector<std::string> Unchanged;  // names or patterns known unchanged
  std::optional<double> FailIfSlowerPercent;
  bool Help = false;
  bool Version = false;
};

inline constexpr int MostRounds = 1000000;
inline constexpr std::chrono::seconds LongestTime{24 * 3600};

// The precision a run aims at, in percent: 0 for a run by --rounds.
double TargetPrecision(const RankOptions& Options);

// Reads the arguments after the program name through the option table.
// Throws UsageError with a message that names the argument.
RankOptions ParseRankOptions(const std::vector<std::string>& Arguments);

// The text of --help.
std::string RankUsage();
