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
#include "CheckReport.h"
#include "IsolatedCheck.h"
#include "KorvanixCPUID.h"
#include "OutputSink.h"
#include "ProgramErrors.h"

namespace {

const QString ProgramName = QStringLiteral("tessarine-check");
constexpr int StatusPassed = StatusDone;
constexpr int StatusError = StatusUsage;

void ReportError(const std::string& message) { ReportProgramError(ProgramName.toStdString(), message); }

}  // namespace

int main(int argc, char** argv) {
  CheckOptions options;
  try {
    options = ParseCheckOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const UsageError& error) {
    return ReportUsageError(ProgramName.toStdString(), error.what());
  }
  OutputSink sink(ProgramName.toStdString());
  if (options.Help || options.Version) {
    sink.Print(options.Help ? CheckUsage() : VersionText(ProgramName).toStdString() + "\n");
    return sink.Status(StatusPassed);
  }
  try {
    // The system-description texts read the processor record.
    DetectCPU();
    DetectTarget();
    const CheckOutput output = RunCheckIsolated(options, [](const std::string& step) {
      std::cerr << step << "...\n";
    });
    if (!output.Err.empty()) ReportError(output.Err);
    sink.Print(output.Out);
    return sink.Status(output.Status);
  } catch (const std::exception& error) {
    // The child process could not be started or followed.
    ReportError(error.what());
    if (options.Json) sink.Print(CheckFailureJson(options, "Error", error.what()));
    return sink.Status(StatusError);
  }
}
