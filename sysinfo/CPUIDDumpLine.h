// SPDX-License-Identifier: MIT
#pragma once

// One line of a CPUID dump, in any of the text forms in use:
//   CPUID 00000004: 1C004121-01C0003F-0000003F-00000000 [SL 00]
//   (the published form; blanks or tabs may stand around the colon or
//   replace it, and between the registers with or without the dashes)
//      0x00000004 0x00: eax=0x1c004121 ebx=0x01c0003f ecx=0x0000003f edx=0x00000000
//   (the Debian cpuid tool's raw form, under "CPU n:" headers)
//   0x00000004	0x1C004121	0x01C0003F	0x0000003F	0x00000000
//   (leaf and registers as words, blanks or tabs between them; a sixth word
//   after the leaf is its sub-leaf, else an "[SL nn]" note may name it)
//   intel_fn4[0]=1c004121 01c0003f 0000003f 00000000
//   (libcpuid's cpuid_tool --save: basic_cpuid[n] and ext_cpuid[n] are leaves
//   n and 0x80000000 + n, the others a leaf's sub-leaf n, under
//   "___ Logical CPU #n ___" headers)
//   5 4 0 0 0 => 1c004121 1c0003f 3f 0
//   (hwloc-gather-cpuid's file of one logical processor: the mask of the
//   registers given, EAX to EDX given, then EAX to EDX returned).

#include <cstdint>
#include <string_view>

#include "ProcessorInstructions.h"

enum class DumpLineForm { Published, CpuidRaw, Words, Saved, PerProcessor };

struct DumpRegisterLine {
  uint32_t Leaf;
  CPUIDRegisters Registers;
  bool HasSubLeaf;  // the line names its sub-leaf
  uint32_t SubLeaf;
  DumpLineForm Form;
};

enum class DumpLineKind {
  Other,            // not a register line: skipped
  Register,         // Line was read into the DumpRegisterLine
  Malformed,        // starts as a register line but is not one
  ProcessorHeader,  // "CPU 3:", "CPU:" or "___ Logical CPU #3 ___", the start of a processor
};

DumpLineKind ReadDumpLine(std::string_view Line, DumpRegisterLine& Out);
