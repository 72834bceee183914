// SPDX-License-Identifier: MIT
// tessarine-cpu: the target, CPU tag, instruction sets and processor
// description the tool gives this machine, or the processor recorded in a
// CPUID dump; and this machine's dump. Without --clock the processor line
// leaves out the clock rate, which takes 0.75 s to measure (a dump cannot
// give one at all).
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "CPUIDDump.h"
#include "CpuToolOptions.h"
#include "ProcessorReport.h"
#include "ProcessorSource.h"
#include "SystemInfoUnit.h"

namespace {

constexpr const char* Name = "tessarine-cpu";

// Writes Text to standard output and flushes it; false with errno set when
// any of it could not be written (a full disk, a closed descriptor).
bool Print(const std::string& text) {
  errno = 0;
  const size_t written = std::fwrite(text.data(), 1, text.size(), stdout);
  return std::fflush(stdout) == 0 && written == text.size() && !std::ferror(stdout);
}

int PrintOrFail(const std::string& text) {
  if (Print(text)) return 0;
  std::fprintf(stderr, "%s: cannot write to standard output: %s\n", Name,
               std::strerror(errno != 0 ? errno : EIO));
  return 1;
}

std::string Described(const ProcessorReport& report, bool json) {
  return json ? ReportJson(report) : ReportLines(report);
}

int DescribeThisMachine(const CpuToolOptions& options) {
  return PrintOrFail(Described(ReportProcessor(options.Clock), options.Json));
}

int DescribeDump(const CpuToolOptions& options) {
  const RecordedMachine machine = ReadCPUIDDump(options.DumpFile);
  SetProcessorSource(&machine);
  ProcessorReport report = ReportProcessor(false);
  SetProcessorSource(nullptr);
  report.DumpProcessors = machine.Processors.size();
  report.RepeatedProcessors = machine.RepeatedProcessors();
  report.ProcessorIdsAbsent = machine.ProcessorIdsAbsent();
  return PrintOrFail(Described(report, options.Json));
}

int Run(const CpuToolOptions& options) {
  switch (options.Do) {
    case CpuToolOptions::Action::Help:
      return PrintOrFail(CpuToolUsage);
    case CpuToolOptions::Action::Version:
      return PrintOrFail(std::string(Name) + " " + GetProgramVersion() + "\n");
    case CpuToolOptions::Action::UsageError:
      std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", Name,
                   options.Error.c_str(), Name);
      return 2;
    case CpuToolOptions::Action::Dump:
      return PrintOrFail(DumpThisMachine());
    case CpuToolOptions::Action::Describe:
      break;
  }
  return options.DumpFile.empty() ? DescribeThisMachine(options) : DescribeDump(options);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  try {
    return Run(ParseCpuToolOptions(arguments));
  } catch (const CPUIDDumpError& error) {
    std::fprintf(stderr, "%s: %s\n", Name, error.what());
    return 2;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", Name, error.what());
    return 1;
  }
}
