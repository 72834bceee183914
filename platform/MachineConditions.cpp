// SPDX-License-Identifier: MIT
#include "MachineConditions.h"

#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <system_error>
#include <vector>

#include "CpuSet.h"
#include "WholeFiles.h"

namespace {

// The first line of a small /sys file without its line end; none when the
// file is not there or cannot be read (sysfs refuses some to non-root users).
std::optional<std::string> FirstLineOf(const std::string& Path) {
  try {
    const std::optional<std::string> text = ReadWholeFile(Path);
    if (!text || text->empty()) return std::nullopt;
    return text->substr(0, text->find('\n'));
  } catch (const std::system_error&) {
    return std::nullopt;
  }
}

}  // namespace

std::array<double, 3> LoadAverages() {
  std::array<double, 3> loads{};
  if (getloadavg(loads.data(), 3) != 3) throw std::system_error(errno, std::system_category(), "getloadavg");
  return loads;
}

std::optional<std::string> FrequencyPolicy(int Processor) {
  const std::string folder = "/sys/devices/system/cpu/cpu" + std::to_string(Processor) + "/cpufreq/";
  const std::optional<std::string> governor = FirstLineOf(folder + "scaling_governor");
  if (!governor) return std::nullopt;
  const std::optional<std::string> driver = FirstLineOf(folder + "scaling_driver");
  return driver ? *governor + " (" + *driver + ")" : *governor;
}

std::optional<ProcessorTimes> ParseProcessorTimes(std::string_view ProcStat, int Processor) {
  const std::string label = Processor < 0 ? "cpu" : "cpu" + std::to_string(Processor);
  std::istringstream lines{std::string(ProcStat)};
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string name;
    fields >> name;
    if (name != label) continue;
    // user nice system idle iowait irq softirq steal guest guest_nice; guest
    // time is already inside user, so it is not added twice.
    std::vector<uint64_t> columns;
    uint64_t value = 0;
    while (fields >> value) columns.push_back(value);
    if (columns.size() < 8) return std::nullopt;
    ProcessorTimes times;
    times.Stolen = columns[7];
    for (size_t n = 0; n < 8; ++n) times.Total += columns[n];
    return times;
  }
  return std::nullopt;
}

std::optional<ProcessorTimes> ReadProcessorTimes(int Processor) {
  const std::optional<std::string> text = ReadWholeFile("/proc/stat");
  if (!text) return std::nullopt;
  return ParseProcessorTimes(*text, Processor);
}

double SecondsPerClockTick() {
  const long ticks = sysconf(_SC_CLK_TCK);
  return ticks > 0 ? 1.0 / static_cast<double>(ticks) : 0.01;
}

int CurrentProcessor() {
  const int processor = sched_getcpu();
  if (processor < 0) throw std::system_error(errno, std::system_category(), "sched_getcpu");
  return processor;
}

void HoldCallingThreadOn(int Processor) {
  // A number beyond any machine would only make the set's allocation huge.
  if (Processor < 0 || Processor >= (1 << 20))
    throw std::system_error(EINVAL, std::system_category(), "pthread_setaffinity_np");
  const CpuSet set = AllocateCpuSet(Processor + 1);
  const size_t size = CPU_ALLOC_SIZE(Processor + 1);
  CPU_SET_S(Processor, size, set.get());
  const int error = pthread_setaffinity_np(pthread_self(), size, set.get());
  if (error != 0) throw std::system_error(error, std::system_category(), "pthread_setaffinity_np");
}
