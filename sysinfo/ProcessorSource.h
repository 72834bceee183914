#pragma once

#include <cstdint>

#include "ProcessorInstructions.h"

// The processor as identification sees it. The product always reads the real
// one; tests install recorded processors (leaf dumps of machines this one is
// not: no CPUID, an old Pentium 4, an operating system without SSE).
//
// NOTE: identification calls these inside a fault guard, and the processor
// counts call Leaf from several threads at once: implementations must be
// thread-safe and own nothing that needs a destructor while they run.
class ProcessorSource {
 public:
  virtual ~ProcessorSource() = default;
  // The flags-register test for CPUID.
  virtual bool HasIDFlag() const = 0;
  // The x87 presence test.
  virtual bool HasX87() const = 0;
  virtual CPUIDRegisters Leaf(uint32_t Leaf, uint32_t SubLeaf) const = 0;
  // Runs one SSE instruction; faults where the operating system lacks SSE.
  virtual void RunSSEInstruction() const = 0;
};

// The source in use: the real processor unless a test installed another.
const ProcessorSource& CurrentProcessorSource();

// Installs Source (nullptr: the real processor) and returns the previous one.
const ProcessorSource* SetProcessorSource(const ProcessorSource* Source);
