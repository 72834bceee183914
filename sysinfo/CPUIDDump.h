// SPDX-License-Identifier: MIT
#pragma once

// Reads CPUID dumps: per logical processor a block of register lines in one
// of the forms CPUIDDumpLine.h describes, told apart by their content. A
// block starts at a processor header, with leaf 0, or (in the published and
// raw forms) where the leaves start again from a lower one; a leaf listed
// again without its sub-leaf is its next sub-leaf. A folder is read as
// hwloc-gather-cpuid writes it: each file a logical processor. Every line
// that is not a register line is ignored.

#include <cstddef>
#include <istream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "RecordedMachine.h"

// What is wrong with a dump, as "<file>: line <n>: <what>" or "<file>: <what>".
class CPUIDDumpError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The largest dump file read: far above any real machine's dump (a few
// hundred KB for hundreds of processors).
constexpr size_t MaxCPUIDDumpBytes = size_t{64} << 20;

// The forms read, for messages: one line of each.
extern const char* const CPUIDDumpForms;

// Throws CPUIDDumpError for a malformed register line or a text without any
// (naming the forms read and the first line that is none of them).
RecordedMachine ParseCPUIDDump(std::string_view Text, const std::string& Name);
RecordedMachine ParseCPUIDDump(std::istream& Text, const std::string& Name);
// The same for the file FileName. It must be a regular file of at most
// MaxCPUIDDumpBytes, which is checked before anything is read (a FIFO or a
// device never ends); a file that cannot be read throws too. A folder is
// read file by file in the order of their names (pu2 before pu10); files
// without register lines are skipped, and together they may hold at most
// MaxCPUIDDumpBytes.
RecordedMachine ReadCPUIDDump(const std::string& FileName);

// The dump block of one logical processor in the published form, as
// ReadCPUIDDump reads it: every standard and extended leaf the processor
// reports, with the sub-leaves of the leaves that have them.
std::string WriteCPUIDDumpBlock(const ProcessorSource& Cpu);
// The dump of this machine: a block for each logical processor this process
// may run on, read on that processor, under a "Logical CPU #n" line with its
// kernel number. Throws std::system_error when a processor cannot be used.
std::string DumpThisMachine();
