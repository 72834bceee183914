// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "CompareMemFunction.h"
#include "RoutineChoice.h"
#include "UserRoutine.h"

// One routine a companion measures, by the name its output gives it.
struct NamedRoutine {
  std::string Name;
  CompareMemFunction Routine = nullptr;
  const void* Address = nullptr;  // where its code starts (the target of a memcmp-style one's adapter)
  bool User = false;              // from --routine, not a candidate
};

// What a program adds to the routines a command line names.
struct RoutineSetRules {
  // The reference CompareMemRTL is always there, first.
  bool ReferenceFirst = false;
  // A choice that names nothing takes the reference and the _a copy of
  // every algorithm.
  bool FirstCopiesByDefault = false;
};

// The routines a choice names: the selected candidates in list order, then
// the user's routines in the order given, each loaded and checked (see
// UserRoutine::Check). The libraries stay loaded while the set lives.
// Throws SelectionError for a pattern that matches nothing, LoadError for
// a library or symbol that cannot be had, UsageError for a routine named
// twice, and RoutineFailure for a user's routine that fails its checks.
class RoutineSet {
 public:
  RoutineSet(const RoutineChoice& Choice, const RoutineSetRules& Rules, const StepNote& Note);
  const std::vector<NamedRoutine>& List() const { return list_; }

 private:
  std::vector<std::unique_ptr<UserRoutine>> users_;
  std::vector<NamedRoutine> list_;
};
