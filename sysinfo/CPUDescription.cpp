// SPDX-License-Identifier: MIT
// GetCPUDescription, its parts and GetInstructionSetText. The description asks CPUID
// itself rather than reading Processor, so it shows the processor's own
// numbers (its stepping and type, the brand string).
#include <cstdio>
#include <cstring>

#include "KorvanixCPUID.h"
#include "ProcessorSignature.h"
#include "ProcessorSource.h"
#include "SystemInfoUnit.h"

namespace {

// Vendor and brand strings are ASCII; anything else the processor (or a
// hypervisor) puts there is shown as '?', so the text stays printable UTF-8.
std::string Printable(std::string text) {
  for (char& c : text)
    if (static_cast<unsigned char>(c) < ' ' || static_cast<unsigned char>(c) > '~') c = '?';
  return text;
}

std::string VendorString(const CPUIDRegisters& leaf0) {
  char vendor[12];
  std::memcpy(vendor, &leaf0.EBX, 4);
  std::memcpy(vendor + 4, &leaf0.EDX, 4);
  std::memcpy(vendor + 8, &leaf0.ECX, 4);
  return std::string(vendor, sizeof vendor);
}

// "Vendor, type t, family f, model m, stepping s" in upper-case hexadecimal,
// family and model by the makers' rule; a base-family-15 processor shows its
// family in three digits (00F, 019) and its model in two.
std::string Identification(const std::string& vendor, uint32_t signature, uint32_t& family,
                           uint32_t& model) {
  const uint32_t type = (signature >> 12) & 0x3;
  const uint32_t stepping = Stepping(signature);
  family = DisplayFamily(signature);
  model = DisplayModel(signature);
  char text[128];
  if (((signature >> 8) & 0xF) == 15) {
    std::snprintf(text, sizeof text, "%s, type %.1X, family %.3X, model %.2X, stepping %.1X",
                  Printable(vendor).c_str(), type, family, model, stepping);
  } else {
    std::snprintf(text, sizeof text, "%s, type %.1X, family %.1X, model %.1X, stepping %.1X",
                  Printable(vendor).c_str(), type, family, model, stepping);
  }
  return text;
}

}  // namespace

std::string GetCPUVendorString() { return Printable(VendorString(ExecuteCPUID(0))); }

std::string GetCPUBrandString() {
  if (ExecuteCPUID(0x80000000).EAX < 0x80000004) return {};
  char brand[49] = {};
  for (uint32_t part = 0; part < 3; ++part) {
    const CPUIDRegisters leaf = ExecuteCPUID(0x80000002 + part);
    std::memcpy(brand + 16 * part, &leaf, 16);
  }
  const auto padding = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  const char* start = brand;
  while (*start != 0 && padding(*start)) ++start;
  const char* end = start + std::strlen(start);
  while (end > start && padding(end[-1])) --end;
  return Printable(std::string(start, end));
}

std::string GetProcessorCountText(const ProcessorCounts& Counts) {
  if (Counts.LogicalProcessors <= 1) return {};
  std::string text;
  char part[48];
  if (Counts.LogicalProcessors > Counts.Cores) {
    std::snprintf(part, sizeof part, ", %u logical CPUs", Counts.LogicalProcessors);
    text += part;
  }
  if (Counts.Cores > Counts.Packages) {
    std::snprintf(part, sizeof part, ", %u CPU cores", Counts.Cores);
    text += part;
  }
  std::snprintf(part, sizeof part, ", %u physical CPUs", Counts.Packages);
  return text + part;
}

std::string GetCPUIdentificationText() {
  const CPUIDRegisters leaf0 = ExecuteCPUID(0);
  if (leaf0.EAX < 1) return {};
  const std::string vendor = VendorString(leaf0);
  uint32_t family = 0;
  uint32_t model = 0;
  const std::string text = Identification(vendor, ExecuteCPUID(1).EAX, family, model);
  // An empty brand (some emulators and engineering samples) counts as none.
  const std::string brand = GetCPUBrandString();
  const std::string name = brand.empty() ? GetCPUModelName(vendor, family, model) : brand;
  return name.empty() ? text : name + " (" + text + ")";
}

std::string GetCPUDescription() {
  const double megahertz = GetCPUClockRate() / 1000000;
  const std::string text = GetCPUIdentificationText();
  // %.1f writes the decimal separator of the locale's LC_NUMERIC.
  char rate[64];
  std::snprintf(rate, sizeof rate, ", %.1f MHz", megahertz);
  return text + rate + GetProcessorCountText(GetProcessorCounts());
}

std::string GetInstructionSetText() {
  const uint8_t vendor = Processor.Vendor <= VendorSiS ? Processor.Vendor : uint8_t{VendorUnknown};
  std::string text = VendorNames[vendor];
  if (Processor.Features & FeatureSet::MMX) text += " MMX";
  if (Processor.Features & FeatureSet::SSE) text += " SSE";
  if (Processor.Features & FeatureSet::SSE2) text += " SSE2";
  if (Processor.Features & FeatureSet::SSE3) text += " SSE3";
  return text;
}
