// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "RunConditions.h"

// What a measuring run (tessarine-rank, tessarine-profile) stands on: the
// processors it takes turns on, the seed of its orders, and the machine's
// conditions around the measurement.
struct RunContext {
  std::vector<int> Processors;
  int Processor = 0;  // the first, where the run starts
  uint64_t Seed = 0;
  RunConditions Conditions;

  // Holds the calling thread on the first of Processors (the one it runs on
  // when none is given) and takes Seed, or a fresh one. Throws UsageError
  // for a processor this process may not use.
  RunContext(const std::vector<int>& Processors, std::optional<uint64_t> Seed);

  // Step n's processor, the next of the list in turn (a step: a pass of a
  // ranking's round, a visit of a profile's point). A processor (its
  // host's core, the neighbour there) can hold a state for minutes that
  // makes some code slower and some not; taking turns makes it one of the
  // step-to-step differences the figures' intervals hold.
  void HoldForStep(int Step);

  // The conditions right before and right after the measurement, so that
  // loading and checking the routines lies outside them.
  void Begin() { Conditions = ConditionsBefore(Processors); }
  void End() { Conditions.After = TakeSnapshot(Processors); }
};
