// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "MachineConditions.h"

// What the machine was doing at one moment of a run.
struct ConditionsSnapshot {
  std::array<double, 3> Load{};  // 1, 5 and 15 minutes
  std::optional<ProcessorTimes> Processor;  // of the processors the run takes turns on, together
  std::optional<ProcessorTimes> All;        // of the whole machine
};

ConditionsSnapshot TakeSnapshot(const std::vector<int>& Processors);

// The conditions of a measuring run (tessarine-rank, tessarine-profile):
// where it ran, and the machine before and after.
struct RunConditions {
  std::vector<int> Processors;  // in the order the rounds take them
  int Processor = 0;            // the first
  std::string Description;  // the system description's processor text
  std::optional<std::string> FrequencyPolicy;
  ConditionsSnapshot Before;
  ConditionsSnapshot After;
  double SecondsPerTick = 0.01;
  // Address randomisation was off for the run (FixedLayout.h).
  bool FixedLayout = false;

  // The time the hypervisor gave to others on the run's processors during
  // the run, in seconds and as a share of their time; none where /proc/stat
  // shows no steal column.
  std::optional<double> StolenSeconds() const;
  std::optional<double> StolenPercent() const;
};

// The processor's description, the first's policy and the snapshot before
// the run.
RunConditions ConditionsBefore(const std::vector<int>& Processors);

// "processor 3", "processors 3, 9 and 12".
std::string ProcessorsText(const std::vector<int>& Processors);
// The same, with " in turn" where there are several.
std::string ProcessorsInTurnText(const std::vector<int>& Processors);
