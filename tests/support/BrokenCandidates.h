// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// Deliberately broken candidates (BrokenCandidates.S), each wrong in one way.
extern "C" {
uint8_t BrokenNone(const void*, const void*, int32_t);
uint8_t BrokenReturnsTwo(const void*, const void*, int32_t);
uint8_t BrokenReadsPastEnd(const void*, const void*, int32_t);
uint8_t BrokenReadsBeforeStart(const void*, const void*, int32_t);
uint8_t BrokenReadsAtLengthZero(const void*, const void*, int32_t);
uint8_t BrokenAlignedReadsLeak(const void*, const void*, int32_t);
uint8_t BrokenFaults(const void*, const void*, int32_t);
// These break the calling convention: call them only through AbiCheckedCall.
uint8_t BrokenClobbersR13(const void*, const void*, int32_t);
uint8_t BrokenSetsDirectionFlag(const void*, const void*, int32_t);
uint8_t BrokenLeavesMmxState(const void*, const void*, int32_t);
}
