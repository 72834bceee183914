#pragma once

// The texts that say which build ran on which machine: compiler and settings,
// program version, operating system, processor description and instruction
// sets. All texts are UTF-8.

#include <cstdint>
#include <string>

#include "ProcessorInstructions.h"

struct ProcessorCounts {
  uint32_t LogicalProcessors = 0;  // the logical processors this process may use
  uint32_t LogicalPerCore = 1;
  uint32_t CoresPerPackage = 1;
};

struct VersionNumbers {
  uint32_t Major;
  uint32_t Minor;
  uint32_t Release;
  uint32_t Build;
};

// The compiler of this build and its version, as one word ("GCC-12.2.0").
std::string GetCompilerName();
// Switches of this build, blank-separated letters with + or - ("R- Q- O+").
std::string GetCompilerSettings();

// Reads the version record of the executable FileName into Numbers (all 0
// first) and sets Text to "major.minor.release.build" of its product version
// (UseProductVersion) or file version. A file without a readable record gives
// "No version info"; any file, however truncated or corrupt, is read safely.
void GetFileVersionText(const std::string& FileName, VersionNumbers& Numbers,
                        bool UseProductVersion, std::string& Text);
// "major.minor.release" of the program's own file version; 0.0.0 without one.
std::string GetProgramVersion();

// "Linux (6.1.0.18) Debian GNU/Linux 12 (bookworm)": the kernel's name, the
// numbers of its release, the distribution's name. Throws std::system_error
// when the kernel cannot be asked.
std::string GetOSVersionText();
// The same text from the parts GetOSVersionText gathers: uname's system name
// and release and the content of os-release (may be empty).
std::string ComposeOSVersionText(const std::string& SystemName, const std::string& Release,
                                 const std::string& OSRelease);

// The processor's name, vendor string, type, family, model and stepping, the
// measured clock rate and the processor counts, in one line.
std::string GetCPUDescription();
// The vendor's display name and the SIMD sets in use ("Intel MMX SSE SSE2 SSE3").
std::string GetInstructionSetText();

// Ticks of the time-stamp counter per second, measured on the first call
// (0.75 s of busy waiting) and returned from a cache afterwards.
double GetCPUClockRate();
// One uncached measurement, as GetCPUClockRate makes it. Throws
// std::system_error when the performance counter cannot be read.
double MeasureCPUClockRate();
uint64_t ReadTimeStampCounter();

// A name by family and model for "GenuineIntel" and "AuthenticAMD"; empty for
// other vendors and combinations the table does not know.
std::string GetCPUModelName(const std::string& Vendor, uint32_t Family, uint32_t Model);

// Logical processors, logical processors per core and cores per package.
void GetAMDProcessorCounts(ProcessorCounts& Counts);
void GetIntelProcessorCounts(ProcessorCounts& Counts);
// Runs one probe thread on each of the LogicalProcessors usable processors;
// true when any of them has an odd initial APIC ID, i.e. a second logical
// processor of a core is in use. Throws std::system_error when a thread
// cannot be created or placed, or the threads do not end within 1000 ms.
bool AreLogicalSiblingsActive(const ProcessorCounts& Counts);
// Stores the initial APIC ID of the processor it runs on into Slot.
uint32_t ApicIdProbeThread(uint32_t* Slot);

// CPUID for Leaf, with sub-leaf 0.
CPUIDRegisters RunCPUID(uint32_t Leaf);
