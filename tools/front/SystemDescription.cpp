// SPDX-License-Identifier: MIT
#include "SystemDescription.h"

#include <QString>
#include <exception>
#include <string>

#include "KorvanixCPUID.h"
#include "SystemInfoUnit.h"

namespace {

// Builds the JSON object of system texts, with each getter run inside its own try block, so one
// that throws puts its error message in its own member and the others are still filled.
template <class Text>
QJsonValue Described(Text text) {
  try {
    return QString::fromStdString(text());
  } catch (const std::exception& error) {
    return QString::fromStdString(std::string("error: ") + error.what());
  }
}

}  // namespace

QJsonObject SystemDescriptionJson() {
  // The getters are passed uncalled; called here, they would throw outside Described.
  return {{"programVersion", Described(GetProgramVersion)},
          {"compiler", Described(GetCompilerName)},
          {"compilerSettings", Described(GetCompilerSettings)},
          {"os", Described(GetOSVersionText)},
          {"cpu", Described(GetCPUDescription)},
          {"instructionSets", Described(GetInstructionSetText)},
          {"cpuTag", Described(CPUTag)}};
}
