// SPDX-License-Identifier: MIT
#pragma once

// The signature rules: family, model and stepping of a leaf-1 EAX by the
// processor makers' rule. Identification, the description and the topology
// all read them here, so none of them depends on another for it.

#include <cstdint>

// The extended family counts for base family 15.
inline uint16_t DisplayFamily(uint32_t Signature) {
  const uint16_t family = (Signature >> 8) & 0xF;
  return family == 15 ? family + ((Signature >> 20) & 0xFF) : family;
}

// The extended model counts for every base family from 6 up, as the kernel
// has it: Intel's 6 and 15, AMD's 15, Zhaoxin's 7 (model 0x3B, not 0xB).
inline uint8_t DisplayModel(uint32_t Signature) {
  const uint32_t family = (Signature >> 8) & 0xF;
  const uint8_t model = (Signature >> 4) & 0xF;
  return family >= 6 ? model + ((Signature >> 16) & 0xF) * 16 : model;
}

inline uint8_t Stepping(uint32_t Signature) { return Signature & 0xF; }
