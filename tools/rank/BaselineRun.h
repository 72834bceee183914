// SPDX-License-Identifier: MIT
#pragma once

#include <QJsonObject>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// A ranking as a comparison needs it: read back from a file that
// tessarine-rank --json wrote, or from the JSON of the run under way.

// A baseline that cannot be used: missing, not JSON, damaged, of another
// program or format, or not comparable with the other run. The message
// names the file and what is wrong.
class BaselineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ComparedRoutine {
  std::string Name;
  bool User = false;
  // Its total over the reference's, one per round the figures come from.
  std::vector<double> RatioPerRound;
  double Ratio = 0;  // the run's own median of its paired ratios
};

// What decides whether two runs compare: the same processor model, the
// same workloads cut into the same slices.
struct RunIdentity {
  std::string Processor;  // the processor's description without its measured clock rate
  int WorkloadVersion = 0;
  QJsonObject Slices;
};

// What may differ between two comparable runs, and then weakens a verdict.
struct RunSetting {
  std::vector<int> Processors;  // empty: not recorded
  double LoadBefore = -1;  // the 1-minute load average; -1 unknown
  double LoadAfter = -1;
  std::optional<double> StolenPercent;
};

struct ComparedRun {
  std::string FileName;  // as the user gave it; "this run" for the run under way
  std::string Seed;
  int Rounds = 0;
  bool Complete = true;
  std::string Reference;
  double ReferenceWidthPercent = 0;  // its interval, in percent of its median
  RunIdentity Identity;
  RunSetting Setting;
  std::vector<ComparedRoutine> Routines;  // in the file's order (ranking order)

  const ComparedRoutine* Find(const std::string& Name) const;
};

// The processor description without the clock rate measured at start-up
// (", 2596.1 MHz"), which varies from run to run.
std::string ProcessorIdentity(const std::string& Description);

// The first format that holds what a comparison needs (totals per round).
inline constexpr int FirstComparableFormat = 3;

// Reads FileName. Throws BaselineError for a file that cannot be read, is
// not JSON, is no ranking of tessarine-rank, has a format older or newer
// than this program compares, or lacks or garbles what a comparison needs.
ComparedRun ReadBaseline(const std::string& FileName);

// The same from a ranking's JSON object; FileName names it in messages.
ComparedRun BaselineFromJson(const QJsonObject& Ranking, const std::string& FileName);
