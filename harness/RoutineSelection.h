// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

// A name or pattern that selects no candidate; the message says which.
class SelectionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The candidates that Patterns name, as indices into CandidateTable(), in
// list order and each once. A pattern is a display name or a shell pattern
// (fnmatch: "CompareMem_TRV_SSE2_*", "*_11_?"); All selects every candidate.
// Throws SelectionError for a pattern that matches nothing, naming it, so a
// typing error never passes as a smaller selection.
std::vector<int> SelectCandidates(const QStringList& Patterns, bool All);
