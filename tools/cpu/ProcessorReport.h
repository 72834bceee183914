// SPDX-License-Identifier: MIT
#pragma once

// What tessarine-cpu tells about a processor, gathered once and printed as
// lines or as one JSON object.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "CacheLeaves.h"
#include "ProcessorTopology.h"

struct ProcessorReport {
  std::string Target;
  std::string Tag;
  std::string InstructionSets;
  std::string Vendor;      // the vendor string
  std::string VendorName;  // its display name ("Unknown" when the table lacks it)
  unsigned Family = 0;
  unsigned Model = 0;
  unsigned Stepping = 0;
  std::string Brand;       // empty without one
  std::string Processor;   // the processor line
  ProcessorCounts Counts;
  // The machine's caches, from the deterministic cache leaves.
  std::vector<MachineCache> Caches;
  // KB, as the identification's own rules have them (leaf 2, 0x80000005/6).
  unsigned L1InstructionCache = 0;
  unsigned L1DataCache = 0;
  unsigned L2Cache = 0;
  unsigned L3Cache = 0;
  std::optional<double> ClockMHz;  // measured (--clock) only
  // For a dump: its blocks, and those that repeat an earlier one.
  std::optional<size_t> DumpProcessors;
  size_t RepeatedProcessors = 0;
  bool ProcessorIdsAbsent = false;  // its blocks counted one processor each
};

// Identifies the processor in use (CurrentProcessorSource) and describes it;
// measures the clock rate when MeasureClock is set.
ProcessorReport ReportProcessor(bool MeasureClock);

// "target: ...", "tag: ...", "instruction sets: ...", "processor: ...",
// then for a dump its count of logical processors and, when there are any,
// the repeats it ignored or that its blocks were counted without processor
// IDs; each line ends in '\n'.
std::string ReportLines(const ProcessorReport& Report);
// One JSON object and a line end.
std::string ReportJson(const ProcessorReport& Report);
