// SPDX-License-Identifier: MIT
#include "RankRounds.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "CompareMemFunction.h"

namespace {

int64_t Calls = 0;

extern "C" uint8_t CountedCompare(const void* P1, const void* P2, int32_t Length) {
  ++Calls;
  return CompareMem(P1, P2, Length);
}

TEST(RankRounds, EachWorkloadIsVisitedItsNumberOfTimesPerRound) {
  // The first routine counts its calls; it may be timed several times a pass.
  const std::vector<RankedRoutine> routines = {{"counted", CountedCompare, nullptr, false},
                                               {"other", CompareMem, nullptr, false}};
  const struct {
    WorkloadVisits Visits;
    int Repeats;
  } cases[] = {{{1, 1, 1}, 1}, {{1, 3, 2}, 1}, {{2, 1, 4}, 3}};
  for (const auto& item : cases) {
    Calls = 0;
    RoundsPlan plan;
    plan.Seed = 5;
    plan.Rounds = 2;
    plan.Visits = item.Visits;
    plan.FirstRoutineRepeats = item.Repeats;
    const RankMeasurements data = RunRounds(routines, plan, [] { return false; }, [](const RankMeasurements&, auto) {});
    ASSERT_EQ(data.Rounds(), 2);
    // The warm-up times the first slice of each workload once.
    int64_t expected = 0;
    for (size_t k = 0; k < WorkloadKindCount; ++k) {
      expected += data.Slices[k][0].Calls();
      for (const RoundSliceList& slices : data.RoundSlices) {
        // A slice of its own for every visit.
        ASSERT_EQ(slices[k].size(), static_cast<size_t>(item.Visits[k]));
        for (int slice : slices[k]) expected += item.Repeats * data.Slices[k][static_cast<size_t>(slice)].Calls();
      }
      // One figure per round, however many visits made it.
      EXPECT_EQ(data.Nanoseconds[0][k].size(), 2u);
    }
    EXPECT_EQ(Calls, expected) << item.Visits[1];
    const std::vector<int>& first = data.RoundOrders[0];
    EXPECT_EQ(std::count(first.begin(), first.end(), 0), item.Repeats);
    EXPECT_EQ(std::count(first.begin(), first.end(), 1), 1);
  }
}

}  // namespace
