// SPDX-License-Identifier: MIT
#include "UserRoutine.h"

#include "MemcmpStyleAdapter.h"
#include "RoutineAbi.h"
#include "ValidateRoutine.h"

// Turns a LIBRARY:SYMBOL[:memcmp] text into a request, loads the routine it names and tests it.
// The constructor settles which function the checks call: the symbol itself, or an adapter in
// front of it. Check then runs on that function and gives its verdict as a string, empty for a
// pass.
std::optional<UserRoutineRequest> ReadUserRoutineRequest(const std::string& Text) {
  static const std::string memcmp = ":memcmp";
  UserRoutineRequest request;
  std::string rest = Text;
  // Only one suffix is cut, so "a.so:memcmp" leaves "a.so" and is refused for want of a symbol,
  // while "a.so:memcmp:memcmp" asks for the symbol memcmp.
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
    // The adapter becomes the routine to call, so the symbol's address has to be put where
    // MemcmpStyleRoutine holds it.
    MemcmpStyleRoutine = reinterpret_cast<MemcmpStyleFunction>(address_);
    routine_ = MemcmpStyleCompare;
  } else {
    routine_ = reinterpret_cast<CompareMemFunction>(address_);
  }
}

std::string UserRoutine::Check() const {
  // Validation runs only after the ABI check has passed.
  const AbiOutcome abi = CheckRoutineAbi(routine_);
  if (!abi.Passed) return "ABI check: " + abi.Problem;
  const RoutineValidation validation = ValidateRoutine(routine_);
  if (validation.Passed) return "";
  if (!validation.Fault.empty()) return "validation: " + validation.Fault;
  if (validation.Failure)
    return "validation: test " + std::to_string(validation.Failure->TestNumber) + " failed (length " +
           std::to_string(validation.Failure->Length) + ")";
  return "validation: failed";
}
