// SPDX-License-Identifier: MIT
#include "UsableProcessors.h"

#include <sched.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "CpuSet.h"

namespace {

UsableProcessorsSource CurrentSource = QueryAffinityProcessors;

}  // namespace

std::vector<int> QueryAffinityProcessors() {
  // Sized from the configured processors and grown while the kernel finds the
  // set too small, so machines beyond the fixed 1024-bit cpu_set_t count too.
  long configured = sysconf(_SC_NPROCESSORS_CONF);
  int capacity = configured > 0 ? static_cast<int>(configured) : 1;
  for (;;) {
    const CpuSet set = AllocateCpuSet(capacity);
    const size_t size = CPU_ALLOC_SIZE(capacity);
    if (sched_getaffinity(0, size, set.get()) == 0) {
      std::vector<int> processors;
      for (int cpu = 0; cpu < static_cast<int>(size * 8); ++cpu)
        if (CPU_ISSET_S(cpu, size, set.get())) processors.push_back(cpu);
      return processors;
    }
    const int error = errno;
    if (error != EINVAL || capacity >= (1 << 20))
      throw std::system_error(error, std::system_category(), "sched_getaffinity");
    capacity *= 2;
  }
}

std::vector<int> UsableProcessors() { return CurrentSource(); }

UsableProcessorsSource SetUsableProcessorsSource(UsableProcessorsSource Source) {
  const UsableProcessorsSource previous = CurrentSource;
  CurrentSource = Source != nullptr ? Source : QueryAffinityProcessors;
  return previous;
}
