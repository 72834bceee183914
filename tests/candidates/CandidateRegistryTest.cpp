#include <gtest/gtest.h>

#include "CandidateRegistry.h"
#include "FakeWindow.h"
#include "HarnessError.h"
#include "SavedGlobalState.h"

namespace {

TEST(CandidateRegistry, IndexZeroIsTheReference) {
  const SavedGlobalState saved;
  ASSERT_FALSE(CandidateTable().empty());
  EXPECT_EQ(CandidateTable()[0].DisplayName, QStringLiteral("CompareMemRTL"));
  EXPECT_EQ(CandidateTable()[0].Routine, &CompareMem);
  SelectCandidate(0);
  EXPECT_EQ(CurrentCandidate, &CompareMem);
}

TEST(CandidateRegistry, AnIndexOutsideTheTableRaisesAndKeepsTheSlot) {
  const SavedGlobalState saved;
  SelectCandidate(1);
  const CompareMemFunction before = CurrentCandidate;
  for (int index : {-1, static_cast<int>(CandidateTable().size()), 101, 1000}) {
    try {
      SelectCandidate(index);
      FAIL() << index;
    } catch (const HarnessError& error) {
      EXPECT_STREQ(error.what(), "Invalid Function Number");
    }
    EXPECT_EQ(CurrentCandidate, before);
  }
}

TEST(CandidateRegistry, SelectionHandlerFollowsTheWindowsIndex) {
  FakeWindow window;
  const int last = window.CandidateCount() - 1;
  window.SetSelectedCandidateIndex(last);
  EXPECT_EQ(CurrentCandidate, CandidateTable().back().Routine);
  window.SetSelectedCandidateIndex(0);
  EXPECT_EQ(CurrentCandidate, &CompareMem);
}

TEST(CandidateRegistry, AlignmentDigitIsTheLastUpperCaseHexDigit) {
  for (uintptr_t address : {uintptr_t{0x1000}, uintptr_t{0x1004}, uintptr_t{0x100C}, uintptr_t{0x7FFA}}) {
    const auto routine = reinterpret_cast<CompareMemFunction>(address);
    EXPECT_EQ(AlignmentDigitOf(routine), QChar::fromLatin1("0123456789ABCDEF"[address & 15]));
  }
  EXPECT_EQ(AlignmentDigitOf(reinterpret_cast<CompareMemFunction>(uintptr_t{0x123C})), u'C');
}

}  // namespace

namespace {

TEST(CandidateRegistry, HoldsAllHundredAndOneEntriesInListOrder) {
  const SavedGlobalState saved;
  const auto& table = CandidateTable();
  ASSERT_EQ(table.size(), 101u);
  const std::pair<int, const char*> landmarks[] = {
      {1, "CompareMem_TRV_Pas_9_a"},    {12, "CompareMem_TRV_IA32_7_d"},  {13, "CompareMem_TRV_MMX_1_a"},
      {24, "CompareMem_TRV_SSE3_1_d"},  {25, "CompareMem_Nox_Pas_4_a"},   {36, "CompareMem_Nox_IA32_5_d"},
      {37, "CompareMem_QUM_IA32_1_a"},  {52, "CompareMem_GDX_IA32_3_d"},  {53, "CompareMem_TRV_SSE2_2_a"},
      {92, "CompareMem_TRV_SSE2_11_d"}, {93, "CompareMem_TRV_SSE3_2_a"},  {100, "CompareMem_TRV_SSE2_12_d"},
  };
  for (const auto& [index, name] : landmarks) EXPECT_EQ(table[index].DisplayName.toStdString(), name);
  SelectCandidate(100);
  EXPECT_EQ(CurrentCandidate, table[100].Routine);
  // Copy a's digit follows the placement table.
  EXPECT_EQ(AlignmentDigitOf(table[1].Routine), u'8');   // TRV_Pas_9_a
  EXPECT_EQ(AlignmentDigitOf(table[34].Routine), u'C');  // Nox_IA32_5_b
}

}  // namespace
