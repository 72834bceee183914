// SPDX-License-Identifier: MIT
// tessarine-check LIBRARY SYMBOL [options]: the tool's ABI check, validation
// and benchmark for a routine from a shared library. Progress goes to
// standard error, the result to standard output. The routine is loaded and
// called only in a child process.
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "CheckOptions.h"
#include "IsolatedCheck.h"
#include "KorvanixCPUID.h"
#include "StandardOutput.h"

namespace {

const QString ProgramName = QStringLiteral("tessarine-check");
constexpr int StatusPassed = 0;
constexpr int StatusFailed = 1;
constexpr int StatusError = 2;

void ReportError(const std::string& message) {
  std::cerr << ProgramName.toStdString() << ": " << message << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  CheckOptions options;
  try {
    options = ParseCheckOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const UsageError& error) {
    ReportError(std::string(error.what()) + "\n" + TryHelpText(ProgramName).toStdString());
    return StatusError;
  }
  if (options.Help) {
    std::fputs(CheckUsage().c_str(), stdout);
    return FinishStandardOutput("tessarine-check") ? StatusPassed : StatusFailed;
  }
  if (options.Version) {
    std::cout << VersionText(ProgramName).toStdString() << "\n";
    return StatusPassed;
  }
  try {
    // The system-description texts read the processor record.
    DetectCPU();
    DetectTarget();
    const CheckOutput output = RunCheckIsolated(options, [](const std::string& step) {
      std::cerr << step << "...\n";
    });
    if (!output.Err.empty()) ReportError(output.Err);
    std::fputs(output.Out.c_str(), stdout);
    if (!FinishStandardOutput("tessarine-check")) return StatusFailed;
    return output.Status;
  } catch (const std::exception& error) {
    // The child process could not be started or followed.
    ReportError(error.what());
    return StatusError;
  }
}
