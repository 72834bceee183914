// SPDX-License-Identifier: MIT
#pragma once

// Identifies the processor once at start-up: vendor, signature, family and
// model, instruction-set features, cache sizes, and from these its target
// class. Filled by DetectCPU and DetectTarget, read-only afterwards.

#include <cstdint>
#include <string>

#include "ProcessorInstructions.h"

// VendorKind: index into VendorNames and VendorSignatures.
enum VendorKind : uint8_t {
  VendorUnknown = 0,
  VendorAMD = 1,
  VendorCentaur = 2,
  VendorCyrix = 3,
  VendorIntel = 4,
  VendorTransmeta = 5,
  VendorNexGen = 6,
  VendorRise = 7,
  VendorUMC = 8,
  VendorNationalSemiconductor = 9,
  VendorSiS = 10,
};

// TargetKind: index into TargetNames. 0 to 4 are chosen by features alone,
// 5 and above name one processor.
enum TargetKind : uint8_t {
  TargetRTLReplacement = 0,
  TargetBlended_IA32 = 1,
  TargetBlended_MMX = 2,
  TargetBlended_SSE = 3,
  TargetBlended_SSE2 = 4,
  TargetDothan = 5,
  TargetYonah = 6,
  TargetNorthwood = 7,
  TargetPresler = 8,
  TargetAMD_64 = 9,
  TargetAMD_64X2 = 10,
};

// FeatureSet: the bits of ProcessorInfo::Features.
namespace FeatureSet {
constexpr uint16_t FPU = 0x0001;
constexpr uint16_t TSC = 0x0002;
constexpr uint16_t CX8 = 0x0004;
constexpr uint16_t SEP = 0x0008;
constexpr uint16_t CMOV = 0x0010;
constexpr uint16_t MMX = 0x0020;
constexpr uint16_t FXSR = 0x0040;
constexpr uint16_t SSE = 0x0080;
constexpr uint16_t SSE2 = 0x0100;
constexpr uint16_t SSE3 = 0x0200;
constexpr uint16_t MONITOR = 0x0400;
constexpr uint16_t CX16 = 0x0800;
constexpr uint16_t LongMode = 0x1000;
constexpr uint16_t MMXExtensions = 0x2000;
constexpr uint16_t ThreeDNowExtensions = 0x4000;
constexpr uint16_t ThreeDNow = 0x8000;
}  // namespace FeatureSet

// All fields 0 before detection. Cache sizes in KB (an L1 instruction trace
// cache in thousands of micro-operations).
struct ProcessorInfo {
  uint8_t Vendor;
  uint32_t Signature;   // EAX of leaf 1 as returned
  uint16_t Family;      // base family, plus the extended family when it is 15
  uint8_t Model;        // base model, plus 16 x extended model for base families 6 and up
  uint8_t BaseModel;    // never extended
  uint16_t L1InstructionCache;
  uint16_t L1DataCache;
  uint16_t L2Cache;
  uint16_t L3Cache;
  uint16_t Features;    // FeatureSet bits
};

extern ProcessorInfo Processor;
extern uint8_t Target;

extern const char* const VendorNames[11];
extern const char* const VendorSignatures[11];
extern const char* const TargetNames[11];

// True when the flags-register ID bit can be changed.
bool HasCPUID();
// The x87 presence test.
bool HasFPU();
// CPUID for Leaf and SubLeaf on the processor in use (ProcessorSource).
CPUIDRegisters ExecuteCPUID(uint32_t Leaf, uint32_t SubLeaf = 0);

// The steps of DetectCPU; each writes its fields of Processor.
void DetectVendor();
void DetectFeatures();
void DetectExtendedFeatures();
void DetectCacheDescriptors();
void DetectExtendedCacheSizes();
// Removes SSE, SSE2 and SSE3 when an SSE instruction faults.
void CheckOSXMMSupport();

// Fills Processor from scratch. Never throws: a fault ends detection quietly
// with what was gathered so far.
void DetectCPU();
// Sets Target from Processor.
void DetectTarget();

// The processor class as result-file names carry it: the target name alone
// for a named processor, else "Target_Vendor_F<family>_M<model>".
std::string CPUTag();
