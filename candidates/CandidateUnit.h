#pragma once

#include <span>

#include "CompareMemFunction.h"

// One algorithm in its four placed copies, a to d. The stem is the display
// name without the copy suffix ("CompareMem_Nox_IA32_4").
struct CandidateAlgorithm {
  const char* Stem;
  CompareMemFunction Copies[4];
};

// Declares the four extern "C" copies of an algorithm and lists them in order.
#define CANDIDATE_COPIES_DECLARE(stem)                                    \
  extern "C" uint8_t stem##_a(const void*, const void*, int32_t);        \
  extern "C" uint8_t stem##_b(const void*, const void*, int32_t);        \
  extern "C" uint8_t stem##_c(const void*, const void*, int32_t);        \
  extern "C" uint8_t stem##_d(const void*, const void*, int32_t)
#define CANDIDATE_ALGORITHM(stem) \
  CandidateAlgorithm { #stem, { stem##_a, stem##_b, stem##_c, stem##_d } }

// The algorithms of each family unit, in the unit's own order.
std::span<const CandidateAlgorithm> CompareMemTRVUnit();
std::span<const CandidateAlgorithm> CompareMemNOXUnit();
std::span<const CandidateAlgorithm> CompareMemQUMUnit();
std::span<const CandidateAlgorithm> CompareMemGDXUnit();

// Calls every AlignmentFiller once. The fillers do nothing; calling them keeps
// them referenced, so no tool is tempted to drop them and shift the copies.
void CallAlignmentFillers();
