// SPDX-License-Identifier: MIT
#pragma once

// A machine known only from its recorded CPUID answers: one set of answers
// per logical processor, as a CPUID dump lists them.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ProcessorSource.h"

// The answers of one logical processor; leaves it did not record answer
// with zeros.
class RecordedProcessor final : public ProcessorSource {
 public:
  // Keeps the first answer recorded for a leaf and sub-leaf.
  void Record(uint32_t Leaf, uint32_t SubLeaf, const CPUIDRegisters& Registers);
  // Answers recorded for Leaf so far (the next sub-leaf when none is named).
  uint32_t SubLeavesOf(uint32_t Leaf) const;
  bool Empty() const { return answers_.empty(); }
  // Every answer as bytes: equal for two records of one processor.
  std::string Answers() const;

  bool HasIDFlag() const override { return true; }
  bool HasX87() const override { return true; }
  CPUIDRegisters Leaf(uint32_t Leaf, uint32_t SubLeaf) const override;
  // A dump says nothing about the operating system; it is taken to support SSE.
  void RunSSEInstruction() const override {}
  std::vector<ProcessorPlace> PlaceEveryProcessor() const override;

 private:
  std::map<std::pair<uint32_t, uint32_t>, CPUIDRegisters> answers_;
  std::map<uint32_t, uint32_t> subLeaves_;
};

// Answers as its first logical processor; every processor counts once: a
// processor recorded twice (the same answers to every leaf, so the same
// processor ID) is a repeat of the capture, not another processor. Where no
// block has a processor ID (no topology leaf, a leaf-1 APIC ID of 0, as on
// processors older than the field: two Pentium III boards read alike), every
// block counts as a processor of its own package.
class RecordedMachine final : public ProcessorSource {
 public:
  std::vector<RecordedProcessor> Processors;  // never empty when installed

  // The processors that repeat an earlier one exactly (none where IDs are absent).
  size_t RepeatedProcessors() const;
  // Several blocks and none with a processor ID: counted one per block.
  bool ProcessorIdsAbsent() const;

  bool HasIDFlag() const override { return true; }
  bool HasX87() const override { return true; }
  CPUIDRegisters Leaf(uint32_t Leaf, uint32_t SubLeaf) const override;
  void RunSSEInstruction() const override {}
  std::vector<ProcessorPlace> PlaceEveryProcessor() const override;
};
