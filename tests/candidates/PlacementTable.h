// SPDX-License-Identifier: MIT
#pragma once

// The tests' own table of every algorithm in list order, with the entry
// offsets of its copies and their positions in the 64-byte line: the oracle
// candidates/AlgorithmList.def is checked against, and the one place a test
// learns how many candidates there are.
#include <cstddef>
#include <iterator>
#include <string>

struct Placement {
  const char* Stem;
  int Offsets[4];    // entry offsets mod 16 of copies a to d
  int Positions[4];  // their positions mod 64, in the 64-byte line
};

inline constexpr Placement Placements[] = {
    {"CompareMem_TRV_Pas_9", {8, 0, 4, 12}, {40, 0, 20, 44}},
    {"CompareMem_TRV_IA32_6", {4, 8, 12, 0}, {20, 40, 60, 16}},
    {"CompareMem_TRV_IA32_7", {0, 4, 8, 12}, {0, 20, 40, 60}},
    {"CompareMem_TRV_MMX_1", {12, 0, 4, 8}, {44, 0, 20, 40}},
    {"CompareMem_TRV_SSE2_1", {12, 0, 4, 8}, {44, 0, 20, 40}},
    {"CompareMem_TRV_SSE3_1", {4, 8, 12, 0}, {20, 40, 60, 16}},
    {"CompareMem_Nox_Pas_4", {0, 4, 8, 12}, {0, 20, 40, 60}},
    {"CompareMem_Nox_IA32_4", {0, 4, 8, 12}, {0, 20, 40, 60}},
    {"CompareMem_Nox_IA32_5", {0, 12, 8, 4}, {16, 60, 40, 20}},
    {"CompareMem_QUM_IA32_1", {0, 4, 8, 12}, {0, 20, 40, 60}},
    {"CompareMem_GDX_IA32_1", {0, 8, 4, 12}, {0, 40, 20, 60}},
    {"CompareMem_GDX_IA32_2", {4, 0, 12, 8}, {20, 48, 12, 40}},
    {"CompareMem_GDX_IA32_3", {4, 8, 12, 0}, {20, 40, 60, 16}},
    {"CompareMem_TRV_SSE2_2", {8, 0, 12, 4}, {8, 32, 60, 20}},
    {"CompareMem_TRV_SSE2_3", {12, 4, 0, 8}, {44, 20, 0, 40}},
    {"CompareMem_TRV_SSE2_4", {0, 8, 4, 12}, {0, 40, 20, 60}},
    {"CompareMem_TRV_SSE2_5", {4, 12, 8, 0}, {20, 60, 40, 16}},
    {"CompareMem_TRV_SSE2_6", {8, 0, 12, 4}, {8, 32, 60, 20}},
    {"CompareMem_TRV_SSE2_7", {12, 0, 4, 8}, {44, 0, 20, 40}},
    {"CompareMem_TRV_SSE2_8", {8, 12, 0, 4}, {40, 12, 48, 20}},
    {"CompareMem_TRV_SSE2_9", {4, 8, 12, 0}, {20, 40, 60, 16}},
    {"CompareMem_TRV_SSE2_10", {0, 8, 4, 12}, {0, 40, 20, 60}},
    {"CompareMem_TRV_SSE2_11", {4, 8, 12, 0}, {20, 40, 60, 16}},
    {"CompareMem_TRV_SSE3_2", {4, 8, 12, 0}, {20, 40, 60, 16}},
    {"CompareMem_TRV_SSE2_12", {4, 0, 12, 8}, {20, 48, 12, 40}},
};

// The candidate list: the reference, then copies a to d of every algorithm.
inline constexpr size_t PlacedCandidateCount = 1 + 4 * std::size(Placements);

// "<stem>_a" to "<stem>_d" for Copy 0 to 3.
inline std::string CopyName(const char* Stem, int Copy) {
  return std::string(Stem) + '_' + static_cast<char>('a' + Copy);
}

// The list shows an entry offset as its upper-case hex digit.
inline char OffsetDigit(int Offset) { return "0123456789ABCDEF"[Offset]; }
