// SPDX-License-Identifier: MIT
#include "ProfileMeasurement.h"

#include <gtest/gtest.h>

#include <map>

#include "WrongCandidates.h"

namespace {

ProfileGrid SmallGrid() {
  return {{0, 7, 8, 16}, {{0, 0}, {3, 7}}, {DifferencePlace::None, DifferencePlace::Last}, false};
}

const std::vector<ProfileRoutine> Routines = {{"reference", CompareMem, nullptr},
                                              {"wrong from eight", WrongFromEightBytes, nullptr}};

TEST(ProfileMeasurement, EveryPointInRoundsWithEveryRoutineAndTheEmptyOne) {
  const ProfileGrid grid = SmallGrid();
  ProfileBuffers buffers(16, false, 1 << 20);
  std::vector<int> done;
  const ProfileMeasurement measurement =
      MeasureProfile(Routines, grid, buffers, {3, 60, 7, {}, PointVisits, {}}, [&](int Done, int Count, const PointFigures&) {
        done.push_back(Done);
        EXPECT_EQ(Count, 14);
      });
  EXPECT_EQ(measurement.PointCount, 14);  // length 0 has no byte to differ: 2 x (4 + 3)
  ASSERT_EQ(measurement.Points.size(), 14u);
  EXPECT_EQ(done.size(), 14u);
  EXPECT_EQ(done.back(), 14);

  // Offsets major, then places, then lengths.
  EXPECT_EQ(measurement.Points[0].Length, 0);
  EXPECT_EQ(measurement.Points[4].Place, DifferencePlace::Last);
  EXPECT_EQ(measurement.Points[4].Length, 7);
  EXPECT_EQ(measurement.Points[7].Offsets, (BlockOffsets{3, 7}));

  for (const PointFigures& point : measurement.Points) {
    ASSERT_EQ(point.Ns.size(), 3u);
    for (size_t n = 0; n < 3; ++n) {
      EXPECT_GE(point.Calls[n], 1);
      ASSERT_EQ(point.Ns[n].size(), 3u);
      for (const double ns : point.Ns[n]) EXPECT_GT(ns, 0);
    }
    EXPECT_FALSE(point.Wrong[0]);
    EXPECT_EQ(point.Wrong[1], point.Place == DifferencePlace::None && point.Length >= 8)
        << point.Length << " " << DifferenceName(point.Place);
    EXPECT_FALSE(point.Wrong[2]);  // the empty routine answers 1 everywhere, and is never wrong
  }
}

TEST(ProfileMeasurement, TheTimeLimitEndsTheRunAfterThePointItRanOutAt) {
  ProfileBuffers buffers(16, false, 1 << 20);
  ProfileSettings settings{3, 0, 1, {}, PointVisits, {}};
  settings.TimeLimitSeconds = 1e-9;
  const ProfileMeasurement measurement = MeasureProfile(Routines, SmallGrid(), buffers, settings, nullptr);
  EXPECT_EQ(measurement.Points.size(), 1u);
  EXPECT_EQ(measurement.PointCount, 14);
}

TEST(ProfileMeasurement, ThePointsRoundsAreSharedOutOverItsVisits) {
  // Visits as many as rounds or more than there are rounds, and one visit:
  // every point has all its rounds, nothing twice; each visit is announced
  // before it (where a run takes turns on processors, it moves then): once,
  // or twice where a spoiled point is measured again.
  for (const int visits : {1, 3, 5, 9}) {
    ProfileBuffers buffers(16, false, 1 << 20);
    std::map<std::pair<int, int>, int> announced;
    const ProfileSettings settings{5, 60, 3, {}, visits, [&](int Point, int Visit) { ++announced[{Point, Visit}]; }};
    const ProfileMeasurement measurement = MeasureProfile(Routines, SmallGrid(), buffers, settings, nullptr);
    ASSERT_EQ(measurement.Points.size(), 14u) << visits;
    for (const PointFigures& point : measurement.Points)
      for (const std::vector<double>& ns : point.Ns) EXPECT_EQ(ns.size(), 5u) << visits;
    EXPECT_EQ(announced.size(), size_t(14 * std::min(visits, 5))) << visits;
    for (const auto& [visit, times] : announced) EXPECT_LE(times, 2) << visits;
  }
}

TEST(ProfileMeasurement, BatchesShareTheTimeLeftWithinTheirBounds) {
  // The share is Remaining / Batches, held between the two bounds: 1 / 1000 is used as it is, 100
  // / 10 is cut down, and 0.001 / 1000 is raised. With no batches left there is nothing to divide
  // by, and the longest batch is the answer.
  const struct {
    double Remaining;
    double Batches;
    double Seconds;
  } cases[] = {
      {1, 1000, 1e-3},
      {100, 10, LongestBatch},
      {0.001, 1000, ShortestBatch},
      {-5, 10, ShortestBatch},  // overrun: the shortest batches, not none
      {1, 0, LongestBatch},
  };
  for (const auto& item : cases)
    EXPECT_DOUBLE_EQ(PlannedBatchSeconds(item.Remaining, item.Batches), item.Seconds) << item.Remaining;
}

}  // namespace
