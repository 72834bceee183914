// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <string>
#include <vector>

// Every function of an object file, library or program: its instructions as
// objdump prints them in Intel syntax, without addresses and with single
// spaces, e.g. "call QWORD PTR [rax]" or "lea rax,[rip+0x1f0] # 48d70 <CurrentCandidate>".
// C++ names come demangled ("SmallWorkload(WorkloadRun&)").
using Disassembly = std::map<std::string, std::vector<std::string>>;

// Throws std::runtime_error when objdump fails.
Disassembly Disassemble(const std::string& File);
