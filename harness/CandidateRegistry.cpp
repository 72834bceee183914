// SPDX-License-Identifier: MIT
#include "CandidateRegistry.h"

#include <cstdint>

#include "CandidateUnit.h"
#include "HarnessError.h"
#include "HarnessWindow.h"

// Keeps the table of routines and the one slot that calls go through. The slot starts with the
// routine of entry 0, so both agree before any selection; a click passes the list's index through
// the range check into the slot.
CompareMemFunction CurrentCandidate = CompareMem;

namespace {

std::vector<CandidateEntry> BuildTable() {
  std::vector<CandidateEntry> table{{QStringLiteral("CompareMemRTL"), CompareMem}};
  for (const CandidateAlgorithm& algorithm : CandidateAlgorithms()) {
    for (int copy = 0; copy < 4; ++copy) {
      table.push_back({QString::fromLatin1(algorithm.Stem) + u'_' + QChar(u'a' + copy),
                       algorithm.Copies[copy]});
    }
  }
  return table;
}

}  // namespace

const std::vector<CandidateEntry>& CandidateTable() {
  // Built on the first call and kept, so returned references stay valid.
  static const std::vector<CandidateEntry> table = BuildTable();
  return table;
}

void SelectCandidate(int Index) {
  const auto& table = CandidateTable();
  if (Index < 0 || Index >= static_cast<int>(table.size()))
    throw HarnessError("Invalid Function Number");
  CurrentCandidate = table[static_cast<size_t>(Index)].Routine;
}

void FunctionSelectionRadioGroupClick(HarnessWindow& Window) {
  SelectCandidate(Window.SelectedCandidateIndex());
}

QChar AlignmentDigitOf(CompareMemFunction Routine) {
  const auto address = reinterpret_cast<uintptr_t>(Routine);
  // The low four bits pick the digit: an address ending in 3C gives 12, hence 'C'; a 16-byte
  // aligned one gives '0'.
  return QChar::fromLatin1("0123456789ABCDEF"[address & 15]);
}

QChar AlignmentDigit() { return AlignmentDigitOf(CurrentCandidate); }
