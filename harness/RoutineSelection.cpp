// SPDX-License-Identifier: MIT
#include "RoutineSelection.h"

#include <fnmatch.h>


#include "CandidateRegistry.h"

// Marks candidates in one flag per table entry and reads the flags out in order, so overlapping
// patterns cannot repeat an entry or change the order.
std::vector<int> SelectCandidates(const QStringList& Patterns, bool All) {
  const std::vector<CandidateEntry>& table = CandidateTable();
  // With All the flags start true, yet patterns are still checked and an unmatched one throws.
  std::vector<bool> selected(table.size(), All);
  for (const QString& pattern : Patterns) {
    const QByteArray text = pattern.toUtf8();
    bool matched = false;
    for (size_t n = 0; n < table.size(); ++n) {
      if (fnmatch(text.constData(), table[n].DisplayName.toUtf8().constData(), 0) == 0) {
        selected[n] = true;
        matched = true;
      }
    }
    if (!matched) throw SelectionError("no candidate matches \"" + pattern.toStdString() + "\"");
  }
  std::vector<int> indices;
  for (size_t n = 0; n < table.size(); ++n)
    if (selected[n]) indices.push_back(static_cast<int>(n));
  return indices;
}
