// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "CodeRecords.h"
#include "Disassembly.h"

// What is wrong with a routine's loop marks, checked against its code, one
// sentence per fault: a mark whose span does not end in a branch back to its
// start, or lies outside the code, and a loop of the code that no mark
// covers. A loop is a backward branch whose target runs straight on to it,
// with no ret or jmp before it (a jump back to a shared exit is none).
std::vector<std::string> LoopMarkProblems(const std::vector<PlacedInstruction>& Code, int CodeLength,
                                          const std::vector<LoopSpan>& Marks);
