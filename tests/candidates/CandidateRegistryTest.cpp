// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>

#include "CandidateRegistry.h"
#include "FakeWindow.h"
#include "HarnessError.h"
#include "PlacementTable.h"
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
  // Entry 1 rather than entry 0 is selected first, so a rejected index that fell back to the
  // reference would show in the check of the slot.
  SelectCandidate(1);
  const CompareMemFunction before = CurrentCandidate;
  // The bounds are tried from both sides: -1 lies just below the first index, and size() is the
  // first one past the end, since the last valid index is size() - 1.
  for (int index : {-1, static_cast<int>(CandidateTable().size()), static_cast<int>(CandidateTable().size()) + 1, 1000}) {
    try {
      SelectCandidate(index);
      FAIL() << index;
    } catch (const HarnessError& error) {
      EXPECT_STREQ(error.what(), "Invalid Function Number");
    }
    // Compared after each index, so a call that wrote the slot before throwing fails here too.
    EXPECT_EQ(CurrentCandidate, before);
  }
}

TEST(CandidateRegistry, SelectionHandlerFollowsTheWindowsIndex) {
  FakeWindow window;
  const int last = window.CandidateCount() - 1;
  // The test never calls SelectCandidate itself, so the slot has to change through the window.
  // Going to the last entry first keeps the later check for index 0 from passing on a leftover
  // value.
  window.SetSelectedCandidateIndex(last);
  EXPECT_EQ(CurrentCandidate, CandidateTable().back().Routine);
  window.SetSelectedCandidateIndex(0);
  EXPECT_EQ(CurrentCandidate, &CompareMem);
}

TEST(CandidateRegistry, AlignmentDigitIsTheLastUpperCaseHexDigit) {
  // These are plain numbers cast to function pointers and never called. Only the low four bits
  // decide the digit: 0x100C ends in 12, shown as C.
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
  const auto& table = CandidateTable();
  // Fatal on purpose: the loops below index the table by arithmetic and would run past its end if
  // it were shorter than the placement table.
  ASSERT_EQ(table.size(), PlacedCandidateCount) << "the candidate table against tests/candidates/PlacementTable.h";
  for (size_t algorithm = 0; algorithm < std::size(Placements); ++algorithm) {
    for (size_t copy = 0; copy < 4; ++copy) {
      // Entry 0 is the reference, and after it each algorithm takes four consecutive entries. Copy
      // 3 of algorithm 2 is therefore entry 1 + 8 + 3 = 12.
      const CandidateEntry& entry = table[1 + 4 * algorithm + copy];
      EXPECT_EQ(AlignmentDigitOf(entry.Routine), QChar::fromLatin1(OffsetDigit(Placements[algorithm].Offsets[copy])))
          << entry.DisplayName.toStdString();
    }
  }
}

// Throws for an unknown name, so a renamed candidate fails the test with that name in the message.
const CandidateEntry& EntryNamed(const std::string& name) {
  for (const CandidateEntry& entry : CandidateTable())
    if (entry.DisplayName.toStdString() == name) return entry;
  throw std::runtime_error(name + " is not in the candidate table");
}

TEST(CandidateRegistry, HoldsTheReferenceAndEveryCopyInListOrder) {
  const SavedGlobalState saved;
  const auto& table = CandidateTable();
  ASSERT_EQ(table.size(), PlacedCandidateCount) << "the candidate table against tests/candidates/PlacementTable.h";
  for (size_t algorithm = 0; algorithm < std::size(Placements); ++algorithm)
    for (int copy = 0; copy < 4; ++copy)
      EXPECT_EQ(table[1 + 4 * algorithm + copy].DisplayName.toStdString(), CopyName(Placements[algorithm].Stem, copy));
  const int last = static_cast<int>(table.size()) - 1;
  SelectCandidate(last);
  EXPECT_EQ(CurrentCandidate, table[last].Routine);
  // Copy a's digit follows the placement table.
  EXPECT_EQ(AlignmentDigitOf(EntryNamed("CompareMem_TRV_Pas_9_a").Routine), u'8');
  // The expected digits are literals here, not values computed from Placements, so a wrong offset
  // in the placement table cannot hide by changing both sides at once.
  EXPECT_EQ(AlignmentDigitOf(EntryNamed("CompareMem_Nox_IA32_5_b").Routine), u'C');
}

}  // namespace
