// SPDX-License-Identifier: MIT
#include "CandidateUnit.h"

// The four extern "C" copies of every listed algorithm. Each is a reference
// the linker must resolve: a listed algorithm that no unit places does not link.
#define ALGORITHM(unit, stem, pa, pb, pc, pd)                          \
  extern "C" uint8_t stem##_a(const void*, const void*, int32_t);      \
  extern "C" uint8_t stem##_b(const void*, const void*, int32_t);      \
  extern "C" uint8_t stem##_c(const void*, const void*, int32_t);      \
  extern "C" uint8_t stem##_d(const void*, const void*, int32_t);
#include "AlgorithmList.def"
#undef ALGORITHM

std::span<const CandidateAlgorithm> CandidateAlgorithms() {
  static constexpr CandidateAlgorithm algorithms[] = {
#define ALGORITHM(unit, stem, pa, pb, pc, pd) {#stem, {stem##_a, stem##_b, stem##_c, stem##_d}},
#include "AlgorithmList.def"
#undef ALGORITHM
  };
  return algorithms;
}
