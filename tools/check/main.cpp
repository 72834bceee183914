// tessarine-check LIBRARY SYMBOL [options]: the tool's ABI check, validation
// and benchmark for a routine from a shared library. Progress goes to
// standard error, the result to standard output.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "CheckOptions.h"
#include "CheckReport.h"
#include "CheckRun.h"
#include "KorvanixCPUID.h"
#include "MemcmpStyleAdapter.h"
#include "RoutineLibrary.h"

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
    std::cout << CheckUsage();
    return StatusPassed;
  }
  if (options.Version) {
    std::cout << VersionText(ProgramName).toStdString() << "\n";
    return StatusPassed;
  }
  try {
    // The system-description texts read the processor record.
    DetectCPU();
    DetectTarget();
    const RoutineLibrary library(options.Library);
    const void* const address = library.Find(options.Symbol);
    CompareMemFunction routine = nullptr;
    if (options.MemcmpStyle) {
      MemcmpStyleRoutine = reinterpret_cast<MemcmpStyleFunction>(address);
      routine = MemcmpStyleCompare;
    } else {
      routine = reinterpret_cast<CompareMemFunction>(address);
    }
    const CheckResult result = RunCheck(options, routine, address, [](const std::string& step) {
      std::cerr << step << "...\n";
    });
    std::cout << (options.Json ? CheckReportJson(result, SystemDescriptionJson())
                               : CheckReportText(result))
              << std::flush;
    return result.Passed() ? StatusPassed : StatusFailed;
  } catch (const std::exception& error) {
    // A library or symbol that cannot be had, or a check that cannot run.
    ReportError(error.what());
    return StatusError;
  }
}
