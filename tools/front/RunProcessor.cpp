// SPDX-License-Identifier: MIT
#include "RunProcessor.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

#include "MachineConditions.h"
#include "ProgramOptions.h"
#include "UsableProcessors.h"

// Settles which processors a run uses and leaves the calling thread on the first. The whole list
// is checked against the usable ones before the thread is moved, so a wrong number is refused with
// the thread where it was.
std::vector<int> HoldRunProcessors(const std::vector<int>& Requested) {
  const std::vector<int> usable = UsableProcessors();
  const std::vector<int> processors = Requested.empty() ? std::vector<int>{CurrentProcessor()} : Requested;
  for (int processor : processors) {
    if (std::find(usable.begin(), usable.end(), processor) != usable.end()) continue;
    std::string list;
    for (int n : usable) {
      if (!list.empty()) list += ' ';
      list += std::to_string(n);
    }
    throw UsageError("--cpu " + std::to_string(processor) + ": not a processor this process may use (usable: " +
                     list + ")");
  }
  // Each once now, so that one that cannot be held is refused before the run.
  for (auto processor = processors.rbegin(); processor != processors.rend(); ++processor) {
    try {
      // Going backwards makes the first the last one held: for 3, 9 and 12 the thread moves to 12,
      // then 9, and stays on 3.
      HoldCallingThreadOn(*processor);
    } catch (const std::system_error& error) {
      throw UsageError("--cpu " + std::to_string(*processor) + ": cannot hold the run there: " + error.what());
    }
  }
  return processors;
}
