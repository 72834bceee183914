// SPDX-License-Identifier: MIT
#include "RunContext.h"

#include "MachineConditions.h"
#include "RoundOrder.h"
#include "RunProcessor.h"

// Sets a run's processors and seed; this->Processors is the held list, never the parameter, which
// may be empty.
RunContext::RunContext(const std::vector<int>& Processors, std::optional<uint64_t> Seed)
    : Processors(HoldRunProcessors(Processors)), Processor(this->Processors.front()),
      Seed(Seed ? *Seed : FreshSeed()) {}

// With processors 3 and 9, step 4 runs on 3.
void RunContext::HoldForStep(int Step) {
  if (Processors.size() < 2) return;
  HoldCallingThreadOn(Processors[static_cast<size_t>(Step) % Processors.size()]);
}
