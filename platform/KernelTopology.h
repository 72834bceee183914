// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

// Where the kernel says a logical processor sits: its package and the first
// processor of its core (the same for all threads of a core).
struct KernelPlace {
  int Package;
  int CoreFirstProcessor;
};

// The kernel's places of Processors (kernel numbers), from
// /sys/devices/system/cpu/cpuN/topology. Throws std::system_error when a
// processor's topology cannot be read.
std::vector<KernelPlace> KernelTopology(const std::vector<int>& Processors);
