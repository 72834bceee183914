// SPDX-License-Identifier: MIT
#pragma once

// The machine's caches as the processor describes them in its deterministic
// cache leaves: leaf 4 (Intel and the others that have it), 0x8000001D (AMD
// and Hygon with topology extensions), else AMD's 0x80000005 and 0x80000006.
// These are the caches a user would look for; the identification's four
// cache fields follow older rules (leaf-2 descriptors, 0x80000005/6 read the
// same way on every vendor) and are kept apart from these.

#include <cstdint>
#include <string>
#include <vector>

#include "ProcessorSource.h"
#include "ProcessorTopology.h"

struct MachineCache {
  uint32_t Level = 0;
  std::string Type;        // "data", "instruction" or "unified"
  uint32_t SizeKB = 0;     // of one cache
  uint32_t Ways = 0;       // 0: fully associative
  uint32_t LineBytes = 0;
  uint32_t SharedBy = 0;   // logical processors that share one cache
  uint32_t Instances = 0;  // caches of this kind in the whole machine
  std::string Leaf;        // where it was read: "0x4", "0x8000001D", "0x80000005", "0x80000006"
};

// The caches Cpu (a machine's first logical processor) describes, counted
// over Places, the places of the machine's logical processors. Empty where
// the processor has none of these leaves (Pentium III, Pentium 4 before
// leaf 4, processors of other vendors without leaf 4).
std::vector<MachineCache> DeterministicCaches(const ProcessorSource& Cpu,
                                              const std::vector<ProcessorPlace>& Places);
