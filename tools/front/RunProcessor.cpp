// SPDX-License-Identifier: MIT
#include "RunProcessor.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

#include "MachineConditions.h"
#include "ProgramOptions.h"
#include "UsableProcessors.h"

int HoldRunProcessor(std::optional<int> Requested) {
  const std::vector<int> usable = UsableProcessors();
  const int processor = Requested ? *Requested : CurrentProcessor();
  if (std::find(usable.begin(), usable.end(), processor) == usable.end()) {
    std::string list;
    for (int n : usable) {
      if (!list.empty()) list += ' ';
      list += std::to_string(n);
    }
    throw UsageError("--cpu " + std::to_string(processor) + ": not a processor this process may use (usable: " +
                     list + ")");
  }
  try {
    HoldCallingThreadOn(processor);
  } catch (const std::system_error& error) {
    throw UsageError("--cpu " + std::to_string(processor) + ": cannot hold the run there: " + error.what());
  }
  return processor;
}
