// SPDX-License-Identifier: MIT
// WriteCPUIDDumpBlock and DumpThisMachine: dumps in the published form, so
// that a machine's dump reads back as the machine.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <system_error>

#include "CPUIDDump.h"
#include "GatedThreadGroup.h"
#include "UsableProcessors.h"

namespace {

// How a leaf's sub-leaves are listed.
enum class SubLeaves {
  None,         // sub-leaf 0 only
  UntilNoCache, // 4, 0x8000001D: until a sub-leaf reports cache type 0
  UntilNoLevel, // 0xB, 0x1F, 0x80000026: until a sub-leaf reports level type 0
  CountInEAX,   // 7, 0x14, ...: sub-leaf 0's EAX is the highest sub-leaf
  NonZero,      // 0xD: the state components that are there
};

SubLeaves SubLeavesOf(uint32_t leaf) {
  switch (leaf) {
    case 0x4:
    case 0x8000001D:
      return SubLeaves::UntilNoCache;
    case 0xB:
    case 0x1F:
    case 0x80000026:
      return SubLeaves::UntilNoLevel;
    case 0x7:
    case 0x14:
    case 0x17:
    case 0x18:
    case 0x1D:
    case 0x20:
      return SubLeaves::CountInEAX;
    case 0xD:
      return SubLeaves::NonZero;
    default:
      return SubLeaves::None;
  }
}

// Bounds for a processor (or hypervisor) that claims absurd leaves.
constexpr uint32_t MaxLeavesPerRange = 0x100;
constexpr uint32_t MaxSubLeaves = 64;

void AppendLine(std::string& text, uint32_t leaf, const CPUIDRegisters& r, bool subLeafMark,
                uint32_t subLeaf) {
  char line[96];
  int length = std::snprintf(line, sizeof line, "CPUID %08X: %08X-%08X-%08X-%08X", leaf, r.EAX,
                             r.EBX, r.ECX, r.EDX);
  if (subLeafMark) length += std::snprintf(line + length, sizeof line - length, " [SL %02X]", subLeaf);
  text.append(line, static_cast<size_t>(length));
  text += '\n';
}

void AppendLeaf(std::string& text, const ProcessorSource& cpu, uint32_t leaf) {
  const SubLeaves kind = SubLeavesOf(leaf);
  const CPUIDRegisters first = cpu.Leaf(leaf, 0);
  AppendLine(text, leaf, first, kind != SubLeaves::None, 0);
  if (kind == SubLeaves::None) return;
  const uint32_t last = kind == SubLeaves::CountInEAX ? std::min(first.EAX, MaxSubLeaves - 1)
                                                      : MaxSubLeaves - 1;
  for (uint32_t subLeaf = 1; subLeaf <= last; ++subLeaf) {
    const CPUIDRegisters r = cpu.Leaf(leaf, subLeaf);
    if (kind == SubLeaves::UntilNoCache && (r.EAX & 0x1F) == 0) return;
    if (kind == SubLeaves::UntilNoLevel && ((r.ECX >> 8) & 0xFF) == 0) return;
    if (kind == SubLeaves::NonZero && (r.EAX | r.EBX | r.ECX | r.EDX) == 0) continue;
    AppendLine(text, leaf, r, true, subLeaf);
  }
}

void AppendRange(std::string& text, const ProcessorSource& cpu, uint32_t base) {
  const uint32_t highest = cpu.Leaf(base, 0).EAX;
  // A range the processor does not have answers with something else.
  if (highest < base || highest - base >= 0x10000) return;
  const uint32_t last = std::min(highest, base + MaxLeavesPerRange - 1);
  for (uint32_t leaf = base; leaf <= last; ++leaf) AppendLeaf(text, cpu, leaf);
}

struct DumpSlot {
  int Processor;
  std::string Text;
  bool Failed;
};

void DumpOnThread(void* argument) {
  DumpSlot& slot = *static_cast<DumpSlot*>(argument);
  try {
    slot.Text = WriteCPUIDDumpBlock(RealProcessorSource());
  } catch (...) {
    slot.Failed = true;  // out of memory: the routine must not throw
  }
}

}  // namespace

std::string WriteCPUIDDumpBlock(const ProcessorSource& Cpu) {
  std::string text;
  AppendRange(text, Cpu, 0);
  AppendRange(text, Cpu, 0x80000000);
  return text;
}

std::string DumpThisMachine() {
  const std::vector<int> processors = UsableProcessors();
  std::vector<DumpSlot> slots;
  for (const int processor : processors) slots.push_back({processor, {}, false});
  {
    // Declared after the slots, as the probe threads: leaving the block
    // joins every thread before the slots go.
    GatedThreadGroup threads;
    for (size_t index = 0; index < slots.size(); ++index) {
      threads.Create(DumpOnThread, &slots[index]);
      threads.SetAffinity(index, slots[index].Processor);
    }
    threads.Start();
    threads.WaitAll(std::chrono::seconds(10));
  }
  std::string dump;
  for (const DumpSlot& slot : slots) {
    if (slot.Failed) throw std::system_error(ENOMEM, std::generic_category(), "CPUID dump");
    dump += "------[ Logical CPU #" + std::to_string(slot.Processor) + " ]------\n" + slot.Text;
  }
  return dump;
}
