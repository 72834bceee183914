// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "CompareMemFunction.h"
#include "RankOptions.h"
#include "RoutineLibrary.h"

// One routine of a ranking.
struct RankedRoutine {
  std::string Name;
  CompareMemFunction Routine = nullptr;
  const void* Address = nullptr;  // where its code starts
  bool User = false;              // from --routine, not a candidate
};

// A user's routine that failed the ABI check or the validation tests, or
// faulted while it was timed; the message says which and how.
class RoutineFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Told when a user's routine starts a check ("Validating memcmp").
using CheckStep = std::function<void(const std::string& Step)>;

// The routines the options name: the reference CompareMemRTL first, then the
// selected candidates in list order, then the user's routines in the order
// given. Loads the libraries and keeps them loaded for its lifetime.
// Throws SelectionError for a pattern that matches nothing, LoadError for a
// library or symbol that cannot be had, UsageError for a routine named
// twice, and RoutineFailure for a user's routine that fails its checks.
class RankedRoutines {
 public:
  RankedRoutines(const RankOptions& Options, const CheckStep& Step);
  const std::vector<RankedRoutine>& List() const { return list_; }

 private:
  std::vector<std::unique_ptr<RoutineLibrary>> libraries_;
  std::vector<RankedRoutine> list_;
};
