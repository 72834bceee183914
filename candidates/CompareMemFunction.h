// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// The signature every candidate and the reference share (System V: P1 in rdi,
// P2 in rsi, Length in edx, result in al). The result is a byte, not bool, so
// the harness can see a wrong nonzero answer.
using CompareMemFunction = uint8_t (*)(const void* P1, const void* P2, int32_t Length);

// The reference: the general memory-comparison routine.
extern "C" uint8_t CompareMem(const void* P1, const void* P2, int32_t Length);
