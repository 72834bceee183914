// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// Bit Position of a CPUID register.
inline bool Bit(uint32_t Value, int Position) { return (Value >> Position) & 1; }
