// SPDX-License-Identifier: MIT
// The profile under bursts of the host: rounds a burst slowed are left out
// of a point's figures, a point a burst covered is marked, and no crossover
// rests on a marked point.
#include "SpoiledPoints.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "ProfileReport.h"
#include "ProfileStatistics.h"

namespace {

// Routines A and B and the empty routine over 15 rounds, with a little
// noise; Slow: rounds every entry takes Factor times as long in; HitA: A
// alone takes that long in them (a burst that met A's batches).
PointFigures Point(int32_t Length, double A, double B, double Empty, std::vector<int> Slow = {}, double Factor = 1,
                   bool HitAOnly = false) {
  PointFigures point;
  point.Length = Length;
  point.Offsets = {0, 0};
  point.Place = DifferencePlace::None;
  point.Calls = {100, 100, 1000};
  point.Wrong = {false, false, false};
  point.Ns.assign(3, {});
  for (int round = 0; round < 15; ++round) {
    const bool slow = std::find(Slow.begin(), Slow.end(), round) != Slow.end();
    const double wobble = 1 + 0.004 * ((round * 7) % 5);
    point.Ns[0].push_back(A * wobble * (slow ? Factor : 1));
    point.Ns[1].push_back(B * wobble * (slow && !HitAOnly ? Factor : 1));
    point.Ns[2].push_back(Empty * wobble * (slow && !HitAOnly ? Factor : 1));
  }
  FindQuietRoundsOf(point);
  return point;
}

TEST(SpoiledPoints, RoundsABurstSlowedAreLeftOutOfThePointsFigures) {
  // Five of fifteen rounds three times as slow: the quiet rounds are the ten.
  const PointFigures point = Point(64, 10, 20, 1.5, {2, 3, 4, 5, 6}, 3.0);
  EXPECT_EQ(point.QuietCount, 10);
  EXPECT_EQ(QuietRoundCount(point), 10);
  EXPECT_EQ(QuietValues(point, 0).size(), 10u);
  EXPECT_LT(NsEstimate(point, 0).High, 10.2);
  PointFigures judged = point;
  JudgePoint(judged, 1.5);
  EXPECT_FALSE(judged.Spoiled);
  // Ten of fifteen slowed: most rounds are gone, and the point is marked.
  PointFigures mostly = Point(64, 10, 20, 1.5, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 3.0);
  JudgePoint(mostly, 1.5);
  EXPECT_TRUE(mostly.Spoiled) << mostly.QuietCount;
}

TEST(SpoiledPoints, APointABurstCoveredWholeIsMarkedByTheEmptyRoutine) {
  // Every round of the point 40 % slow alike: the rounds look quiet among
  // themselves, the empty routine against the other points does not.
  std::vector<PointFigures> points = {Point(8, 10, 20, 1.5), Point(16, 11, 21, 1.5), Point(32, 12, 22, 1.5 * 1.4),
                                      Point(64, 13, 23, 1.5)};
  const double typical = TypicalHarnessNs(points);
  EXPECT_NEAR(typical, 1.5, 0.02);
  for (PointFigures& point : points) JudgePoint(point, typical);
  EXPECT_FALSE(points[0].Spoiled);
  EXPECT_TRUE(points[2].Spoiled);
  EXPECT_NEAR(points[2].Slowdown, 1.4, 0.02);
}

TEST(SpoiledPoints, ARoutineFarSlowerThanAtBothNeighbouringLengthsSpoilsThePoint) {
  // At 32, A alone takes 14 times as long (a burst met its batches, the
  // empty routine ran as ever); a real step, B doubling from 64 on, is no
  // spike: its neighbour at 128 is as slow.
  std::vector<PointFigures> points = {Point(16, 2, 3, 1.5), Point(32, 28, 3.1, 1.5), Point(64, 2.2, 6.5, 1.5),
                                      Point(128, 2.4, 6.6, 1.5)};
  std::vector<PointFigures*> all;
  for (PointFigures& point : points) all.push_back(&point);
  JudgePoints(all);
  EXPECT_EQ(points[1].Spiked, std::vector<size_t>{0});
  EXPECT_TRUE(points[1].Spoiled);
  for (const size_t n : {size_t{0}, size_t{2}, size_t{3}}) {
    EXPECT_FALSE(points[n].Spoiled) << points[n].Length;
    EXPECT_TRUE(points[n].Spiked.empty()) << points[n].Length;
  }
  // Neighbours count within a case only: the same figures in two cases of
  // one point each have no neighbours to be judged by.
  points[1].Offsets = {0, 1};
  JudgePoints(all);
  EXPECT_FALSE(points[1].Spoiled);
}

TEST(SpoiledPoints, NoCrossoverRestsOnASpoiledPoint) {
  // A is ahead at every length; at 32 and 64 a burst met A's batches and
  // also slowed the point's empty routine, so the rounds alone would put B
  // ahead from 32 on.
  ProfileMeasurement measurement;
  measurement.Points = {Point(8, 10, 20, 1.5), Point(16, 10, 20, 1.5), Point(32, 30, 20, 2.4), Point(64, 30, 20, 2.4),
                        Point(128, 10, 20, 1.5), Point(256, 10, 20, 1.5)};
  measurement.PointCount = 6;
  const double typical = TypicalHarnessNs(measurement.Points);
  for (PointFigures& point : measurement.Points) JudgePoint(point, typical);
  ASSERT_TRUE(measurement.Points[2].Spoiled);
  ASSERT_TRUE(measurement.Points[3].Spoiled);
  const ProfileCase item = CasesOf(measurement).front();
  EXPECT_TRUE(CasePairCrossovers(item, 0, 1).empty());
  const std::vector<CrossoverRange> ranges = CaseCrossovers(item);
  ASSERT_EQ(ranges.size(), 1u);
  EXPECT_EQ(ranges[0].Fastest, std::vector<int>{0});
  EXPECT_EQ(ranges[0].From, 8);
  EXPECT_EQ(ranges[0].To, 256);

  // The marks reach the text, the CSV and the JSON.
  const std::vector<ProfileRoutine> routines = {{"CompareMem_A", nullptr, nullptr}, {"CompareMem_B", nullptr, nullptr}};
  const std::string text = ProfileReportText(ProfileContext{}, routines, measurement);
  EXPECT_NE(text.find("Spoiled points: 2 of 6 (marked *, left out of the crossovers)"), std::string::npos) << text;
  EXPECT_NE(text.find("\n     32* "), std::string::npos) << text;
  EXPECT_NE(ProfileCsv(routines, measurement).find("0/0,none,64,CompareMem_A,100,15,"), std::string::npos);
  EXPECT_NE(ProfileCsv(routines, measurement).find(",no,15,yes,2\n"), std::string::npos);
  const ProfileGrid grid{{8, 16, 32, 64, 128, 256}, {{0, 0}}, {DifferencePlace::None}, false};
  const QJsonObject json =
      QJsonDocument::fromJson(QByteArray::fromStdString(ProfileJson(ProfileContext{}, routines, grid, measurement)))
          .object();
  EXPECT_EQ(json["format_version"].toInt(), 2);
  EXPECT_EQ(json["context"]["tieMarginOn"].toString(), "totals");
  EXPECT_TRUE(json["points"][2]["spoiled"].toBool());
  EXPECT_FALSE(json["points"][1]["spoiled"].toBool());
  EXPECT_EQ(json["points"][1]["quietRounds"].toInt(), 15);
}

}  // namespace
