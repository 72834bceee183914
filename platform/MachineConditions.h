// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What the machine was doing around a measurement: load, frequency policy,
// time the host took from this guest, and the processor a thread runs on.
// Every failed system call throws std::system_error with the system's reason.

// The 1, 5 and 15 minute load averages.
std::array<double, 3> LoadAverages();

// The cpufreq policy of Processor as /sys shows it: "schedutil (acpi-cpufreq)",
// the governor and the driver; none where the kernel shows no cpufreq (many
// virtual machines).
std::optional<std::string> FrequencyPolicy(int Processor);

// The times of one processor (or of all, Processor -1) from /proc/stat, in
// the kernel's clock ticks.
struct ProcessorTimes {
  uint64_t Stolen = 0;  // the "steal" column: time the hypervisor ran others
  uint64_t Total = 0;   // every column together
};
// From the text of /proc/stat; none when the line is missing or has no steal
// column (kernels before 2.6.11).
std::optional<ProcessorTimes> ParseProcessorTimes(std::string_view ProcStat, int Processor);
// The same from the running kernel.
std::optional<ProcessorTimes> ReadProcessorTimes(int Processor);
// Seconds per clock tick of /proc/stat.
double SecondsPerClockTick();

// The processor the calling thread runs on now.
int CurrentProcessor();

// Keeps the calling thread on Processor from now on. Throws
// std::system_error (EINVAL) for a processor this process may not use.
void HoldCallingThreadOn(int Processor);
