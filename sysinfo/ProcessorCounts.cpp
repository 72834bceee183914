// SPDX-License-Identifier: MIT
// Logical processors, cores and packages of the whole machine, from the
// place of every logical processor, which probe threads read on this one.
#include <set>
#include <utility>

#include "GatedThreadGroup.h"
#include "ProcessorTopology.h"

namespace {

void ProbeOnThread(void* slot) { ApicIdProbeThread(static_cast<ProbeSlot*>(slot)); }

}  // namespace

ProcessorCounts CountProcessors(const std::vector<ProcessorPlace>& Places) {
  std::set<uint32_t> packages;
  std::set<std::pair<uint32_t, uint32_t>> cores;
  for (const ProcessorPlace& place : Places) {
    packages.insert(place.Package);
    cores.insert({place.Package, place.Core});
  }
  ProcessorCounts counts;
  counts.LogicalProcessors = static_cast<uint32_t>(Places.size());
  counts.Cores = static_cast<uint32_t>(cores.size());
  counts.Packages = static_cast<uint32_t>(packages.size());
  return counts;
}

uint32_t ApicIdProbeThread(ProbeSlot* Slot) {
  Slot->Place = PlaceOfProcessor(*Slot->Cpu);
  return 0;
}

std::vector<ProcessorPlace> ProbeProcessors(const ProcessorSource& Cpu,
                                            const std::vector<int>& Processors) {
  std::vector<ProbeSlot> slots(Processors.size(), ProbeSlot{&Cpu, {}});
  {
    // Declared after the slots: leaving this block joins every probe thread,
    // also when a call below failed, before the slots are released.
    GatedThreadGroup probes;
    for (size_t index = 0; index < Processors.size(); ++index) {
      probes.Create(ProbeOnThread, &slots[index]);
      probes.SetAffinity(index, Processors[index]);
    }
    probes.Start();
    probes.WaitAll(ProbeTimeout);
  }
  std::vector<ProcessorPlace> places;
  places.reserve(slots.size());
  for (const ProbeSlot& slot : slots) places.push_back(slot.Place);
  return places;
}

ProcessorCounts GetProcessorCounts() {
  return CountProcessors(CurrentProcessorSource().PlaceEveryProcessor());
}
