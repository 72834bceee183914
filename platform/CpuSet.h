// SPDX-License-Identifier: MIT
#pragma once

#include <sched.h>

#include <memory>

// A processor set sized for Count processors (CPU_ALLOC), freed with it.
struct FreeCpuSet {
  void operator()(cpu_set_t* Set) const { CPU_FREE(Set); }
};
using CpuSet = std::unique_ptr<cpu_set_t, FreeCpuSet>;

// An empty set for processors 0 to Count - 1. Throws std::system_error
// (ENOMEM) when it cannot be allocated.
CpuSet AllocateCpuSet(int Count);
