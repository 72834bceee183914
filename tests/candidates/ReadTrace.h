// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Checking the reads of a candidate themselves: a driver calls the candidate
// between two marker loads under valgrind's lackey tool, which prints every
// load, and the loads that fall near either block are turned into offsets.

struct TracedRead {
  int64_t Offset;  // from the block's start; outside 0 .. Length-1 is a stray read
  int Width;       // bytes
  bool operator==(const TracedRead&) const = default;
};

struct TraceCase {
  std::string Candidate;  // display name, e.g. "CompareMem_Nox_IA32_4_a" or "CompareMemRTL"
  int32_t Length;
  unsigned P1Misalign;    // pointer mod 64
  unsigned P2Misalign;
  int32_t DifferAt = -1;  // when >= 0, this byte of block 2 differs
};

struct TraceResult {
  std::vector<TracedRead> First;   // reads of block 1, in order
  std::vector<TracedRead> Second;  // reads of block 2, in order
  int Result = -1;                 // the candidate's answer
};

// Traces every case in one valgrind run of the built driver. Throws
// std::runtime_error when the driver or valgrind fails.
std::vector<TraceResult> TraceReads(const std::vector<TraceCase>& Cases);
// The driver program as built, and the trace with the driver at Driver.
std::filesystem::path BuiltReadTraceDriver();
std::vector<TraceResult> TraceReadsWith(const std::filesystem::path& Driver, const std::vector<TraceCase>& Cases);

// "0:4 4:4 8:1": offset:width of each read, in order.
std::string FormatReads(const std::vector<TracedRead>& Reads);
