// SPDX-License-Identifier: MIT
#include "RoutineSet.h"

#include <QStringList>

#include "CandidateRegistry.h"
#include "RoutineSelection.h"

namespace {

// Turns a command line's choice into callable routines: CandidateIndices picks rows of the
// candidate table, and the constructor lists those, then loads, checks and appends the user's
// routines one by one. An exception from a step ends the construction, so a set that exists has
// passed them all.
std::vector<int> CandidateIndices(const RoutineChoice& Choice, const RoutineSetRules& Rules) {
  const std::vector<CandidateEntry>& table = CandidateTable();
  std::vector<int> indices;
  if (Rules.FirstCopiesByDefault && Choice.Names.empty() && !Choice.All) {
    for (size_t n = 0; n < table.size(); ++n)
      if (n == 0 || table[n].DisplayName.endsWith(QLatin1String("_a"))) indices.push_back(int(n));
    return indices;
  }
  QStringList patterns;
  for (const std::string& name : Choice.Names) patterns.append(QString::fromStdString(name));
  indices = SelectCandidates(patterns, Choice.All);
  // Row 0 is the reference: a selection of rows 3 and 5 becomes 0, 3, 5, while one that starts
  // with 0 is left alone.
  if (Rules.ReferenceFirst && (indices.empty() || indices.front() != 0)) indices.insert(indices.begin(), 0);
  return indices;
}

}  // namespace

RoutineSet::RoutineSet(const RoutineChoice& Choice, const RoutineSetRules& Rules, const StepNote& Note) {
  for (const int index : CandidateIndices(Choice, Rules)) {
    const CandidateEntry& entry = CandidateTable()[size_t(index)];
    list_.push_back({entry.DisplayName.toStdString(), entry.Routine, reinterpret_cast<const void*>(entry.Routine),
                     false});
  }
  for (const UserRoutineRequest& request : Choice.Users) {
    // Searched before the library is loaded; list_ holds the candidates too, so a symbol that
    // shares a candidate's name is refused as well.
    for (const NamedRoutine& earlier : list_)
      if (earlier.Name == request.Symbol)
        throw UsageError("\"" + request.Symbol + "\" is named twice; measure a routine once");
    users_.push_back(std::make_unique<UserRoutine>(request));
    const UserRoutine& user = *users_.back();
    user.Check(Note);
    list_.push_back({request.Symbol, user.Routine(), user.Address(), true});
  }
}
