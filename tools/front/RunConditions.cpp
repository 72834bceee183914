// SPDX-License-Identifier: MIT
#include "RunConditions.h"

#include <exception>

#include "FixedLayout.h"
#include "SystemInfoUnit.h"

// Records the machine's load and processor times around a run and works out from them what share
// the hypervisor took. ConditionsBefore fills the fixed facts and the first snapshot, the caller
// stores a second one in After, and the two Stolen methods subtract them. A reading that fails
// leaves its field unknown or empty and does not end the run.
ConditionsSnapshot TakeSnapshot(const std::vector<int>& Processors) {
  ConditionsSnapshot snapshot;
  try {
    snapshot.Load = LoadAverages();
  } catch (const std::exception&) {
    snapshot.Load = {-1, -1, -1};  // shown as unknown
  }
  try {
    // The processors together; none where one of them shows no steal column.
    std::optional<ProcessorTimes> together = ProcessorTimes{};
    for (int processor : Processors) {
      const std::optional<ProcessorTimes> times = ReadProcessorTimes(processor);
      // A sum without this processor would understate the steal, so one missing reading drops the
      // whole figure.
      if (!times) {
        together.reset();
        break;
      }
      together->Stolen += times->Stolen;
      together->Total += times->Total;
    }
    // With no processors the sum would be a zero that nobody measured, so the field stays empty.
    if (!Processors.empty()) snapshot.Processor = together;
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
  // The total must have grown: two snapshots within one clock tick would divide by zero.
  if (!Before.Processor || !After.Processor || After.Processor->Total <= Before.Processor->Total) return std::nullopt;
  // Stolen going from 40 to 50 while Total goes from 1000 to 1200 gives 100 * 10 / 200 = 5
  // percent.
  return 100.0 * static_cast<double>(After.Processor->Stolen - Before.Processor->Stolen) /
         static_cast<double>(After.Processor->Total - Before.Processor->Total);
}

RunConditions ConditionsBefore(const std::vector<int>& Processors) {
  RunConditions conditions;
  conditions.Processors = Processors;
  conditions.Processor = Processors.empty() ? 0 : Processors.front();
  conditions.FixedLayout = AddressLayoutFixed();
  try {
    conditions.Description = GetCPUDescription();
  } catch (const std::exception& error) {
    conditions.Description = std::string("error: ") + error.what();
  }
  conditions.FrequencyPolicy = FrequencyPolicy(conditions.Processor);
  conditions.SecondsPerTick = SecondsPerClockTick();
  // Taken last, so that the time spent on the readings above falls outside the measured span.
  conditions.Before = TakeSnapshot(Processors);
  return conditions;
}

std::string ProcessorsText(const std::vector<int>& Processors) {
  if (Processors.size() == 1) return "processor " + std::to_string(Processors.front());
  std::string text = "processors ";
  for (size_t n = 0; n < Processors.size(); ++n) {
    // For 3, 9 and 12, the second gets ", " before it and the last " and ".
    if (n > 0) text += n + 1 == Processors.size() ? " and " : ", ";
    text += std::to_string(Processors[n]);
  }
  return text;
}

std::string ProcessorsInTurnText(const std::vector<int>& Processors) {
  return ProcessorsText(Processors) + (Processors.size() > 1 ? " in turn" : "");
}
