// SPDX-License-Identifier: MIT
#include "RankedRoutines.h"

#include <QStringList>

#include "CandidateRegistry.h"
#include "MemcmpStyleAdapter.h"
#include "RoutineAbi.h"
#include "RoutineSelection.h"
#include "ValidateRoutine.h"

namespace {

// Builds the list of routines to time, with the reference first, then the selected candidates,
// then the user's routines. Candidates are taken from the table as they stand. A user's routine is
// looked up in its library and must pass the name check, the ABI check and validation, in that
// order, before it joins the list; the first failure leaves the constructor by an exception.
std::string ValidationProblem(const RoutineValidation& Validation) {
  std::string text = "fails the validation tests";
  if (Validation.Failure)
    text += ": test " + std::to_string(Validation.Failure->TestNumber) + ", Length " +
            std::to_string(Validation.Failure->Length);
  // A fault goes in brackets after a failed test, as in ": test 12, Length 40 (fault)", and after
  // a colon when no test number is known.
  if (!Validation.Fault.empty()) text += (Validation.Failure ? " (" : ": ") + Validation.Fault + (Validation.Failure ? ")" : "");
  return text;
}

}  // namespace

RankedRoutines::RankedRoutines(const RankOptions& Options, const CheckStep& Step) {
  QStringList patterns;
  for (const std::string& pattern : Options.Patterns) patterns << QString::fromStdString(pattern);
  std::vector<int> indices = SelectCandidates(patterns, Options.All);
  // Only the front is looked at, so a selected reference must already come first: {3, 7} becomes
  // {0, 3, 7}, {0, 3} stays.
  if (indices.empty() || indices.front() != 0) indices.insert(indices.begin(), 0);
  for (int index : indices) {
    const CandidateEntry& entry = CandidateTable()[static_cast<size_t>(index)];
    list_.push_back({entry.DisplayName.toStdString(), entry.Routine,
                     reinterpret_cast<const void*>(entry.Routine), false});
  }
  for (const UserRoutineOption& option : Options.Routines) {
    libraries_.push_back(std::make_unique<RoutineLibrary>(option.Library));
    const void* const address = libraries_.back()->Find(option.Symbol);
    CompareMemFunction routine = reinterpret_cast<CompareMemFunction>(address);
    if (option.MemcmpStyle) {
      MemcmpStyleRoutine = reinterpret_cast<MemcmpStyleFunction>(address);
      routine = MemcmpStyleCompare;
    }
    for (const RankedRoutine& earlier : list_)
      if (earlier.Name == option.Symbol)
        throw UsageError("\"" + option.Symbol + "\" is ranked twice; rank a routine once");
    // A routine that breaks the calling convention cannot be called safely,
    // and timing one that answers wrongly tells nothing.
    Step("Checking the calling convention of " + option.Symbol);
    const AbiOutcome abi = CheckRoutineAbi(routine);
    if (!abi.Passed) throw RoutineFailure(option.Symbol + " fails the ABI check: " + abi.Problem);
    Step("Validating " + option.Symbol);
    const RoutineValidation validation = ValidateRoutine(routine);
    if (!validation.Passed) throw RoutineFailure(option.Symbol + " " + ValidationProblem(validation));
    // For a memcmp-style routine the function stored is the adapter, but the address stored is the
    // user's own symbol.
    list_.push_back({option.Symbol, routine, address, true});
  }
}
