#include "RecordedMachine.h"

#include "ProcessorTopology.h"

void RecordedProcessor::Record(uint32_t Leaf, uint32_t SubLeaf, const CPUIDRegisters& Registers) {
  if (answers_.emplace(std::make_pair(Leaf, SubLeaf), Registers).second) ++subLeaves_[Leaf];
}

uint32_t RecordedProcessor::SubLeavesOf(uint32_t Leaf) const {
  const auto found = subLeaves_.find(Leaf);
  return found == subLeaves_.end() ? 0 : found->second;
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

std::vector<ProcessorPlace> RecordedMachine::PlaceEveryProcessor() const {
  std::vector<ProcessorPlace> places;
  places.reserve(Processors.size());
  for (const RecordedProcessor& processor : Processors) places.push_back(PlaceOfProcessor(processor));
  return places;
}
