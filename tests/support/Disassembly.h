// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

// Every function of an object file, library or program: its instructions as
// objdump prints them in Intel syntax, without addresses and with single
// spaces, e.g. "call QWORD PTR [rax]" or "lea rax,[rip+0x1f0] # 48d70 <CurrentCandidate>".
// C++ names come demangled ("SmallWorkload(WorkloadRun&)").
using Disassembly = std::map<std::string, std::vector<std::string>>;

// Throws std::runtime_error when objdump fails.
Disassembly Disassemble(const std::string& File);

// One instruction placed in its function: where it starts and how long it is,
// from the function's symbol, its mnemonic ("jl", "ret"), and for a direct
// jump or call the offset it goes to.
struct PlacedInstruction {
  int Offset = 0;
  int Length = 0;
  std::string Mnemonic;
  std::optional<int> Target;
};
using PlacedDisassembly = std::map<std::string, std::vector<PlacedInstruction>>;

// Every function of File with its instructions placed. A function's last
// instruction has Length 0: objdump does not show where it ends. Throws
// std::runtime_error when objdump fails.
PlacedDisassembly DisassemblePlaced(const std::string& File);
