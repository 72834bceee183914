// SPDX-License-Identifier: MIT
#include "RunContext.h"

#include "RoundOrder.h"
#include "RunProcessor.h"

RunContext::RunContext(std::optional<int> Processor, std::optional<uint64_t> Seed)
    : Processor(HoldRunProcessor(Processor)), Seed(Seed ? *Seed : FreshSeed()) {}
