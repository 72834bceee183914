// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "CandidateRegistry.h"
#include "CandidateUnit.h"
#include "CodeRecords.h"
#include "Disassembly.h"
#include "LoopCheck.h"
#include "PlacementTable.h"

extern "C" {
// C linkage keeps these names unmangled, so the strings the last test looks up in the disassembly
// match the symbols.
uint8_t LoopMarkedAtTheWrongLabel(const void*, const void*, int32_t);
uint8_t LoopLeftUnmarked(const void*, const void*, int32_t);
uint8_t LoopWellMarked(const void*, const void*, int32_t);
}

namespace {

// The candidate list shows the reference under a name that differs from its symbol; any other
// display name is looked up unchanged.
std::string SymbolOf(const std::string& DisplayName) {
  return DisplayName == "CompareMemRTL" ? "CompareMem" : DisplayName;
}

std::string Listed(const std::vector<std::string>& Problems) {
  std::string text;
  for (const std::string& problem : Problems) text += "\n  " + problem;
  return text;
}

// The marks in the sources, checked against the code the assembler made of
// them: every loop of every candidate and of the reference is marked, and
// every mark is a loop.
TEST(LoopSpans, EveryCandidateMarksExactlyTheLoopsOfItsCode) {
  const PlacedDisassembly code = DisassemblePlaced(CANDIDATES_LIBRARY_PATH);
  for (const CandidateEntry& entry : CandidateTable()) {
    const std::string name = SymbolOf(entry.DisplayName.toStdString());
    SCOPED_TRACE(name);
    const auto length = CodeLength(reinterpret_cast<const void*>(entry.Routine));
    // Both assertions come before the uses of *length and code.at(name) below. A failure ends the
    // whole test, so the candidates after this one are not checked.
    ASSERT_TRUE(length.has_value()) << "no code record";
    ASSERT_TRUE(code.count(name)) << "not in " CANDIDATES_LIBRARY_PATH;
    const std::vector<LoopSpan> marks = LoopSpans(reinterpret_cast<const void*>(entry.Routine));
    // A routine with no marks and no loop in its code would give the check below nothing to
    // report, so an empty list is caught here.
    EXPECT_FALSE(marks.empty()) << "every candidate loops somewhere";
    EXPECT_TRUE(LoopMarkProblems(code.at(name), static_cast<int>(*length), marks).empty())
        << Listed(LoopMarkProblems(code.at(name), static_cast<int>(*length), marks));
  }
}

TEST(LoopSpans, TheFourCopiesHaveTheSameLoopsAndLength) {
  for (const CandidateAlgorithm& algorithm : CandidateAlgorithms()) {
    SCOPED_TRACE(algorithm.Stem);
    // Copy a is the yardstick for all four. The copies lie at different addresses, yet Start and
    // End must agree, because they count from the routine's entry.
    const auto* first = reinterpret_cast<const void*>(algorithm.Copies[0]);
    for (CompareMemFunction copy : algorithm.Copies) {
      const auto* entry = reinterpret_cast<const void*>(copy);
      EXPECT_EQ(CodeLength(entry), CodeLength(first));
      const std::vector<LoopSpan> spans = LoopSpans(entry);
      const std::vector<LoopSpan> expected = LoopSpans(first);
      // The sizes must match before the loop below indexes both lists with the same n.
      ASSERT_EQ(spans.size(), expected.size());
      for (size_t n = 0; n < spans.size(); ++n) {
        EXPECT_EQ(spans[n].Name, expected[n].Name);
        EXPECT_EQ(spans[n].Start, expected[n].Start);
        EXPECT_EQ(spans[n].End, expected[n].End);
      }
    }
  }
}

// The hot loops the reports name, as the sources label them.
TEST(LoopSpans, NamesComeFromTheLabels) {
  const std::vector<LoopSpan> qum = LoopSpans(reinterpret_cast<const void*>(CandidateAlgorithms()[9].Copies[0]));
  // Index 9 is only a position in the algorithm list. Checking the stem makes a reordered list
  // fail here instead of comparing another algorithm's loops.
  ASSERT_EQ(std::string(CandidateAlgorithms()[9].Stem), "CompareMem_QUM_IA32_1");
  ASSERT_EQ(qum.size(), 2u);
  EXPECT_EQ(qum[0].Name, "pair");
  EXPECT_EQ(qum[0].End - qum[0].Start, 24);  // the 24-byte middle loop
  EXPECT_EQ(qum[1].Name, "byte");
  // The compiler's numbered labels keep their L.
  const std::vector<LoopSpan> portable = LoopSpans(reinterpret_cast<const void*>(CandidateAlgorithms()[0].Copies[0]));
  ASSERT_FALSE(portable.empty());
  EXPECT_EQ(portable[0].Name.substr(0, 1), "L");
  // An ordinary function of this test serves as the negative case: the lookups must answer with an
  // empty list and an empty optional.
  EXPECT_EQ(LoopSpans(reinterpret_cast<const void*>(&SymbolOf)).size(), 0u) << "no placed routine";
  EXPECT_FALSE(CodeLength(reinterpret_cast<const void*>(&SymbolOf)).has_value());
}

// The check itself, on routines marked wrongly on purpose.
TEST(LoopSpans, TheCheckFindsAMarkOnTheWrongLabelAndAnUnmarkedLoop) {
  const PlacedDisassembly code = DisassemblePlaced(LOOP_MARK_FIXTURES_PATH);
  // Name picks the disassembled code and Entry the length and marks, so both must denote the same
  // routine. A name or length that is not found throws, which fails the test.
  const auto problems = [&code](const char* Name, const void* Entry) {
    return LoopMarkProblems(code.at(Name), static_cast<int>(CodeLength(Entry).value()), LoopSpans(Entry));
  };
  const auto wrong = problems("LoopMarkedAtTheWrongLabel", reinterpret_cast<const void*>(&LoopMarkedAtTheWrongLabel));
  // One misplaced mark yields two faults: the mark begins at +2 but the loop at +4, so the mark
  // has no matching branch and the real loop stays uncovered.
  ASSERT_EQ(wrong.size(), 2u) << Listed(wrong);
  EXPECT_EQ(wrong[0], "loop before +2..+9 does not end in a branch back to its start");
  EXPECT_EQ(wrong[1], "the loop +4..+9 has no mark");
  const auto unmarked = problems("LoopLeftUnmarked", reinterpret_cast<const void*>(&LoopLeftUnmarked));
  EXPECT_EQ(unmarked, std::vector<std::string>{"the loop +2..+7 has no mark"});
  // The counterpart to the two faulty routines: correct marks must produce no complaint at all.
  EXPECT_TRUE(problems("LoopWellMarked", reinterpret_cast<const void*>(&LoopWellMarked)).empty())
      << Listed(problems("LoopWellMarked", reinterpret_cast<const void*>(&LoopWellMarked)));
}

}  // namespace
