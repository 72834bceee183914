// SPDX-License-Identifier: MIT
#include "SweepUnit.h"

#define SWEEP_POSITIONS(stem)                                                                                  \
  SWEEP_AT(stem, 0) SWEEP_AT(stem, 4) SWEEP_AT(stem, 8) SWEEP_AT(stem, 12) SWEEP_AT(stem, 16) SWEEP_AT(stem, 20) \
  SWEEP_AT(stem, 24) SWEEP_AT(stem, 28) SWEEP_AT(stem, 32) SWEEP_AT(stem, 36) SWEEP_AT(stem, 40)               \
  SWEEP_AT(stem, 44) SWEEP_AT(stem, 48) SWEEP_AT(stem, 52) SWEEP_AT(stem, 56) SWEEP_AT(stem, 60)

#define SWEEP_AT(stem, position) extern "C" uint8_t Sweep_##stem##_##position(const void*, const void*, int32_t);
#define ALGORITHM(unit, stem, pa, pb, pc, pd) SWEEP_POSITIONS(stem)
#include "AlgorithmList.def"
#undef ALGORITHM
#undef SWEEP_AT

std::span<const SweptAlgorithm> SweptAlgorithms() {
#define SWEEP_AT(stem, position) Sweep_##stem##_##position,
// The order in SWEEP_POSITIONS is the array's order: position 8 comes third and lands in
// Positions[2].
#define ALGORITHM(unit, stem, pa, pb, pc, pd) {#stem, {SWEEP_POSITIONS(stem)}},
  static constexpr SweptAlgorithm algorithms[] = {
#include "AlgorithmList.def"
  };
#undef ALGORITHM
#undef SWEEP_AT
  // The table is static, so the span stays valid after the return.
  return algorithms;
}
