// SPDX-License-Identifier: MIT
#include "KorvanixCPUID.h"

#include <cstdio>
#include <cstring>

#include "FaultGuard.h"
#include "ProcessorSignature.h"
#include "ProcessorSource.h"
#include "RegisterBits.h"

ProcessorInfo Processor{};
uint8_t Target = 0;

const char* const VendorNames[11] = {
    "Unknown", "AMD",    "Centaur (VIA)", "Cyrix", "Intel", "Transmeta",
    "NexGen",  "Rise",   "UMC",           "National Semiconductor", "SiS",
};

// The 12-character strings CPUID leaf 0 returns. SiS processors answer
// "SiS SiS SiS " with a final blank, like UMC.
const char* const VendorSignatures[11] = {
    "",             "AuthenticAMD", "CentaurHauls", "CyrixInstead", "GenuineIntel", "GenuineTMx86",
    "NexGenDriven", "RiseRiseRise", "UMC UMC UMC ", "Geode by NSC", "SiS SiS SiS ",
};

const char* const TargetNames[11] = {
    "RTLReplacement", "Blended_IA32", "Blended_MMX", "Blended_SSE", "Blended_SSE2", "Dothan",
    "Yonah",          "Northwood",    "Presler",     "AMD_64",      "AMD_64X2",
};

namespace {

void AddIf(bool condition, uint16_t feature) {
  if (condition) Processor.Features |= feature;
}

// The detection proper; runs inside the fault guard, so it keeps no object
// that needs a destructor.
void DetectAll(void*) {
  if (!HasCPUID()) {
    if (HasFPU()) Processor.Features = FeatureSet::FPU;
    return;
  }
  const uint32_t maxLeaf = ExecuteCPUID(0).EAX;
  DetectVendor();
  if (maxLeaf >= 1) DetectFeatures();
  if (maxLeaf >= 2) DetectCacheDescriptors();
  const uint32_t maxExtendedLeaf = ExecuteCPUID(0x80000000).EAX;
  if (maxExtendedLeaf >= 0x80000001) DetectExtendedFeatures();
  if (Processor.Features & FeatureSet::SSE) CheckOSXMMSupport();
  // Overrides the sizes the descriptors gave.
  if (maxExtendedLeaf >= 0x80000006) DetectExtendedCacheSizes();
}

}  // namespace

bool HasCPUID() { return CurrentProcessorSource().HasIDFlag(); }

bool HasFPU() { return CurrentProcessorSource().HasX87(); }

CPUIDRegisters ExecuteCPUID(uint32_t Leaf, uint32_t SubLeaf) {
  return CurrentProcessorSource().Leaf(Leaf, SubLeaf);
}

void DetectVendor() {
  const CPUIDRegisters leaf0 = ExecuteCPUID(0);
  char vendor[12];
  std::memcpy(vendor, &leaf0.EBX, 4);
  std::memcpy(vendor + 4, &leaf0.EDX, 4);
  std::memcpy(vendor + 8, &leaf0.ECX, 4);
  Processor.Vendor = VendorUnknown;
  for (int kind = 10; kind >= 1; --kind) {
    if (std::strlen(VendorSignatures[kind]) == sizeof vendor &&
        std::memcmp(VendorSignatures[kind], vendor, sizeof vendor) == 0) {
      Processor.Vendor = static_cast<uint8_t>(kind);
      return;
    }
  }
}

void DetectFeatures() {
  const CPUIDRegisters leaf1 = ExecuteCPUID(1);
  Processor.Signature = leaf1.EAX;
  Processor.Family = DisplayFamily(leaf1.EAX);
  Processor.Model = DisplayModel(leaf1.EAX);
  Processor.BaseModel = (leaf1.EAX >> 4) & 0xF;
  const bool intel = Processor.Vendor == VendorIntel;
  AddIf(Bit(leaf1.EDX, 0), FeatureSet::FPU);
  AddIf(Bit(leaf1.EDX, 4), FeatureSet::TSC);
  AddIf(Bit(leaf1.EDX, 8), FeatureSet::CX8);
  // Early Pentium Pro steppings report SEP but do not implement it. The
  // processor type (bits 13..12: OEM, OverDrive, dual processor) says nothing
  // about the core, so it and the reserved bits 15..14 stay out of the
  // comparison; a dual-processor 0x2617 lacks SEP as much as a 0x0617.
  AddIf(Bit(leaf1.EDX, 11) && !(intel && (leaf1.EAX & 0x0FFF0FFF) < 0x633), FeatureSet::SEP);
  AddIf(Bit(leaf1.EDX, 15), FeatureSet::CMOV);
  AddIf(Bit(leaf1.EDX, 23), FeatureSet::MMX);
  AddIf(Bit(leaf1.EDX, 24), FeatureSet::FXSR);
  AddIf(Bit(leaf1.EDX, 25), FeatureSet::SSE);
  AddIf(Bit(leaf1.EDX, 26), FeatureSet::SSE2);
  AddIf(Bit(leaf1.ECX, 0), FeatureSet::SSE3);
  AddIf(intel && Bit(leaf1.ECX, 3), FeatureSet::MONITOR);
  AddIf(Bit(leaf1.ECX, 13), FeatureSet::CX16);
}

void DetectExtendedFeatures() {
  const CPUIDRegisters leaf = ExecuteCPUID(0x80000001);
  AddIf(Bit(leaf.EDX, 29), FeatureSet::LongMode);
  AddIf(Bit(leaf.EDX, 22), FeatureSet::MMXExtensions);
  AddIf(Bit(leaf.EDX, 30), FeatureSet::ThreeDNowExtensions);
  AddIf(Bit(leaf.EDX, 31), FeatureSet::ThreeDNow);
}

void DetectExtendedCacheSizes() {
  const CPUIDRegisters l1 = ExecuteCPUID(0x80000005);
  // Cyrix and Intel leave this leaf reserved.
  if (Processor.Vendor != VendorCyrix && Processor.Vendor != VendorIntel) {
    Processor.L1InstructionCache = l1.EDX >> 24;
    Processor.L1DataCache = l1.ECX >> 24;
  }
  const CPUIDRegisters l2 = ExecuteCPUID(0x80000006);
  if (Processor.Vendor == VendorAMD && (Processor.Signature & 0xFFF) == 0x630) {
    Processor.L2Cache = 64;  // early Duron: the leaf reports the size wrongly
  } else if (Processor.Vendor == VendorCentaur && Processor.Family == 6 &&
             (Processor.Model == 7 || Processor.Model == 8)) {
    Processor.L2Cache = l2.ECX >> 24;  // these report the size in the top byte only
  } else {
    Processor.L2Cache = l2.ECX >> 16;
  }
}

void CheckOSXMMSupport() {
  try {
    RunFaultGuarded([](void*) { CurrentProcessorSource().RunSSEInstruction(); }, nullptr);
  } catch (const ProcessorFault&) {
    // The expected answer of an operating system that has not enabled SSE.
    Processor.Features &= ~(FeatureSet::SSE | FeatureSet::SSE2 | FeatureSet::SSE3);
  }
}

void DetectCPU() {
  Processor = ProcessorInfo{};
  try {
    RunFaultGuarded(DetectAll, nullptr);
  } catch (...) {
    // A fault of an instruction the processor lacks (or a guard that could
    // not be armed): keep what was gathered so far.
  }
}

void DetectTarget() {
  const uint16_t features = Processor.Features;
  const auto has = [features](uint16_t wanted) { return (features & wanted) == wanted; };
  if (has(FeatureSet::SSE2))
    Target = TargetBlended_SSE2;
  else if (has(FeatureSet::SSE))
    Target = TargetBlended_SSE;
  else if (has(FeatureSet::FPU | FeatureSet::CMOV | FeatureSet::MMX))
    Target = TargetBlended_MMX;
  else if (has(FeatureSet::FPU | FeatureSet::CMOV))
    Target = TargetBlended_IA32;
  else
    Target = TargetRTLReplacement;

  if (Processor.Vendor == VendorIntel) {
    if (Processor.Family == 6 && Processor.Model == 13)
      Target = TargetDothan;
    else if (Processor.Family == 6 && Processor.Model == 14)
      Target = TargetYonah;
    else if (Processor.Family == 15 && Processor.Model <= 2)
      Target = TargetNorthwood;
    else if (Processor.Family == 15 && Processor.Model == 6)
      Target = TargetPresler;
  } else if (Processor.Vendor == VendorAMD && Processor.Family == 15) {
    const bool dualCoreModel = Processor.BaseModel == 3 || Processor.BaseModel == 11;
    Target = dualCoreModel && has(FeatureSet::SSE3) ? TargetAMD_64X2 : TargetAMD_64;
  }
}

std::string CPUTag() {
  const uint8_t target = Target <= TargetAMD_64X2 ? Target : uint8_t{TargetRTLReplacement};
  if (target >= TargetDothan) return TargetNames[target];
  const uint8_t vendor = Processor.Vendor <= VendorSiS ? Processor.Vendor : uint8_t{VendorUnknown};
  char tag[96];
  std::snprintf(tag, sizeof tag, "%s_%s_F%d_M%d", TargetNames[target], VendorNames[vendor],
                Processor.Family, Processor.Model);
  return tag;
}
