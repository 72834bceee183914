// tessarine-cpu [DUMP]: the target, CPU tag, instruction sets and processor
// description the tool gives this machine, or the processor recorded in a
// CPUID dump (then without the clock rate, which a dump cannot give).
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "CPUIDDump.h"
#include "KorvanixCPUID.h"
#include "ProcessorSource.h"
#include "SystemInfoUnit.h"

namespace {

constexpr const char* Usage =
    "usage: tessarine-cpu [DUMP]\n"
    "Prints the target, CPU tag, instruction sets and processor description\n"
    "that tessarine gives this machine, or the processor recorded in the CPUID\n"
    "dump DUMP (lines such as \"CPUID 00000001: 000206A7-00100800-1FBAE3FF-BFEBFBFF\").\n";

void PrintIdentity(const std::string& processor) {
  std::printf("target: %s\n", TargetNames[Target]);
  std::printf("tag: %s\n", CPUTag().c_str());
  std::printf("instruction sets: %s\n", GetInstructionSetText().c_str());
  std::printf("processor: %s\n", processor.c_str());
}

int DescribeThisMachine() {
  DetectCPU();
  DetectTarget();
  PrintIdentity(GetCPUDescription());
  return 0;
}

int DescribeDump(const char* fileName) {
  const RecordedMachine machine = ReadCPUIDDump(fileName);
  SetProcessorSource(&machine);
  DetectCPU();
  DetectTarget();
  PrintIdentity(GetCPUIdentificationText() + GetProcessorCountText(GetProcessorCounts()));
  std::printf("logical processors in the dump: %zu\n", machine.Processors.size());
  SetProcessorSource(nullptr);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(Usage, stdout);
    return 0;
  }
  if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
    std::fputs(Usage, stderr);
    return 2;
  }
  try {
    return argc == 2 ? DescribeDump(argv[1]) : DescribeThisMachine();
  } catch (const CPUIDDumpError& error) {
    std::fprintf(stderr, "tessarine-cpu: %s\n", error.what());
    return 2;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "tessarine-cpu: %s\n", error.what());
    return 1;
  }
}
