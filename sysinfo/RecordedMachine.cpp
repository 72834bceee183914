// SPDX-License-Identifier: MIT
#include "RecordedMachine.h"

#include <algorithm>
#include <set>

#include "ProcessorTopology.h"

namespace {

// Whether each processor repeats an earlier one.
std::vector<bool> Repeats(const std::vector<RecordedProcessor>& processors) {
  std::set<std::string> seen;
  std::vector<bool> repeats;
  repeats.reserve(processors.size());
  // The insert reports false for bytes already in the set, so records A, B, A give false, false,
  // true.
  for (const RecordedProcessor& processor : processors)
    repeats.push_back(!seen.insert(processor.Answers()).second);
  return repeats;
}

}  // namespace

void RecordedProcessor::Record(uint32_t Leaf, uint32_t SubLeaf, const CPUIDRegisters& Registers) {
  // The count grows only when emplace adds a new key, so a duplicate answer leaves SubLeavesOf
  // unchanged.
  if (answers_.emplace(std::make_pair(Leaf, SubLeaf), Registers).second) ++subLeaves_[Leaf];
}

uint32_t RecordedProcessor::SubLeavesOf(uint32_t Leaf) const {
  const auto found = subLeaves_.find(Leaf);
  return found == subLeaves_.end() ? 0 : found->second;
}

std::string RecordedProcessor::Answers() const {
  std::string bytes;
  // The map iterates in key order, so two records compare equal whatever order their leaves were
  // recorded in.
  for (const auto& [leaf, registers] : answers_) {
    bytes.append(reinterpret_cast<const char*>(&leaf), sizeof leaf);
    bytes.append(reinterpret_cast<const char*>(&registers), sizeof registers);
  }
  return bytes;
}

CPUIDRegisters RecordedProcessor::Leaf(uint32_t Leaf, uint32_t SubLeaf) const {
  const auto found = answers_.find({Leaf, SubLeaf});
  return found == answers_.end() ? CPUIDRegisters{} : found->second;
}

std::vector<ProcessorPlace> RecordedProcessor::PlaceEveryProcessor() const {
  return {PlaceOfProcessor(*this)};
}

CPUIDRegisters RecordedMachine::Leaf(uint32_t Leaf, uint32_t SubLeaf) const {
  return Processors.empty() ? CPUIDRegisters{} : Processors.front().Leaf(Leaf, SubLeaf);
}

size_t RecordedMachine::RepeatedProcessors() const {
  if (ProcessorIdsAbsent()) return 0;
  const std::vector<bool> repeats = Repeats(Processors);
  return static_cast<size_t>(std::count(repeats.begin(), repeats.end(), true));
}

bool RecordedMachine::ProcessorIdsAbsent() const {
  if (Processors.size() < 2) return false;
  return std::none_of(Processors.begin(), Processors.end(), [](const RecordedProcessor& processor) {
    const ProcessorPlace place = PlaceOfProcessor(processor);
    return place.FromTopologyLeaf || place.ApicId != 0;
  });
}

std::vector<ProcessorPlace> RecordedMachine::PlaceEveryProcessor() const {
  std::vector<ProcessorPlace> places;
  places.reserve(Processors.size());
  if (ProcessorIdsAbsent()) {
    for (uint32_t index = 0; index < Processors.size(); ++index) places.push_back({index, index});
    return places;
  }
  const std::vector<bool> repeats = Repeats(Processors);
  for (size_t index = 0; index < Processors.size(); ++index)
    if (!repeats[index]) places.push_back(PlaceOfProcessor(Processors[index]));
  return places;
}
