// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "CompareMemFunction.h"

struct AbiOutcome {
  bool Passed = false;
  // What the routine broke, or the fault that ended the check, with the
  // arguments of the call; "" when it passed.
  std::string Problem;
};

// The ABI check of the candidate tests on Routine, under the fault guard.
AbiOutcome CheckRoutineAbi(CompareMemFunction Routine);
