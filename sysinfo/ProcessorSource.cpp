#include "ProcessorSource.h"

#include "OnlineProcessors.h"
#include "ProcessorTopology.h"

namespace {

class RealProcessor final : public ProcessorSource {
 public:
  bool HasIDFlag() const override { return IDFlagToggles() != 0; }
  bool HasX87() const override { return X87Present() != 0; }
  CPUIDRegisters Leaf(uint32_t Leaf, uint32_t SubLeaf) const override {
    CPUIDRegisters registers{};
    ExecuteCPUIDInstruction(Leaf, SubLeaf, &registers);
    return registers;
  }
  void RunSSEInstruction() const override { ExecuteSSEInstruction(); }
  // Every online processor, also those this process is not allowed to use.
  std::vector<ProcessorPlace> PlaceEveryProcessor() const override {
    return ProbeProcessors(*this, OnlineProcessors());
  }
};

const RealProcessor TheRealProcessor;
const ProcessorSource* Current = &TheRealProcessor;

}  // namespace

const ProcessorSource& CurrentProcessorSource() { return *Current; }

const ProcessorSource* SetProcessorSource(const ProcessorSource* Source) {
  const ProcessorSource* previous = Current;
  Current = Source != nullptr ? Source : &TheRealProcessor;
  return previous;
}
