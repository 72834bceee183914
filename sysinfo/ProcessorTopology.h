// SPDX-License-Identifier: MIT
#pragma once

// How many logical processors, cores and packages a machine has, counted
// from the APIC ID of every logical processor, the same way for this machine
// and for a recorded one.

#include <chrono>
#include <cstdint>
#include <vector>

#include "ProcessorSource.h"

struct ProcessorCounts {
  uint32_t LogicalProcessors = 1;  // of the whole machine
  uint32_t Cores = 1;
  uint32_t Packages = 1;
};

// Splits the APIC ID of the logical processor Cpu answers for into package
// and core: by leaf 0x1F or 0xB where the processor has them, by leaf
// 0x8000001E on AMD (and Hygon) family 17h and later, else by the older
// leaves 1 and 4 (Intel and the others; 0x80000008 where leaf 4 is missing)
// or 1 and 0x80000008 (AMD, Hygon). Never throws; a processor without leaf 1
// sits at package 0, core 0.
ProcessorPlace PlaceOfProcessor(const ProcessorSource& Cpu);

// The counts of a machine whose logical processors sit at Places.
ProcessorCounts CountProcessors(const std::vector<ProcessorPlace>& Places);

// Runs one probe thread on each of Processors (kernel numbers), each placed
// on its processor before it asks Cpu for its place; the places in the order
// of Processors. Throws std::system_error when a thread cannot be created or
// placed, or the threads do not end within ProbeTimeout.
constexpr std::chrono::milliseconds ProbeTimeout{1000};
std::vector<ProcessorPlace> ProbeProcessors(const ProcessorSource& Cpu,
                                            const std::vector<int>& Processors);

// What one probe thread does: the place of the processor it runs on.
struct ProbeSlot {
  const ProcessorSource* Cpu;
  ProcessorPlace Place;
};
uint32_t ApicIdProbeThread(ProbeSlot* Slot);

// The counts of the machine in use (CurrentProcessorSource).
ProcessorCounts GetProcessorCounts();
