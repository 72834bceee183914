// SPDX-License-Identifier: MIT
#include "CodeRecords.h"

#include <cstdint>
#include <cstring>

namespace {

// The records as Placement.inc lays them out: three 8-byte words each.
struct CodeRecord {
  const unsigned char* Entry;
  uint64_t Length;
  const char* Name;
};
struct LoopRecord {
  const unsigned char* Start;
  const unsigned char* End;
  const char* Label;
};

}  // namespace

// Bounds of the record sections, from the linker. Weak, so that a program
// without placed routines still links.
extern "C" __attribute__((weak)) const CodeRecord __start_CandidateCode[];
extern "C" __attribute__((weak)) const CodeRecord __stop_CandidateCode[];
extern "C" __attribute__((weak)) const LoopRecord __start_CandidateLoops[];
extern "C" __attribute__((weak)) const LoopRecord __stop_CandidateLoops[];

namespace {

const CodeRecord* CodeOf(const void* Entry) {
  for (const CodeRecord* record = __start_CandidateCode; record != __stop_CandidateCode; ++record)
    if (record->Entry == Entry) return record;
  return nullptr;
}

// ".Lpair" + the routine's name gives "pair"; the compiler's numbered labels
// keep their L (".L3" + name: "L3").
std::string LoopName(const char* Label, const char* Routine) {
  std::string name = Label;
  const size_t routine = std::strlen(Routine);
  if (name.size() >= routine && name.compare(name.size() - routine, routine, Routine) == 0)
    name.erase(name.size() - routine);
  if (name.rfind(".L", 0) == 0) name.erase(0, 2);
  if (name.empty() || (name[0] >= '0' && name[0] <= '9')) name.insert(0, "L");
  return name;
}

}  // namespace

std::optional<size_t> CodeLength(const void* Entry) {
  const CodeRecord* code = CodeOf(Entry);
  if (code == nullptr) return std::nullopt;
  return static_cast<size_t>(code->Length);
}

std::vector<LoopSpan> LoopSpans(const void* Entry) {
  std::vector<LoopSpan> spans;
  const CodeRecord* code = CodeOf(Entry);
  if (code == nullptr) return spans;
  for (const LoopRecord* loop = __start_CandidateLoops; loop != __stop_CandidateLoops; ++loop) {
    if (loop->Start < code->Entry || loop->End > code->Entry + code->Length) continue;
    spans.push_back({LoopName(loop->Label, code->Name), static_cast<int>(loop->Start - code->Entry),
                     static_cast<int>(loop->End - code->Entry)});
  }
  return spans;
}
