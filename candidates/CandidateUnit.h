// SPDX-License-Identifier: MIT
#pragma once

#include <span>

#include "CompareMemFunction.h"

// One algorithm in its four placed copies, a to d. The stem is the display
// name without the copy suffix ("CompareMem_Nox_IA32_4").
struct CandidateAlgorithm {
  const char* Stem;
  CompareMemFunction Copies[4];
};

// Every algorithm of the family units, in the candidate list's order, as
// AlgorithmList.def lists them.
std::span<const CandidateAlgorithm> CandidateAlgorithms();

// Calls every AlignmentFiller once. The fillers do nothing; calling them keeps
// them referenced, so no tool is tempted to drop them and shift the copies.
void CallAlignmentFillers();
