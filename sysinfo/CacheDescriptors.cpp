// SPDX-License-Identifier: MIT
// DetectCacheDescriptors: cache sizes from the one-byte descriptors of CPUID
// leaf 2.
#include "KorvanixCPUID.h"

namespace {

enum CacheField : uint8_t { L1Instruction, L1Data, L2, L3 };

struct CacheDescriptor {
  uint8_t Code;
  CacheField Field;
  uint16_t SizeKB;
};

constexpr CacheDescriptor Descriptors[] = {
    {0x06, L1Instruction, 8},  {0x08, L1Instruction, 16}, {0x30, L1Instruction, 32},
    {0x70, L1Instruction, 12},  // trace cache, thousands of micro-operations
    {0x71, L1Instruction, 16}, {0x72, L1Instruction, 32},
    {0x0A, L1Data, 8},         {0x0C, L1Data, 16},        {0x2C, L1Data, 32},
    {0x60, L1Data, 16},        {0x66, L1Data, 8},         {0x67, L1Data, 16},
    {0x68, L1Data, 32},
    {0x39, L2, 128},           {0x3B, L2, 128},           {0x3C, L2, 256},
    {0x41, L2, 128},           {0x42, L2, 256},           {0x43, L2, 512},
    {0x44, L2, 1024},          {0x45, L2, 2048},          {0x78, L2, 1024},
    {0x79, L2, 128},           {0x7A, L2, 256},           {0x7B, L2, 512},
    {0x7C, L2, 1024},          {0x7D, L2, 2048},          {0x7F, L2, 512},
    {0x82, L2, 256},           {0x83, L2, 512},           {0x84, L2, 1024},
    {0x85, L2, 2048},          {0x86, L2, 512},           {0x87, L2, 1024},
    {0x22, L3, 512},           {0x23, L3, 1024},          {0x25, L3, 2048},
    {0x29, L3, 4096},
};

uint16_t& FieldOf(CacheField field) {
  switch (field) {
    case L1Instruction: return Processor.L1InstructionCache;
    case L1Data: return Processor.L1DataCache;
    case L2: return Processor.L2Cache;
    case L3: break;
  }
  return Processor.L3Cache;
}

void ApplyDescriptor(uint8_t code) {
  // Cyrix and National Semiconductor use 0x70 and 0x80 for their own meanings.
  const bool cyrixStyle =
      Processor.Vendor == VendorCyrix || Processor.Vendor == VendorNationalSemiconductor;
  if (code == 0x70 && cyrixStyle) return;
  if (code == 0x80) {
    if (cyrixStyle) Processor.L1InstructionCache = Processor.L1DataCache = 8;
    return;
  }
  if (code == 0x40) {
    // "No L3 cache" (or no L2, when no L2 descriptor came first).
    if (Processor.L2Cache != 0) Processor.L3Cache = 0;
    return;
  }
  for (const CacheDescriptor& descriptor : Descriptors) {
    if (descriptor.Code == code) {
      FieldOf(descriptor.Field) = descriptor.SizeKB;
      return;
    }
  }
}

void ApplyRegister(uint32_t value, int firstByte) {
  for (int byte = firstByte; byte < 4; ++byte) ApplyDescriptor((value >> (8 * byte)) & 0xFF);
}

}  // namespace

void DetectCacheDescriptors() {
  // The low byte of EAX says how often the leaf must run to deliver all its
  // descriptors; bit 31 of each register (its "no descriptors" flag) is not
  // consulted, unknown bytes are simply ignored.
  CPUIDRegisters leaf = ExecuteCPUID(2);
  const uint8_t count = leaf.EAX & 0xFF;
  for (int run = 0; run < count; ++run) {
    if (run > 0) leaf = ExecuteCPUID(2);
    ApplyRegister(leaf.EAX, 1);
    ApplyRegister(leaf.EBX, 0);
    ApplyRegister(leaf.ECX, 0);
    ApplyRegister(leaf.EDX, 0);
  }
}
