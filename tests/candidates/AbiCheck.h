#pragma once

#include <cstdint>
#include <string>

#include "CompareMemFunction.h"

// What a callee left behind, as AbiCheckedCall records it.
struct AbiReport {
  uint64_t Registers[6];  // rbx, rbp, r12, r13, r14, r15
  uint64_t Flags;
  uint8_t FpuEnvironment[28];
};

extern "C" uint8_t AbiCheckedCall(CompareMemFunction Routine, const void* P1, const void* P2,
                                  int32_t Length, AbiReport* Report);

// Calls Routine through the wrapper. Returns "" when the callee kept the
// calling convention, else what it broke ("rbx clobbered", ...); the answer
// goes to Result.
std::string CallWithAbiCheck(CompareMemFunction Routine, const void* P1, const void* P2,
                             int32_t Length, uint8_t& Result);
