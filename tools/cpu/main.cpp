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
#include "OutputSink.h"
#include "ProcessorReport.h"
#include "ProcessorSource.h"
#include "ProgramErrors.h"
#include "SystemInfoUnit.h"

namespace {

constexpr const char* Name = "tessarine-cpu";

int PrintOrFail(const std::string& text) {
  OutputSink sink(Name);
  sink.Print(text);
  return sink.Status(StatusDone);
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
      return PrintOrFail(CpuToolUsage());
    case CpuToolOptions::Action::Version:
      return PrintOrFail(std::string(Name) + " " + GetProgramVersion() + "\n");
    case CpuToolOptions::Action::UsageError:
      return ReportUsageError(Name, options.Error);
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
