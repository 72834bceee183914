// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "CompareMemFunction.h"
#include "RoutineLibrary.h"

// A user's routine named on a command line as LIBRARY:SYMBOL, or
// LIBRARY:SYMBOL:memcmp for one with the C library's signature and meaning.
struct UserRoutineRequest {
  std::string Library;
  std::string Symbol;
  bool MemcmpStyle = false;
};

// The parts of Text; none when a part is missing or empty.
std::optional<UserRoutineRequest> ReadUserRoutineRequest(const std::string& Text);

// A user's routine that failed the ABI check or the validation tests, or
// faulted while it was timed; the message names it and says which and how
// ("Mine fails the validation tests: test 8, Length 3").
class RoutineFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Told when a user's routine starts a check ("Validating Mine").
using StepNote = std::function<void(const std::string& Step)>;

// The routine loaded and callable as a candidate: the symbol itself, or for
// a memcmp-style one the adapter around it (one such routine at a time: the
// adapter has one slot). The library stays loaded while the object lives.
class UserRoutine {
 public:
  // Throws LoadError naming the library and the symbol.
  explicit UserRoutine(const UserRoutineRequest& Request);

  const UserRoutineRequest& Request() const { return request_; }
  CompareMemFunction Routine() const { return routine_; }
  const void* Address() const { return address_; }

  // Runs the ABI check, then the sixteen validation tests, telling Note of
  // each. Throws RoutineFailure for the first that fails: a routine that
  // breaks the calling convention cannot be called safely, and timing one
  // that answers wrongly tells nothing.
  void Check(const StepNote& Note) const;

 private:
  UserRoutineRequest request_;
  std::unique_ptr<RoutineLibrary> library_;
  const void* address_ = nullptr;
  CompareMemFunction routine_ = nullptr;
};
