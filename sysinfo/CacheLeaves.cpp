// SPDX-License-Identifier: MIT
// DeterministicCaches: leaf 4 and 0x8000001D (one sub-leaf per cache, the
// same layout), or AMD's older 0x80000005 (L1) and 0x80000006 (L2, L3).
#include "CacheLeaves.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "RegisterBits.h"

namespace {

bool VendorIs(const CPUIDRegisters& leaf0, const char (&vendor)[13]) {
  return std::memcmp(&leaf0.EBX, vendor, 4) == 0 && std::memcmp(&leaf0.EDX, vendor + 4, 4) == 0 &&
         std::memcmp(&leaf0.ECX, vendor + 8, 4) == 0;
}

uint32_t BitsFor(uint32_t count) {
  uint32_t bits = 0;
  while (bits < 32 && (uint64_t{1} << bits) < count) ++bits;
  return bits;
}

// Caches of one kind in the machine: as the kernel numbers them, the APIC
// IDs with the sharing processors' bits cut off. Where the places carry no
// IDs (the kernel's topology stood in for the probes), as many as the
// logical processors fill.
uint32_t InstancesOf(uint32_t sharedBy, const std::vector<ProcessorPlace>& places) {
  const bool identified = std::any_of(places.begin(), places.end(), [](const ProcessorPlace& place) {
    return place.ApicId != 0 || place.FromTopologyLeaf;
  });
  if (!identified || places.size() < 2) {
    const uint32_t logical = std::max<uint32_t>(static_cast<uint32_t>(places.size()), 1);
    return (logical + sharedBy - 1) / std::max<uint32_t>(sharedBy, 1);
  }
  const uint32_t shift = BitsFor(sharedBy);
  std::set<uint32_t> caches;
  for (const ProcessorPlace& place : places) caches.insert(shift >= 32 ? 0 : place.ApicId >> shift);
  return static_cast<uint32_t>(caches.size());
}

// Leaf 4 or 0x8000001D: a sub-leaf per cache until one of type 0. Real
// processors list at most eight; a recorded one may list junk.
std::vector<MachineCache> EnumeratedCaches(const ProcessorSource& cpu, uint32_t leaf, const char* name,
                                           const std::vector<ProcessorPlace>& places) {
  static const char* const Types[] = {"", "data", "instruction", "unified"};
  std::vector<MachineCache> caches;
  for (uint32_t index = 0; index < 16; ++index) {
    const CPUIDRegisters answer = cpu.Leaf(leaf, index);
    const uint32_t type = answer.EAX & 0x1F;
    if (type == 0 || type > 3) break;
    MachineCache cache;
    cache.Level = (answer.EAX >> 5) & 0x7;
    cache.Type = Types[type];
    const uint64_t ways = (answer.EBX >> 22) + 1;
    const uint64_t partitions = ((answer.EBX >> 12) & 0x3FF) + 1;
    const uint64_t line = (answer.EBX & 0xFFF) + 1;
    const uint64_t sets = uint64_t{answer.ECX} + 1;
    cache.SizeKB = static_cast<uint32_t>(ways * partitions * line * sets / 1024);
    cache.Ways = Bit(answer.EAX, 9) ? 0 : static_cast<uint32_t>(ways);
    cache.LineBytes = static_cast<uint32_t>(line);
    cache.SharedBy = ((answer.EAX >> 14) & 0xFFF) + 1;
    cache.Instances = InstancesOf(cache.SharedBy, places);
    cache.Leaf = name;
    caches.push_back(cache);
  }
  return caches;
}

// The ways of 0x80000006's four-bit associativity code (0: the cache is off).
uint32_t WaysOfCode(uint32_t code) {
  static const uint32_t Ways[16] = {0, 1, 2, 3, 4, 6, 8, 0, 16, 0, 32, 48, 64, 96, 128, 0};
  return Ways[code & 0xF];
}

// 0x80000005 and 0x80000006: L1 and L2 per core, L3 per package.
std::vector<MachineCache> AMDLegacyCaches(const ProcessorSource& cpu, uint32_t maxExtendedLeaf,
                                          const std::vector<ProcessorPlace>& places) {
  const ProcessorCounts counts = CountProcessors(places);
  const uint32_t logical = std::max<uint32_t>(counts.LogicalProcessors, 1);
  const auto add = [&](std::vector<MachineCache>& caches, MachineCache cache, uint32_t instances) {
    if (cache.SizeKB == 0) return;
    cache.Instances = std::max<uint32_t>(instances, 1);
    cache.SharedBy = std::max<uint32_t>(logical / cache.Instances, 1);
    caches.push_back(cache);
  };
  std::vector<MachineCache> caches;
  if (maxExtendedLeaf >= 0x80000005) {
    const CPUIDRegisters l1 = cpu.Leaf(0x80000005, 0);
    const auto l1Ways = [](uint32_t code) { return code == 0xFF ? 0 : code; };
    add(caches, {1, "data", l1.ECX >> 24, l1Ways((l1.ECX >> 16) & 0xFF), l1.ECX & 0xFF, 0, 0, "0x80000005"},
        counts.Cores);
    add(caches,
        {1, "instruction", l1.EDX >> 24, l1Ways((l1.EDX >> 16) & 0xFF), l1.EDX & 0xFF, 0, 0, "0x80000005"},
        counts.Cores);
  }
  if (maxExtendedLeaf >= 0x80000006) {
    const CPUIDRegisters l2 = cpu.Leaf(0x80000006, 0);
    if (((l2.ECX >> 12) & 0xF) != 0)
      add(caches, {2, "unified", l2.ECX >> 16, WaysOfCode(l2.ECX >> 12), l2.ECX & 0xFF, 0, 0, "0x80000006"},
          counts.Cores);
    if (((l2.EDX >> 12) & 0xF) != 0)
      add(caches,
          {3, "unified", (l2.EDX >> 18) * 512, WaysOfCode(l2.EDX >> 12), l2.EDX & 0xFF, 0, 0, "0x80000006"},
          counts.Packages);
  }
  return caches;
}

}  // namespace

std::vector<MachineCache> DeterministicCaches(const ProcessorSource& Cpu,
                                              const std::vector<ProcessorPlace>& Places) {
  const CPUIDRegisters leaf0 = Cpu.Leaf(0, 0);
  const uint32_t maxExtendedLeaf = Cpu.Leaf(0x80000000, 0).EAX;
  const bool extended = maxExtendedLeaf >= 0x80000000 && maxExtendedLeaf <= 0x8000FFFF;
  if (VendorIs(leaf0, "AuthenticAMD") || VendorIs(leaf0, "HygonGenuine")) {
    const bool topologyExtensions =
        extended && maxExtendedLeaf >= 0x80000001 && Bit(Cpu.Leaf(0x80000001, 0).ECX, 22);
    std::vector<MachineCache> legacy =
        extended ? AMDLegacyCaches(Cpu, maxExtendedLeaf, Places) : std::vector<MachineCache>{};
    if (topologyExtensions && maxExtendedLeaf >= 0x8000001D) {
      // A dump may hold only the leaf's first sub-leaf (older saves of
      // libcpuid's do): then the older leaves tell more.
      std::vector<MachineCache> caches = EnumeratedCaches(Cpu, 0x8000001D, "0x8000001D", Places);
      if (caches.size() >= legacy.size()) return caches;
    }
    return legacy;
  }
  if (leaf0.EAX >= 4) return EnumeratedCaches(Cpu, 4, "0x4", Places);
  return {};
}
