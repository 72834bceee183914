// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

// The size of the cache farthest from the processor, and where the figure
// came from, for the cold blocks to outgrow.
struct LastLevelCache {
  int64_t Bytes = 0;
  int Level = 0;       // 0 when not known
  std::string Source;  // "/sys", "CPUID" or "assumed"
};

// Reads the kernel's cache description of processor Cpu (the highest level
// in CacheFolder/cpuN/cache/index*/); without it the sizes CPUID gave
// (Processor, after DetectCPU), and without those an assumed 64 MiB.
LastLevelCache FindLastLevelCache(int Cpu, const std::string& CpuFolder = "/sys/devices/system/cpu");
