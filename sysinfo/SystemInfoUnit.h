// SPDX-License-Identifier: MIT
#pragma once

// The texts that say which build ran on which machine: compiler and settings,
// program version, operating system, processor description and instruction
// sets. All texts are UTF-8.

#include <cstdint>
#include <string>

#include "ProcessorInstructions.h"
#include "ProcessorTopology.h"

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
// measured clock rate and the processor counts of the whole machine, in one
// line.
std::string GetCPUDescription();
// The description's first part, without clock rate and counts:
// "Brand (vendor, type t, family f, model m, stepping s)".
std::string GetCPUIdentificationText();
// The 12 characters of the vendor string, as leaf 0 gives them.
std::string GetCPUVendorString();
// The 48 bytes of leaves 0x80000002 to 0x80000004 up to the first NUL,
// without the blanks (and control characters) processors pad it with at
// either end, anything unprintable as '?'; empty without those leaves.
std::string GetCPUBrandString();
// The description's last part: ", 16 logical CPUs, 8 CPU cores, 1 physical
// CPUs", as many parts as apply; empty for one logical processor.
std::string GetProcessorCountText(const ProcessorCounts& Counts);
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

