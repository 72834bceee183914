// SPDX-License-Identifier: MIT
#include "CpuSet.h"

#include <cerrno>
#include <system_error>

// Allocates a processor set and clears it, as CPU_ALLOC does not promise zeroed bits.
CpuSet AllocateCpuSet(int Count) {
  CpuSet set(CPU_ALLOC(Count));
  if (set == nullptr) throw std::system_error(ENOMEM, std::system_category(), "CPU_ALLOC");
  CPU_ZERO_S(CPU_ALLOC_SIZE(Count), set.get());
  return set;
}
