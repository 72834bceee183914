// SPDX-License-Identifier: MIT
#include "RunConditions.h"

#include <exception>

#include "FixedLayout.h"
#include "SystemInfoUnit.h"

ConditionsSnapshot TakeSnapshot(int Processor) {
  ConditionsSnapshot snapshot;
  try {
    snapshot.Load = LoadAverages();
  } catch (const std::exception&) {
    snapshot.Load = {-1, -1, -1};  // shown as unknown
  }
  try {
    snapshot.Processor = ReadProcessorTimes(Processor);
    snapshot.All = ReadProcessorTimes(-1);
  } catch (const std::exception&) {
    // No /proc: the run goes on without a steal figure.
  }
  return snapshot;
}

std::optional<double> RunConditions::StolenSeconds() const {
  if (!Before.Processor || !After.Processor) return std::nullopt;
  return static_cast<double>(After.Processor->Stolen - Before.Processor->Stolen) * SecondsPerTick;
}

std::optional<double> RunConditions::StolenPercent() const {
  if (!Before.Processor || !After.Processor || After.Processor->Total <= Before.Processor->Total) return std::nullopt;
  return 100.0 * static_cast<double>(After.Processor->Stolen - Before.Processor->Stolen) /
         static_cast<double>(After.Processor->Total - Before.Processor->Total);
}

RunConditions ConditionsBefore(int Processor) {
  RunConditions conditions;
  conditions.Processor = Processor;
  conditions.FixedLayout = AddressLayoutFixed();
  try {
    conditions.Description = GetCPUDescription();
  } catch (const std::exception& error) {
    conditions.Description = std::string("error: ") + error.what();
  }
  conditions.FrequencyPolicy = FrequencyPolicy(Processor);
  conditions.SecondsPerTick = SecondsPerClockTick();
  conditions.Before = TakeSnapshot(Processor);
  return conditions;
}
