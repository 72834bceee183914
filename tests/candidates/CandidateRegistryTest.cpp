#include <gtest/gtest.h>

#include <iterator>
#include <utility>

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
  const std::pair<uintptr_t, char16_t> cases[] = {
      {0x1000, u'0'}, {0x1004, u'4'}, {0x100C, u'C'}, {0x7FFA, u'A'},
      {0x123C, u'C'}, {0x4009, u'9'}, {0xFFFF, u'F'}, {0x7F12345678ABCDEB, u'B'},
  };
  for (const auto& [address, digit] : cases)
    EXPECT_EQ(AlignmentDigitOf(reinterpret_cast<CompareMemFunction>(address)), QChar(digit)) << std::hex << address;
}

// The digits of copies a to d of every algorithm, in list order, as the
// placement table gives their entry offsets (0, 4, 8, 12 show as 0, 4, 8, C).
TEST(CandidateRegistry, EveryCopyShowsTheDigitItsPlacementGives) {
  constexpr const char* Digits[] = {
      "804C", "48C0", "048C", "C048", "C048", "48C0", "048C", "048C", "0C84", "048C", "084C", "40C8", "48C0",
      "80C4", "C408", "084C", "4C80", "80C4", "C048", "8C04", "48C0", "084C", "48C0", "48C0", "40C8",
  };
  const auto& table = CandidateTable();
  ASSERT_EQ(table.size(), 1 + 4 * std::size(Digits));
  for (size_t algorithm = 0; algorithm < std::size(Digits); ++algorithm) {
    for (size_t copy = 0; copy < 4; ++copy) {
      const CandidateEntry& entry = table[1 + 4 * algorithm + copy];
      EXPECT_EQ(AlignmentDigitOf(entry.Routine), QChar::fromLatin1(Digits[algorithm][copy]))
          << entry.DisplayName.toStdString();
    }
  }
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
