// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include "ProcessorInstructions.h"

// Where one logical processor sits: its package and its core, as numbers
// that are unique in the whole machine (the upper parts of its APIC ID).
struct ProcessorPlace {
  uint32_t Package;
  uint32_t Core;
  uint32_t ApicId = 0;               // the whole ID the parts come from (0 where unknown)
  bool FromTopologyLeaf = false;     // 0xB, 0x1F or 0x8000001E gave it, not leaf 1 alone
};

// The processor as identification sees it. The product always reads the real
// one; tests and tessarine-cpu install recorded processors (leaf dumps of
// machines this one is not: no CPUID, an old Pentium 4, two packages).
//
// NOTE: identification calls these inside a fault guard, and the probe
// threads call Leaf from several threads at once: implementations must be
// thread-safe and own nothing that needs a destructor while they run.
class ProcessorSource {
 public:
  virtual ~ProcessorSource() = default;
  // The flags-register test for CPUID.
  virtual bool HasIDFlag() const = 0;
  // The x87 presence test.
  virtual bool HasX87() const = 0;
  // CPUID as the logical processor the caller runs on answers it (a
  // recorded machine answers as its first logical processor).
  virtual CPUIDRegisters Leaf(uint32_t Leaf, uint32_t SubLeaf) const = 0;
  // Runs one SSE instruction; faults where the operating system lacks SSE.
  virtual void RunSSEInstruction() const = 0;
  // The place of every logical processor of the whole machine, each read
  // from that processor's own CPUID (PlaceOfProcessor). Throws
  // std::system_error when a processor cannot be asked.
  virtual std::vector<ProcessorPlace> PlaceEveryProcessor() const = 0;
};

// The source in use: the real processor unless a test installed another.
const ProcessorSource& CurrentProcessorSource();

// Installs Source (nullptr: the real processor) and returns the previous one
// (nullptr when it was the real processor).
const ProcessorSource* SetProcessorSource(const ProcessorSource* Source);

// The processor this program runs on (RealProcessor.cpp).
const ProcessorSource& RealProcessorSource();
