// SPDX-License-Identifier: MIT
#include "KernelTopology.h"

#include <cerrno>
#include <fstream>
#include <string>
#include <system_error>

#include "OnlineProcessors.h"

namespace {

// Reads package and core siblings of the given processors from sysfs and returns one place per
// processor, in the order given. ReadLine fetches the files and ParseProcessorList decodes the
// sibling list; one unreadable or malformed entry throws and discards the whole result.
std::string ReadLine(const std::string& path) {
  std::ifstream file(path);
  std::string line;
  if (!file || !std::getline(file, line))
    throw std::system_error(errno != 0 ? errno : EIO, std::system_category(), path);
  return line;
}

}  // namespace

std::vector<KernelPlace> KernelTopology(const std::vector<int>& Processors) {
  std::vector<KernelPlace> places;
  for (const int processor : Processors) {
    const std::string folder =
        "/sys/devices/system/cpu/cpu" + std::to_string(processor) + "/topology/";
    const std::string package = ReadLine(folder + "physical_package_id");
    const std::vector<int> siblings = ParseProcessorList(ReadLine(folder + "thread_siblings_list"));
    if (siblings.empty() || package.empty() || package.find_first_not_of("-0123456789") != std::string::npos)
      throw std::system_error(EINVAL, std::system_category(), folder);
    // The parsed list ascends, so siblings "2,6" give 2 for both processor 2 and processor 6,
    // which marks them as one core.
    places.push_back({std::stoi(package), siblings.front()});
  }
  return places;
}
