// SPDX-License-Identifier: MIT
// GetCPUModelName: names for processors too old to carry a brand string.
#include "SystemInfoUnit.h"

namespace {

// One row covers a family and an inclusive span of models; a single model has FirstModel equal to
// LastModel.
struct ModelName {
  uint8_t Family;
  uint8_t FirstModel;
  uint8_t LastModel;
  // Must not be null, since Lookup builds a std::string from it.
  const char* Name;
};

// Models between the spans have no name: family 5 model 3 falls between the rows 0 to 2 and 4, so
// it yields an empty string.
constexpr ModelName IntelModels[] = {
    {4, 0, 1, "Intel 486 DX"},
    {4, 2, 2, "Intel 486 SX"},
    {4, 3, 3, "Intel 486 DX/2"},
    {4, 4, 4, "Intel 486 SL"},
    {4, 5, 5, "Intel 486 SX/2"},
    {4, 7, 7, "Intel 486 DX/2-WB"},
    {4, 8, 8, "Intel 486 DX/4"},
    {4, 9, 9, "Intel 486 DX/4-WB"},
    {5, 0, 2, "Intel Pentium"},
    {5, 4, 4, "Intel Pentium MMX"},
    {5, 7, 7, "Intel Mobile Pentium"},
    {5, 8, 8, "Intel Mobile Pentium MMX"},
    {6, 1, 1, "Intel Pentium Pro"},
    {6, 3, 3, "Intel Pentium II [Klamath]"},
    {6, 5, 5, "Intel Pentium II [Deschutes]"},
    {6, 6, 6, "Intel Celeron [Mendocino]"},
    {6, 7, 7, "Intel Pentium III [Katmai]"},
    {6, 8, 8, "Intel Pentium III [Coppermine]"},
    {6, 9, 9, "Intel Pentium M [Banias]"},
    {6, 10, 10, "Intel Pentium III Xeon"},
    {6, 11, 11, "Intel Pentium III"},
    {6, 13, 13, "Intel Pentium M [Dothan]"},
    {15, 0, 1, "Pentium 4 [Willamette]"},
    {15, 2, 2, "Pentium 4 [Northwood]"},
    {15, 3, 4, "Pentium 4 [Prescott]"},
};

// The same family and model pair can name a different part here, so the vendor has to pick the
// table first: 6, 8 is a Thoroughbred here but a Coppermine in IntelModels.
constexpr ModelName AMDModels[] = {
    {4, 3, 3, "AMD 486 DX/2"},
    {4, 7, 7, "AMD 486 DX/2-WB"},
    {4, 8, 8, "AMD 486 DX/4"},
    {4, 9, 9, "AMD 486 DX/4-WB"},
    {4, 14, 14, "AMD Am5x86-WT"},
    {4, 15, 15, "AMD Am5x86-WB"},
    {5, 0, 0, "AMD K5/SSA5"},
    {5, 1, 3, "AMD K5"},
    {5, 6, 7, "AMD K6"},
    {5, 8, 8, "AMD K6-2"},
    {5, 9, 9, "AMD K6-3"},
    {5, 13, 13, "AMD K6-2+ / K6-III+"},
    {6, 0, 2, "AMD Athlon"},
    {6, 3, 3, "AMD Duron"},
    {6, 4, 4, "AMD Athlon [Thunderbird]"},
    {6, 6, 6, "AMD Athlon [Palamino]"},
    {6, 7, 7, "AMD Duron [Morgan]"},
    {6, 8, 8, "AMD Athlon [Thoroughbred]"},
    {6, 10, 10, "AMD Athlon [Barton]"},
    {15, 4, 4, "AMD Athlon 64"},
    {15, 5, 5, "AMD Athlon 64 FX / Opteron"},
};

// Count is deduced from the array, so a row can be added to either table without touching this
// code.
template <size_t Count>
std::string Lookup(const ModelName (&table)[Count], uint32_t family, uint32_t model) {
  // The first matching row wins, so spans of one family should not overlap. Intel family 15 model
  // 4 passes the rows 0 to 1 and 2 to 2, then matches 3 to 4, Prescott.
  for (const ModelName& entry : table)
    if (entry.Family == family && entry.FirstModel <= model && model <= entry.LastModel)
      return entry.Name;
  return {};
}

}  // namespace

// Vendor is the raw 12-character CPUID string, compared exactly; a display name such as "Intel"
// gets an empty result.
std::string GetCPUModelName(const std::string& Vendor, uint32_t Family, uint32_t Model) {
  if (Vendor == "GenuineIntel") return Lookup(IntelModels, Family, Model);
  if (Vendor == "AuthenticAMD") return Lookup(AMDModels, Family, Model);
  return {};
}
