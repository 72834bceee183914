// GetCPUDescription and GetInstructionSetText. The description asks CPUID
// itself rather than reading Processor, so it shows the processor's own
// numbers (the full family field, the brand string).
#include <cstdio>
#include <cstring>

#include "KorvanixCPUID.h"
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

// The 48 bytes of leaves 0x80000002 to 0x80000004 up to the first NUL, with
// the leading blanks (and control characters) some processors pad it with.
std::string BrandString() {
  char brand[49] = {};
  for (uint32_t part = 0; part < 3; ++part) {
    const CPUIDRegisters leaf = RunCPUID(0x80000002 + part);
    std::memcpy(brand + 16 * part, &leaf, 16);
  }
  const char* start = brand;
  while (*start != 0 && static_cast<unsigned char>(*start) <= ' ') ++start;
  return Printable(start);
}

// "Vendor, type t, family f, model m, stepping s" in upper-case hexadecimal;
// a family-15 processor shows extended and base family as one 3-digit
// number (00F, 01F, 0AF) and the full model in two digits.
std::string Identification(const std::string& vendor, uint32_t signature, uint32_t& family,
                           uint32_t& model) {
  const uint32_t type = (signature >> 12) & 0x3;
  const uint32_t stepping = signature & 0xF;
  family = (signature >> 8) & 0xF;
  model = (signature >> 4) & 0xF;
  char text[128];
  if (family == 15) {
    family += 16 * ((signature >> 20) & 0xFF);
    model += 16 * ((signature >> 16) & 0xF);
    std::snprintf(text, sizeof text, "%s, type %.1X, family %.3X, model %.2X, stepping %.1X",
                  Printable(vendor).c_str(), type, family, model, stepping);
  } else {
    std::snprintf(text, sizeof text, "%s, type %.1X, family %.1X, model %.1X, stepping %.1X",
                  Printable(vendor).c_str(), type, family, model, stepping);
  }
  return text;
}

std::string CountText(const ProcessorCounts& counts) {
  if (counts.LogicalProcessors <= 1) return {};
  std::string text;
  char part[48];
  if (counts.LogicalPerCore > 1) {
    std::snprintf(part, sizeof part, ", %u logical CPUs", counts.LogicalProcessors);
    text += part;
  }
  if (counts.CoresPerPackage > 1) {
    std::snprintf(part, sizeof part, ", %u CPU cores", counts.LogicalProcessors / counts.LogicalPerCore);
    text += part;
  }
  // Rounded up: a process allowed fewer processors than one package holds
  // still runs on one physical processor, not on none.
  const uint32_t perPackage = counts.LogicalPerCore * counts.CoresPerPackage;
  std::snprintf(part, sizeof part, ", %u physical CPUs",
                (counts.LogicalProcessors + perPackage - 1) / perPackage);
  return text + part;
}

}  // namespace

CPUIDRegisters RunCPUID(uint32_t Leaf) { return CurrentProcessorSource().Leaf(Leaf, 0); }

std::string GetCPUDescription() {
  const CPUIDRegisters leaf0 = RunCPUID(0);
  const std::string vendor = VendorString(leaf0);
  const double megahertz = GetCPUClockRate() / 1000000;

  std::string text;
  if (leaf0.EAX >= 1) {
    uint32_t family = 0;
    uint32_t model = 0;
    text = Identification(vendor, RunCPUID(1).EAX, family, model);
    if (RunCPUID(0x80000000).EAX < 0x80000004) {
      const std::string name = GetCPUModelName(vendor, family, model);
      if (!name.empty()) text = name + " (" + text + ")";
    } else {
      text = BrandString() + " (" + text + ")";
    }
  }

  ProcessorCounts counts;
  if (vendor == "AuthenticAMD")
    GetAMDProcessorCounts(counts);
  else
    GetIntelProcessorCounts(counts);

  // %.1f writes the decimal separator of the locale's LC_NUMERIC.
  char rate[64];
  std::snprintf(rate, sizeof rate, ", %.1f MHz", megahertz);
  return text + rate + CountText(counts);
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
