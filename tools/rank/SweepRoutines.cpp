// SPDX-License-Identifier: MIT
#include "SweepRoutines.h"

#include <QStringList>
#include <algorithm>

#include "CandidateRegistry.h"
#include "OptionTable.h"
#include "RoutineSelection.h"
#include "SweepUnit.h"

// Checks what a sweep is asked for and builds the list of routines it times. Names are resolved to
// candidates, the candidates are reduced to their algorithms, and each algorithm then adds its
// sixteen placed instances behind the reference. The order of the list is a contract:
// SweptRoutines::IndexOf computes places in it without searching.
void CheckSweepChoice(const RoutineChoice& Choice) {
  if (Choice.All) throw UsageError("--sweep times the algorithms it is given at every position; name them instead of --all");
  if (!Choice.Users.empty())
    throw UsageError("--sweep places the candidates' own code anew; a routine from --routine cannot be placed");
  if (Choice.Names.empty()) throw UsageError("--sweep needs the algorithms to sweep: a candidate's name or a pattern");
}

SweptRoutines SweepRoutines(const std::vector<std::string>& Names) {
  QStringList patterns;
  for (const std::string& name : Names) patterns.append(QString::fromStdString(name));
  std::vector<size_t> algorithms;
  for (int index : SelectCandidates(patterns, false)) {
    if (index == 0) continue;  // the reference has no copies
    // Index 0 is the reference and each algorithm has four copies after it: 1 to 4 give 0, 5 to 8
    // give 1. Without the skip above, index 0 would also give 0, as -1 / 4 is cut to 0.
    const auto algorithm = static_cast<size_t>((index - 1) / 4);
    if (std::find(algorithms.begin(), algorithms.end(), algorithm) == algorithms.end()) algorithms.push_back(algorithm);
  }
  if (algorithms.empty())
    throw UsageError("--sweep: CompareMemRTL is a single routine; name a candidate or its algorithm");
  // Puts the algorithms in the candidate list's order, whatever order they were named in.
  std::sort(algorithms.begin(), algorithms.end());

  SweptRoutines swept;
  const CandidateEntry& reference = CandidateTable().front();
  swept.List.push_back({reference.DisplayName.toStdString(), reference.Routine,
                        reinterpret_cast<const void*>(reference.Routine), false});
  for (size_t algorithm : algorithms) {
    const SweptAlgorithm& instances = SweptAlgorithms()[algorithm];
    swept.Algorithms.push_back(instances.Stem);
    for (int n = 0; n < SweepPositionCount; ++n) {
      CompareMemFunction routine = instances.Positions[n];
      // The sixteen entries must be added in rising position, one algorithm after another, for
      // IndexOf to find them.
      swept.List.push_back({std::string(instances.Stem) + " at " + std::to_string(4 * n), routine,
                            reinterpret_cast<const void*>(routine), false});
    }
  }
  return swept;
}
