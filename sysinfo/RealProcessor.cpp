// SPDX-License-Identifier: MIT
// The processor this program runs on, as a ProcessorSource. Kept apart from
// the source switch (ProcessorSource.cpp) because placing its processors
// takes the probe threads of the topology, which build on ProcessorSource.
#include <cerrno>
#include <system_error>

#include "KernelTopology.h"
#include "OnlineProcessors.h"
#include "ProcessorSource.h"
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
  // Where a processor lies outside what the process may ever be placed on
  // (a container's processor set), the kernel's topology tells the places.
  std::vector<ProcessorPlace> PlaceEveryProcessor() const override {
    const std::vector<int> processors = OnlineProcessors();
    try {
      return ProbeProcessors(*this, processors);
    } catch (const std::system_error& error) {
      if (error.code().value() != EINVAL) throw;
    }
    std::vector<ProcessorPlace> places;
    for (const KernelPlace& place : KernelTopology(processors))
      places.push_back({static_cast<uint32_t>(place.Package),
                        static_cast<uint32_t>(place.CoreFirstProcessor)});
    return places;
  }
};

}  // namespace

const ProcessorSource& RealProcessorSource() {
  static const RealProcessor TheRealProcessor;
  return TheRealProcessor;
}
