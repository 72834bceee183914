#include "CandidateRegistry.h"

#include <cstdint>
#include <cstring>

#include "CandidateUnit.h"
#include "HarnessError.h"
#include "HarnessWindow.h"

CompareMemFunction CurrentCandidate = CompareMem;

namespace {

// The list order of the algorithms. The numbering does not fix the order:
// SSE3_2 stands before SSE2_12.
constexpr const char* AlgorithmOrder[] = {
    "CompareMem_TRV_Pas_9",   "CompareMem_TRV_IA32_6",  "CompareMem_TRV_IA32_7",
    "CompareMem_TRV_MMX_1",   "CompareMem_TRV_SSE2_1",  "CompareMem_TRV_SSE3_1",
    "CompareMem_Nox_Pas_4",   "CompareMem_Nox_IA32_4",  "CompareMem_Nox_IA32_5",
    "CompareMem_QUM_IA32_1",  "CompareMem_GDX_IA32_1",  "CompareMem_GDX_IA32_2",
    "CompareMem_GDX_IA32_3",  "CompareMem_TRV_SSE2_2",  "CompareMem_TRV_SSE2_3",
    "CompareMem_TRV_SSE2_4",  "CompareMem_TRV_SSE2_5",  "CompareMem_TRV_SSE2_6",
    "CompareMem_TRV_SSE2_7",  "CompareMem_TRV_SSE2_8",  "CompareMem_TRV_SSE2_9",
    "CompareMem_TRV_SSE2_10", "CompareMem_TRV_SSE2_11", "CompareMem_TRV_SSE3_2",
    "CompareMem_TRV_SSE2_12",
};

const CandidateAlgorithm* FindAlgorithm(const char* stem) {
  for (auto unit : {CompareMemTRVUnit(), CompareMemNOXUnit(), CompareMemQUMUnit(),
                    CompareMemGDXUnit()}) {
    for (const CandidateAlgorithm& algorithm : unit) {
      if (std::strcmp(algorithm.Stem, stem) == 0) return &algorithm;
    }
  }
  return nullptr;
}

std::vector<CandidateEntry> BuildTable() {
  std::vector<CandidateEntry> table{{QStringLiteral("CompareMemRTL"), CompareMem}};
  for (const char* stem : AlgorithmOrder) {
    const CandidateAlgorithm* algorithm = FindAlgorithm(stem);
    if (algorithm == nullptr) continue;  // a family that is not built in
    for (int copy = 0; copy < 4; ++copy) {
      table.push_back({QString::fromLatin1(stem) + u'_' + QChar(u'a' + copy),
                       algorithm->Copies[copy]});
    }
  }
  return table;
}

}  // namespace

const std::vector<CandidateEntry>& CandidateTable() {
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
  return QChar::fromLatin1("0123456789ABCDEF"[address & 15]);
}

QChar AlignmentDigit() { return AlignmentDigitOf(CurrentCandidate); }
