// SPDX-License-Identifier: MIT
#include "RunContext.h"

#include <system_error>

#include "MachineConditions.h"
#include "RoundOrder.h"
#include "RunProcessor.h"

RunContext::RunContext(const std::vector<int>& Processors, std::optional<uint64_t> Seed)
    : Processors(HoldRunProcessors(Processors)), Processor(this->Processors.front()),
      Seed(Seed ? *Seed : FreshSeed()) {}

void RunContext::HoldForRound(int Round) {
  if (Processors.size() < 2) return;
  HoldCallingThreadOn(Processors[static_cast<size_t>(Round) % Processors.size()]);
}
