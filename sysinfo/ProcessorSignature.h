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

// The makers extend the model of base families 6 and 15 only.
inline uint8_t DisplayModel(uint32_t Signature) {
  const uint32_t family = (Signature >> 8) & 0xF;
  const uint8_t model = (Signature >> 4) & 0xF;
  return family == 6 || family == 15 ? model + ((Signature >> 16) & 0xF) * 16 : model;
}

inline uint8_t Stepping(uint32_t Signature) { return Signature & 0xF; }
