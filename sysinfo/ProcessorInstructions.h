// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// The four registers CPUID answers with.
struct CPUIDRegisters {
  uint32_t EAX;
  uint32_t EBX;
  uint32_t ECX;
  uint32_t EDX;
};

// The raw instructions, in ProcessorInstructions.S. Only ProcessorSource.cpp
// and ReadTimeStampCounter call them; everything else goes through the
// replaceable ProcessorSource, so tests can stand in for other processors.
extern "C" {
// CPUID with Leaf in EAX and SubLeaf in ECX (EBX and EDX zero on entry).
void ExecuteCPUIDInstruction(uint32_t Leaf, uint32_t SubLeaf, CPUIDRegisters* Out);
// 1 when bit 21 (ID) of the flags register can be flipped.
uint8_t IDFlagToggles();
// 1 when FNINIT leaves status word 0 and the control word's exception masks set.
uint8_t X87Present();
// ANDPS xmm0, xmm0: faults where the operating system has not enabled SSE.
void ExecuteSSEInstruction();
// RDTSC as one 64-bit value.
uint64_t ExecuteRDTSC();
}
