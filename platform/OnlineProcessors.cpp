// SPDX-License-Identifier: MIT
#include "OnlineProcessors.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace {

// Reads the kernel's list of online processors and expands its ranges into single numbers.
// OnlineProcessors turns an empty parse result into an error, while ParseProcessorList itself
// reports bad text just by returning nothing.
constexpr const char* OnlineList = "/sys/devices/system/cpu/online";
// More than any machine has; keeps a corrupt list from asking for billions.
constexpr long MostProcessors = 1 << 20;

// Moves text past the digits it reads. The first character is checked because strtol would also
// take blanks and signs; a number too large for long comes back as LONG_MAX and fails the limit.
bool ReadNumber(const char*& text, long& number) {
  if (*text < '0' || *text > '9') return false;
  char* end = nullptr;
  number = std::strtol(text, &end, 10);
  text = end;
  return number < MostProcessors;
}

}  // namespace

std::vector<int> ParseProcessorList(const std::string& List) {
  std::vector<int> processors;
  const char* text = List.c_str();
  while (*text != 0 && *text != '\n') {
    long first = 0;
    long last = 0;
    if (!ReadNumber(text, first)) return {};
    last = first;
    if (*text == '-' && (!ReadNumber(++text, last) || last < first)) return {};
    // Numbers must strictly ascend, so a repeat or overlap such as "0-3,2" rejects the whole list.
    if (!processors.empty() && first <= processors.back()) return {};
    for (long cpu = first; cpu <= last; ++cpu) processors.push_back(static_cast<int>(cpu));
    if (*text == ',') ++text;
  }
  return processors;
}

std::vector<int> OnlineProcessors() {
  std::ifstream file(OnlineList);
  std::string list;
  if (!file || !std::getline(file, list))
    throw std::system_error(errno != 0 ? errno : EIO, std::system_category(), OnlineList);
  std::vector<int> processors = ParseProcessorList(list);
  if (processors.empty())
    throw std::system_error(EINVAL, std::system_category(), std::string(OnlineList) + ": " + list);
  return processors;
}
