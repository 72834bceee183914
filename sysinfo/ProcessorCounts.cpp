// Logical processors, logical processors per core and cores per package, from
// CPUID and from probe threads placed on every usable processor.
#include <cerrno>
#include <system_error>
#include <vector>

#include "GatedThreadGroup.h"
#include "SystemInfoUnit.h"
#include "UsableProcessors.h"

namespace {

constexpr int ProbeTimeoutMilliseconds = 1000;

bool Bit(uint32_t value, int bit) { return (value >> bit) & 1; }

void ProbeOnThread(void* slot) { ApicIdProbeThread(static_cast<uint32_t*>(slot)); }

// With more logical processors per core than there are, a second sibling is
// counted only when the probes see one in use.
uint32_t CheckedLogicalPerCore(uint32_t logicalPerCore, const ProcessorCounts& counts) {
  // A package reporting fewer logical processors than cores would divide to 0.
  if (logicalPerCore == 0) return 1;
  if (logicalPerCore > 1 && !AreLogicalSiblingsActive(counts)) return 1;
  return logicalPerCore;
}

ProcessorCounts StartingCounts() {
  ProcessorCounts counts;
  counts.LogicalProcessors = static_cast<uint32_t>(UsableProcessors().size());
  return counts;
}

}  // namespace

uint32_t ApicIdProbeThread(uint32_t* Slot) {
  *Slot = RunCPUID(1).EBX >> 24;
  return 0;
}

bool AreLogicalSiblingsActive(const ProcessorCounts& Counts) {
  const std::vector<int> processors = UsableProcessors();
  if (Counts.LogicalProcessors > processors.size())
    throw std::system_error(EINVAL, std::system_category(), "pthread_setaffinity_np");
  std::vector<uint32_t> slots(Counts.LogicalProcessors, 0);
  {
    // Declared after the slots: leaving this block joins every probe thread,
    // also when a call below failed, before the slots are released.
    GatedThreadGroup probes;
    for (uint32_t index = 0; index < Counts.LogicalProcessors; ++index) {
      probes.Create(ProbeOnThread, &slots[index]);
      probes.SetAffinity(index, processors[index]);
    }
    probes.Start();
    probes.WaitAll(ProbeTimeoutMilliseconds);
  }
  for (const uint32_t apicId : slots)
    if (apicId & 1) return true;
  return false;
}

void GetAMDProcessorCounts(ProcessorCounts& Counts) {
  Counts = StartingCounts();
  if (RunCPUID(0).EAX < 1) return;
  const CPUIDRegisters leaf1 = RunCPUID(1);
  if (!Bit(leaf1.EDX, 28)) return;  // no multi-threading flag: one logical processor per package
  const uint32_t logicalPerPackage = (leaf1.EBX >> 16) & 0xFF;
  if (logicalPerPackage == 0) return;
  if (RunCPUID(0x80000000).EAX < 0x80000008) return;
  Counts.CoresPerPackage = (RunCPUID(0x80000008).ECX & 0xFF) + 1;
  Counts.LogicalPerCore = CheckedLogicalPerCore(logicalPerPackage / Counts.CoresPerPackage, Counts);
}

void GetIntelProcessorCounts(ProcessorCounts& Counts) {
  Counts = StartingCounts();
  const uint32_t maxLeaf = RunCPUID(0).EAX;
  // Leaf 4, sub-leaf 0 (the first cache): EAX bits 31..26 hold the cores per
  // package less one.
  if (maxLeaf >= 4) Counts.CoresPerPackage = (RunCPUID(4).EAX >> 26) + 1;
  if (maxLeaf < 1) return;
  const CPUIDRegisters leaf1 = RunCPUID(1);
  if (!Bit(leaf1.EDX, 28)) return;
  // Leaf 1 counts the logical processors of the whole package; per core they
  // are that divided by the cores, as for AMD.
  const uint32_t logicalPerPackage = (leaf1.EBX >> 16) & 0xFF;
  Counts.LogicalPerCore = CheckedLogicalPerCore(logicalPerPackage / Counts.CoresPerPackage, Counts);
}
