// SPDX-License-Identifier: MIT
#pragma once

// One line of a CPUID dump, in either of the two text forms in use:
//   CPUID 00000004: 1C004121-01C0003F-0000003F-00000000 [SL 00]
//   (the published form; blanks or tabs may stand around the colon or
//   replace it, and between the registers with or without the dashes)
//      0x00000004 0x00: eax=0x1c004121 ebx=0x01c0003f ecx=0x0000003f edx=0x00000000
//   (the Debian cpuid tool's raw form, under "CPU n:" headers).

#include <cstdint>
#include <string_view>

#include "ProcessorInstructions.h"

struct DumpRegisterLine {
  uint32_t Leaf;
  CPUIDRegisters Registers;
  bool HasSubLeaf;  // the line names its sub-leaf
  uint32_t SubLeaf;
};

enum class DumpLineKind {
  Other,            // not a register line: skipped
  Register,         // Line was read into the DumpRegisterLine
  Malformed,        // starts as a register line but is not one
  ProcessorHeader,  // "CPU 3:" or "CPU:", the start of a processor
};

DumpLineKind ReadDumpLine(std::string_view Line, DumpRegisterLine& Out);
