// SPDX-License-Identifier: MIT
#pragma once

// A processor made of a CPUID leaf dump, standing in for machines this one is
// not, and scoped installers for it and for a fake list of usable processors.

#include <chrono>
#include <cstring>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include "ProcessorSource.h"
#include "ProcessorTopology.h"
#include "RecordedMachine.h"
#include "UsableProcessors.h"

struct RecordedLeaf {
  uint32_t Leaf;
  CPUIDRegisters Registers;
};

// Leaf 0: the highest standard leaf and the 12-character vendor string.
inline RecordedLeaf VendorLeaf(uint32_t maxLeaf, const char (&vendor)[13]) {
  CPUIDRegisters registers{maxLeaf, 0, 0, 0};
  std::memcpy(&registers.EBX, vendor, 4);
  std::memcpy(&registers.EDX, vendor + 4, 4);
  std::memcpy(&registers.ECX, vendor + 8, 4);
  return {0, registers};
}

// Leaves 0x80000002 to 0x80000004: a brand string of up to 48 bytes.
inline std::vector<RecordedLeaf> BrandLeaves(const std::string& brand) {
  char bytes[48] = {};
  std::memcpy(bytes, brand.data(), brand.size() < 48 ? brand.size() : 48);
  std::vector<RecordedLeaf> leaves;
  for (uint32_t part = 0; part < 3; ++part) {
    CPUIDRegisters registers{};
    std::memcpy(&registers, bytes + 16 * part, 16);
    leaves.push_back({0x80000002 + part, registers});
  }
  return leaves;
}

class FakeProcessor final : public ProcessorSource {
 public:
  FakeProcessor() = default;
  FakeProcessor(std::initializer_list<RecordedLeaf> leaves) : Leaves(leaves) {}

  std::vector<RecordedLeaf> Leaves;  // leaves not listed answer with zeros
  bool IDFlag = true;
  bool X87 = true;
  bool OSSupportsSSE = true;
  uint32_t FaultingLeaf = 0xFFFFFFFF;  // this leaf raises the invalid-instruction fault
  std::chrono::milliseconds Leaf1Delay{0};
  void (*Leaf1Hook)() = nullptr;  // runs before every leaf-1 answer

  FakeProcessor& Add(const std::vector<RecordedLeaf>& more) {
    Leaves.insert(Leaves.end(), more.begin(), more.end());
    return *this;
  }

  bool HasIDFlag() const override { return IDFlag; }
  bool HasX87() const override { return X87; }
  CPUIDRegisters Leaf(uint32_t leaf, uint32_t) const override {
    if (leaf == FaultingLeaf) __asm__ volatile("ud2");
    if (leaf == 1 && Leaf1Hook != nullptr) Leaf1Hook();
    if (leaf == 1 && Leaf1Delay.count() > 0) std::this_thread::sleep_for(Leaf1Delay);
    for (const RecordedLeaf& recorded : Leaves)
      if (recorded.Leaf == leaf) return recorded.Registers;
    return {};
  }
  // One logical processor for each usable one (InstalledProcessorCount),
  // all answering with these leaves, read by real probe threads.
  std::vector<ProcessorPlace> PlaceEveryProcessor() const override {
    return ProbeProcessors(*this, UsableProcessors());
  }
  // An operating system that has not enabled SSE answers the instruction
  // with the invalid-instruction fault; ud2 raises the same one.
  void RunSSEInstruction() const override {
    if (OSSupportsSSE)
      ExecuteSSEInstruction();
    else
      __asm__ volatile("ud2");
  }
};

// A machine of one logical processor per APIC ID, each answering with the
// leaves of Pattern and its own initial APIC ID in leaf 1.
inline RecordedMachine MachineOf(const FakeProcessor& Pattern, const std::vector<uint32_t>& ApicIds) {
  RecordedMachine machine;
  for (const uint32_t apicId : ApicIds) {
    RecordedProcessor& processor = machine.Processors.emplace_back();
    for (RecordedLeaf leaf : Pattern.Leaves) {
      if (leaf.Leaf == 1) leaf.Registers.EBX = (leaf.Registers.EBX & 0x00FFFFFF) | apicId << 24;
      processor.Record(leaf.Leaf, 0, leaf.Registers);
    }
  }
  return machine;
}

class InstalledProcessor {
 public:
  explicit InstalledProcessor(const ProcessorSource& source) : previous_(SetProcessorSource(&source)) {}
  ~InstalledProcessor() { SetProcessorSource(previous_); }
  InstalledProcessor(const InstalledProcessor&) = delete;
  InstalledProcessor& operator=(const InstalledProcessor&) = delete;

 private:
  const ProcessorSource* previous_;
};

// A machine with Count usable processors. They all map to the first
// processor this process may really use, so the probe threads can be placed
// on any test machine.
class InstalledProcessorCount {
 public:
  explicit InstalledProcessorCount(size_t count) {
    List() = std::vector<int>(count, QueryAffinityProcessors().front());
    previous_ = SetUsableProcessorsSource([] { return List(); });
  }
  ~InstalledProcessorCount() { SetUsableProcessorsSource(previous_); }
  InstalledProcessorCount(const InstalledProcessorCount&) = delete;
  InstalledProcessorCount& operator=(const InstalledProcessorCount&) = delete;

 private:
  static std::vector<int>& List() {
    static std::vector<int> list;
    return list;
  }
  UsableProcessorsSource previous_;
};
