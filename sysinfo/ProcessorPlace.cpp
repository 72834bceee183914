// SPDX-License-Identifier: MIT
// PlaceOfProcessor: the package and core parts of one logical processor's
// APIC ID, by the enumeration leaves its maker documents.
#include <algorithm>
#include <cstring>

#include "ProcessorSignature.h"
#include "ProcessorTopology.h"
#include "RegisterBits.h"

namespace {

// Where the core part and the package part of an APIC ID start.
struct IdLayout {
  uint32_t CoreShift;
  uint32_t PackageShift;
};

// Bits that hold numbers 0 to Count - 1.
uint32_t BitsFor(uint32_t count) {
  uint32_t bits = 0;
  while (bits < 32 && (uint64_t{1} << bits) < count) ++bits;
  return bits;
}

ProcessorPlace Split(uint32_t apicId, IdLayout layout, bool fromTopologyLeaf) {
  const auto shifted = [apicId](uint32_t shift) { return shift >= 32 ? 0 : apicId >> shift; };
  return {shifted(layout.PackageShift), shifted(layout.CoreShift), apicId, fromTopologyLeaf};
}

bool VendorIs(const CPUIDRegisters& leaf0, const char (&vendor)[13]) {
  return std::memcmp(&leaf0.EBX, vendor, 4) == 0 && std::memcmp(&leaf0.EDX, vendor + 4, 4) == 0 &&
         std::memcmp(&leaf0.ECX, vendor + 8, 4) == 0;
}

// Hygon's processors are AMD's Zen design and number their APIC IDs alike.
bool HasAMDTopology(const CPUIDRegisters& leaf0) {
  return VendorIs(leaf0, "AuthenticAMD") || VendorIs(leaf0, "HygonGenuine");
}

// Leaves 0xB and 0x1F: one sub-leaf per level (thread, core, module, die),
// each with the shift to the next level; the last level's shift leaves the
// package. A leaf whose sub-leaf 0 reports no processors is not implemented.
bool ExtendedTopology(const ProcessorSource& cpu, uint32_t leaf, ProcessorPlace& place) {
  constexpr uint32_t ThreadLevel = 1;
  IdLayout layout{0, 0};
  bool any = false;
  // Real processors have at most six levels; a recorded one may list junk.
  for (uint32_t level = 0; level < 8; ++level) {
    const CPUIDRegisters answer = cpu.Leaf(leaf, level);
    const uint32_t type = (answer.ECX >> 8) & 0xFF;
    if (type == 0 || (answer.EBX & 0xFFFF) == 0) break;
    const uint32_t shift = answer.EAX & 0x1F;
    if (type == ThreadLevel) layout.CoreShift = shift;
    layout.PackageShift = shift;
    any = true;
  }
  if (!any || layout.CoreShift > layout.PackageShift) return false;
  place = Split(cpu.Leaf(leaf, 0).EDX, layout, true);  // the full x2APIC ID
  return true;
}

// AMD's NC field (cores, on family 17h threads, less one) and the width of
// the package's part of the APIC ID (0: as wide as NC needs).
uint32_t AMDPackageShift(const CPUIDRegisters& leaf80000008) {
  const uint32_t width = (leaf80000008.ECX >> 12) & 0xF;
  return width != 0 ? width : BitsFor((leaf80000008.ECX & 0xFF) + 1);
}

}  // namespace

ProcessorPlace PlaceOfProcessor(const ProcessorSource& Cpu) {
  const CPUIDRegisters leaf0 = Cpu.Leaf(0, 0);
  const uint32_t maxLeaf = leaf0.EAX;
  if (maxLeaf < 1) return {0, 0};
  ProcessorPlace place{};
  if (maxLeaf >= 0x1F && ExtendedTopology(Cpu, 0x1F, place)) return place;
  if (maxLeaf >= 0xB && ExtendedTopology(Cpu, 0xB, place)) return place;

  const CPUIDRegisters leaf1 = Cpu.Leaf(1, 0);
  const uint32_t apicId = leaf1.EBX >> 24;
  // Without the HTT flag a package holds one logical processor.
  const uint32_t logicalPerPackage =
      Bit(leaf1.EDX, 28) ? std::max<uint32_t>((leaf1.EBX >> 16) & 0xFF, 1) : 1;
  const uint32_t maxExtendedLeaf = Cpu.Leaf(0x80000000, 0).EAX;
  const auto hasExtendedLeaf = [maxExtendedLeaf](uint32_t leaf) {
    return maxExtendedLeaf >= leaf && maxExtendedLeaf <= 0x8000FFFF;
  };

  if (HasAMDTopology(leaf0)) {
    const uint32_t packageShift = hasExtendedLeaf(0x80000008)
                                      ? AMDPackageShift(Cpu.Leaf(0x80000008, 0))
                                      : BitsFor(logicalPerPackage);
    const bool topologyExtensions =
        hasExtendedLeaf(0x80000001) && Bit(Cpu.Leaf(0x80000001, 0).ECX, 22);
    if (DisplayFamily(leaf1.EAX) >= 0x17 && topologyExtensions && hasExtendedLeaf(0x8000001E)) {
      // The extended APIC ID, and the threads of each core.
      const CPUIDRegisters ids = Cpu.Leaf(0x8000001E, 0);
      const uint32_t threadShift = BitsFor(((ids.EBX >> 8) & 0xFF) + 1);
      return Split(ids.EAX, {threadShift, std::max(packageShift, threadShift)}, true);
    }
    // Before family 17h every core runs one thread.
    return Split(apicId, {0, packageShift}, false);
  }

  // Intel and the others: leaf 4 tells the cores a package can hold, leaf 1
  // the logical processors; without leaf 4 a package is one core. The NC
  // field of 0x80000008 is AMD's: others leave it 0 or (emulators) fill it
  // with the logical processors, which are no cores.
  uint32_t coresPerPackage = 1;
  const CPUIDRegisters firstCache = maxLeaf >= 4 ? Cpu.Leaf(4, 0) : CPUIDRegisters{};
  if ((firstCache.EAX & 0x1F) != 0) coresPerPackage = (firstCache.EAX >> 26) + 1;
  const uint32_t threadsPerCore =
      logicalPerPackage > coresPerPackage ? logicalPerPackage / coresPerPackage : 1;
  const uint32_t coreShift = BitsFor(threadsPerCore);
  return Split(apicId, {coreShift, coreShift + BitsFor(coresPerPackage)}, false);
}
