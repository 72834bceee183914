// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>

#include "RunConditions.h"

// What a measuring run (tessarine-rank, tessarine-profile) stands on: the
// processor it holds, the seed of its orders, and the machine's conditions
// around the measurement.
struct RunContext {
  int Processor = 0;
  uint64_t Seed = 0;
  RunConditions Conditions;

  // Holds the calling thread on Processor (the one it runs on when none is
  // given) and takes Seed, or a fresh one. Throws UsageError for a
  // processor this process may not use.
  RunContext(std::optional<int> Processor, std::optional<uint64_t> Seed);

  // The conditions right before and right after the measurement, so that
  // loading and checking the routines lies outside them.
  void Begin() { Conditions = ConditionsBefore(Processor); }
  void End() { Conditions.After = TakeSnapshot(Processor); }
};
