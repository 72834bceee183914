// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

#include "CompareMemFunction.h"

// The C library's signature and meaning: 0 when the first Length bytes are equal.
using MemcmpStyleFunction = int (*)(const void* P1, const void* P2, size_t Length);

// The routine MemcmpStyleCompare calls.
extern "C" MemcmpStyleFunction MemcmpStyleRoutine;

// A CompareMemFunction around MemcmpStyleRoutine: 1 without a call for a
// Length of 0 or less, else 1 when the routine answers 0. It touches no
// callee-saved register, the flags' direction bit or the x87 state, so the
// ABI check sees what the routine itself leaves.
extern "C" uint8_t MemcmpStyleCompare(const void* P1, const void* P2, int32_t Length);
