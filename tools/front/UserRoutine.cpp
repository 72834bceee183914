// SPDX-License-Identifier: MIT
#include "UserRoutine.h"

#include "MemcmpStyleAdapter.h"
#include "RoutineAbi.h"
#include "ValidateRoutine.h"

// Reads a user's routine from its command-line text, loads it and tests it before it is timed. The
// parsed request goes to the constructor, which finds the symbol and sets the function to call;
// Check then runs that same function, adapter included.
std::optional<UserRoutineRequest> ReadUserRoutineRequest(const std::string& Text) {
  static const std::string memcmp = ":memcmp";
  UserRoutineRequest request;
  std::string rest = Text;
  // Taken off before the colon is looked for: "lib.so:cmp:memcmp" gives lib.so and cmp, while
  // "lib.so:memcmp" is left without a symbol and gives none.
  if (rest.size() > memcmp.size() && rest.compare(rest.size() - memcmp.size(), memcmp.size(), memcmp) == 0) {
    request.MemcmpStyle = true;
    rest.resize(rest.size() - memcmp.size());
  }
  // The symbol is what follows the last colon: a library path may hold one.
  const size_t colon = rest.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == rest.size()) return std::nullopt;
  request.Library = rest.substr(0, colon);
  request.Symbol = rest.substr(colon + 1);
  return request;
}

UserRoutine::UserRoutine(const UserRoutineRequest& Request)
    : request_(Request), library_(std::make_unique<RoutineLibrary>(Request.Library)) {
  address_ = library_->Find(Request.Symbol);
  if (Request.MemcmpStyle) {
    // This slot is shared by the whole program, so a second memcmp-style object would redirect the
    // first; address_ still points at the user's own code.
    MemcmpStyleRoutine = reinterpret_cast<MemcmpStyleFunction>(address_);
    routine_ = MemcmpStyleCompare;
  } else {
    routine_ = reinterpret_cast<CompareMemFunction>(address_);
  }
}

void UserRoutine::Check(const StepNote& Note) const {
  const std::string& name = request_.Symbol;
  Note("Checking the calling convention of " + name);
  const AbiOutcome abi = CheckRoutineAbi(routine_);
  if (!abi.Passed) throw RoutineFailure(name + " fails the ABI check: " + abi.Problem);
  Note("Validating " + name);
  const RoutineValidation validation = ValidateRoutine(routine_);
  if (validation.Passed) return;
  std::string text = name + " fails the validation tests";
  if (validation.Failure)
    text += ": test " + std::to_string(validation.Failure->TestNumber) + ", Length " +
            std::to_string(validation.Failure->Length);
  // A fault follows the test's numbers in parentheses, or stands alone after a colon when no test
  // is recorded.
  if (!validation.Fault.empty())
    text += validation.Failure ? " (" + validation.Fault + ")" : ": " + validation.Fault;
  throw RoutineFailure(text);
}
