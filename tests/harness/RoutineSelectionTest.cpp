// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "CandidateRegistry.h"
#include "QStringPrinting.h"
#include "RoutineSelection.h"

namespace {

// Checks that SelectCandidates turns names and patterns into indices of the candidate table, and
// that a pattern without a match is an error. NamesOf maps the indices back to display names, so
// that a mismatch can be read.
QStringList NamesOf(const std::vector<int>& indices) {
  QStringList names;
  for (int index : indices) names << CandidateTable()[index].DisplayName;
  return names;
}

TEST(SelectCandidates, NamesAndPatternsInListOrderEachOnce) {
  // The order asked for does not count: CompareMemRTL is second here but first in the result. The
  // name ending in _b is hit twice, by the pattern and by itself, and appears once.
  const QStringList names = NamesOf(SelectCandidates(
      {"CompareMem_TRV_SSE2_11_?", "CompareMemRTL", "CompareMem_TRV_SSE2_11_b"}, false));
  EXPECT_EQ(names, (QStringList{"CompareMemRTL", "CompareMem_TRV_SSE2_11_a", "CompareMem_TRV_SSE2_11_b",
                                "CompareMem_TRV_SSE2_11_c", "CompareMem_TRV_SSE2_11_d"}));
  // With true the whole table is selected, whatever the list says.
  EXPECT_EQ(SelectCandidates({}, true).size(), CandidateTable().size());
  EXPECT_EQ(SelectCandidates({"CompareMemRTL"}, true).size(), CandidateTable().size());
  EXPECT_TRUE(SelectCandidates({}, false).empty());
}

TEST(SelectCandidates, APatternThatMatchesNothingIsNamed) {
  // A wildcard without a hit, a name in the wrong case and an empty string: each is an error even
  // beside a name that matches.
  for (const QString& pattern : {QString("CompareMem_TRV_SSE9_*"), QString("comparememrtl"), QString("")}) {
    SCOPED_TRACE(pattern.toStdString());
    try {
      SelectCandidates({"CompareMemRTL", pattern}, false);
      FAIL() << "no error";
    } catch (const SelectionError& error) {
      EXPECT_EQ(std::string(error.what()), "no candidate matches \"" + pattern.toStdString() + "\"");
    }
  }
}

}  // namespace
