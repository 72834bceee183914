#pragma once

// Reads the common text format of published CPUID dumps: per logical
// processor a block of lines such as
//   CPUID 00000004: 1C004121-01C0003F-0000003F-00000000 [SL 00]
// (leaf, then EAX-EBX-ECX-EDX; the leaf may also be followed by blanks
// instead of the colon). A block starts with leaf 0 or where the leaves start
// again from a lower one; a leaf listed again without "[SL nn]" is its next
// sub-leaf. Every other line is ignored.

#include <istream>
#include <stdexcept>
#include <string>

#include "RecordedMachine.h"

// What is wrong with a dump, as "<file>: line <n>: <what>" or "<file>: <what>".
class CPUIDDumpError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws CPUIDDumpError for a malformed register line or a text without any.
RecordedMachine ParseCPUIDDump(std::istream& Text, const std::string& Name);
// The same for the file FileName; a file that cannot be read throws too.
RecordedMachine ReadCPUIDDump(const std::string& FileName);
