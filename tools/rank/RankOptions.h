#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "CheckOptions.h"  // UsageError

// A routine from a shared library: --routine LIBRARY:SYMBOL[:memcmp].
struct UserRoutineOption {
  std::string Library;
  std::string Symbol;
  bool MemcmpStyle = false;
};

// What tessarine-rank was asked to do.
struct RankOptions {
  std::vector<std::string> Patterns;  // candidate names or shell patterns
  bool All = false;
  std::vector<UserRoutineOption> Routines;
  std::optional<uint64_t> Seed;
  std::optional<int> Processor;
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
  bool Json = false;
  std::string CsvFile;
  bool Help = false;
  bool Version = false;
};

inline constexpr int MostRounds = 1000000;
inline constexpr std::chrono::seconds LongestTime{24 * 3600};

// The precision a run aims at, in percent: 0 for a run by --rounds.
double TargetPrecision(const RankOptions& Options);

// Reads the arguments after the program name. Options may stand anywhere;
// "--" ends them. Throws UsageError with a message that names the argument.
RankOptions ParseRankOptions(const std::vector<std::string>& Arguments);

// The text of --help.
std::string RankUsage();
