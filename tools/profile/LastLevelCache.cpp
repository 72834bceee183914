// SPDX-License-Identifier: MIT
#include "LastLevelCache.h"

#include <filesystem>
#include <fstream>

#include "KorvanixCPUID.h"

namespace {

// Finds the size of the farthest cache from three sources in turn: the kernel's cache folders, the
// L3 or L2 size in Processor, and last the fixed size here. A file that cannot be read gives an
// empty line and so a size of 0, which passes the search on without an error.
constexpr int64_t AssumedBytes = int64_t(64) << 20;

std::string FirstLine(const std::filesystem::path& File) {
  std::ifstream stream(File);
  std::string line;
  std::getline(stream, line);
  return line;
}

// "32768K", "1M" or plain bytes; 0 when unreadable.
int64_t SizeBytes(const std::string& Text) {
  size_t used = 0;
  int64_t value = 0;
  try {
    // "32768K" leaves used at 5, so the unit is "K" and the result 33554432 bytes.
    value = std::stoll(Text, &used);
  } catch (const std::exception&) {
    return 0;
  }
  const std::string unit = Text.substr(used);
  if (unit == "K") return value << 10;
  if (unit == "M") return value << 20;
  if (unit == "G") return value << 30;
  return unit.empty() ? value : 0;
}

}  // namespace

LastLevelCache FindLastLevelCache(int Cpu, const std::string& CpuFolder) {
  LastLevelCache found;
  std::error_code error;
  const std::filesystem::path folder =
      std::filesystem::path(CpuFolder) / ("cpu" + std::to_string(Cpu)) / "cache";
  // With the error code, a missing folder gives an empty loop instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.path().filename().string().rfind("index", 0) != 0) continue;
    if (FirstLine(entry.path() / "type") == "Instruction") continue;
    const int level = std::atoi(FirstLine(entry.path() / "level").c_str());
    const int64_t bytes = SizeBytes(FirstLine(entry.path() / "size"));
    if (bytes > 0 && level > found.Level) found = {bytes, level, "/sys"};
  }
  if (found.Bytes > 0) return found;
  if (Processor.L3Cache != 0) return {int64_t(Processor.L3Cache) << 10, 3, "CPUID"};
  if (Processor.L2Cache != 0) return {int64_t(Processor.L2Cache) << 10, 2, "CPUID"};
  return {AssumedBytes, 0, "assumed"};
}
