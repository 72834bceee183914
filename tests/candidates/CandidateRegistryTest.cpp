#include <gtest/gtest.h>

#include "CandidateRegistry.h"
#include "FakeWindow.h"
#include "HarnessError.h"

namespace {

TEST(CandidateRegistry, IndexZeroIsTheReference) {
  ASSERT_FALSE(CandidateTable().empty());
  EXPECT_EQ(CandidateTable()[0].DisplayName, QStringLiteral("CompareMemRTL"));
  EXPECT_EQ(CandidateTable()[0].Routine, &CompareMem);
  SelectCandidate(0);
  EXPECT_EQ(CurrentCandidate, &CompareMem);
}

TEST(CandidateRegistry, AnIndexOutsideTheTableRaisesAndKeepsTheSlot) {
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
