// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "WorkloadSlices.h"

// The bytes a slice asks its routine to compare: the sum of the lengths of
// its calls, found by running its steps' draws without calling anything.
// The small workload's lengths come from the generator; the sweeps' lengths
// are the same in every sweep.
int64_t SliceBytes(const WorkloadSlice& Slice);
