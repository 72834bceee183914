// SPDX-License-Identifier: MIT
#include "ProfileReport.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "ProfileStatistics.h"

namespace {

// Two routines and the empty one at two lengths of one case: A is twice as
// fast as B at 4, B and A are even at 8; B is wrong at 8.
PointFigures Point(int32_t Length, std::vector<double> A, std::vector<double> B, bool BWrong) {
  PointFigures point;
  point.Length = Length;
  point.Offsets = {0, 1};
  point.Place = DifferencePlace::Last;
  // Calls, Ns and Wrong share one index: 0 is A, 1 is B, and the last entry is the empty routine.
  point.Calls = {100, 50, 1000};
  // The seven times of the empty routine have the median 1.5, the harness cost that the tests
  // below expect.
  point.Ns = {A, B, {1.5, 1.4, 1.6, 1.5, 1.5, 1.4, 1.6}};
  point.Wrong = {false, BWrong, false};
  return point;
}

// Figures set by hand, seven rounds each, so that the results can be worked out on paper. At
// length 4 the medians are 10 for A and 21 for B; at length 8 both are 12.1.
ProfileMeasurement Fixture() {
  ProfileMeasurement measurement;
  measurement.Points = {Point(4, {10, 11, 10, 10.5, 10, 11, 10}, {20, 22, 21, 20, 20.5, 21, 22}, false),
                        Point(8, {12, 12.2, 12.1, 12, 12.3, 12, 12.1}, {12.1, 12, 12.2, 12.1, 12, 12.3, 12}, true)};
  measurement.PointCount = 3;  // one point short: time ran out
  measurement.Seconds = 2;
  measurement.CounterReason = "not supported: No such file or directory";
  return measurement;
}

// The reports take the names from here; the routines are not called, so their pointers can be
// null.
const std::vector<ProfileRoutine> Routines = {{"CompareMem_A", nullptr, nullptr}, {"CompareMem_B", nullptr, nullptr}};

TEST(ProfileReport, StandingsComeFromPairedRounds) {
  const ProfileMeasurement measurement = Fixture();
  const LengthStanding four = StandingAt(measurement.Points[0]);
  ASSERT_EQ(four.Routines.size(), 2u);  // the empty routine takes no part
  // Ratios are taken against the fastest routine, which therefore has exactly 1 itself.
  EXPECT_DOUBLE_EQ(four.Routines[0].Ratio, 1);
  // B over A, round by round, is 2, 2, 2.1, 1.90, 2.05, 1.91 and 2.2, with the median 2. Dividing
  // the two medians instead would give 21 / 10 = 2.1.
  EXPECT_NEAR(four.Routines[1].Ratio, 2, 0.11);
  // Even the low end of the interval lies above the tie margin, so B does not count as tied at
  // length 4.
  EXPECT_GT(four.Routines[1].RatioLow, 1 + TieMargin);
  const std::vector<CrossoverRange> ranges = CaseCrossovers(CasesOf(measurement).front());
  // A wins alone at 4 and ties with B at 8. A tie does not end the range of A, it only enters B in
  // TiedAtTimes. The wrong answer of B at 8 does not take it out of the comparison.
  ASSERT_EQ(ranges.size(), 1u);
  EXPECT_EQ(ranges[0].Fastest, std::vector<int>{0});
  EXPECT_EQ(ranges[0].TiedAtTimes, std::vector<int>{1});
  EXPECT_EQ(HarnessCostOf(measurement).Median, 1.5);
}

TEST(ProfileReport, TextStatesTheHarnessCostTheCutAndTheCrossovers) {
  ProfileContext context;
  context.TimeLimitSeconds = 2;
  const std::string text = ProfileReportText(context, Routines, Fixture());
  // The column heads drop the prefix CompareMem_, while the crossovers and the list of wrong
  // answers keep the full names. The mark ! after 12.10 belongs to B, which is wrong at 8.
  for (const char* expected :
       {"Harness cost per call (the empty routine; part of every figure, not subtracted): 1.50 ns",
        "Time ran out (--time 2s) after 2 of 3 points", "Offsets 0/1, difference last: median ns per call",
        "  length       A       B   empty", "      8    12.10  12.10!    1.50", "Crossovers:",
        "Spoiled points: 0 of 2 (marked *, left out of the crossovers)",
        "and 0.75 ns slower", "the harness cost included (totals)",
        "          4-8  CompareMem_A (tied at times with CompareMem_B)",
        "Wrong answers of CompareMem_B at length@offsets/difference: 8@0/1/last"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

TEST(ProfileReport, ManyRoutinesGoOnInBlocksOfColumnsWithin100Columns) {
  // Fourteen routines with candidate-long names: two blocks of columns.
  std::vector<ProfileRoutine> routines;
  PointFigures point;
  point.Length = 64;
  point.Offsets = {0, 0};
  point.Place = DifferencePlace::None;
  // Fifteen turns for fourteen routines: the last adds the figures of the empty routine, which has
  // no entry in routines.
  for (int n = 0; n <= 14; ++n) {
    if (n < 14) routines.push_back({"CompareMem_TRV_SSE2_" + std::to_string(10 + n) + "_a", nullptr, nullptr});
    point.Calls.push_back(100);
    // Equal rounds, each routine 1 ns slower than the one before it, so there is no spread in the
    // figures.
    point.Ns.push_back(std::vector<double>(7, 10.0 + n));
    point.Wrong.push_back(false);
  }
  ProfileMeasurement measurement;
  measurement.Points = {point};
  measurement.PointCount = 1;
  const std::string text = ProfileReportText(ProfileContext{}, routines, measurement);
  size_t start = 0;
  // Takes the text line by line; end - start is the width without the line break, and start moves
  // past the break before the next search.
  for (size_t end = text.find('\n'); end != std::string::npos; start = end + 1, end = text.find('\n', start))
    EXPECT_LE(end - start, 100u) << text.substr(start, end - start);
  // Eleven characters are the length of CompareMem_, which the column heads leave out.
  for (const ProfileRoutine& routine : routines)
    EXPECT_NE(text.find(" " + routine.Name.substr(11)), std::string::npos) << routine.Name;
  // Both blocks have the length column and the row of length 64.
  size_t rows = 0;
  for (size_t at = text.find("\n     64 "); at != std::string::npos; at = text.find("\n     64 ", at + 1)) ++rows;
  EXPECT_GE(rows, 2u) << text;
}

TEST(ProfileReport, CsvHasALinePerPointAndRoutineWithItsInterval) {
  const std::string csv = ProfileCsv(Routines, Fixture());
  // The header and, for 2 points, a line for each of A, B and the empty routine: 7 lines.
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1 + 2 * 3);
  EXPECT_EQ(csv.substr(0, csv.find('\n')),
            "offsets,difference,length,routine,calls_per_batch,rounds,median_ns,low_ns,high_ns,coverage,"
            "median_cycles,wrong,quiet_rounds,spoiled,format_version");
  // The interval runs from the smallest to the largest of the seven rounds, 10 to 11. It holds the
  // true median with probability 1 - 2 / 2^7 = 0.9844, the coverage. The field after it,
  // median_cycles, is empty because the fixture has no cycle counts.
  EXPECT_NE(csv.find("0/1,last,4,CompareMem_A,100,7,10.000,10.000,11.000,0.9844,,no,7,no,2\n"), std::string::npos)
      << csv;
  EXPECT_NE(csv.find("0/1,last,8,CompareMem_B,50,7,"), std::string::npos);
  EXPECT_NE(csv.find(",yes,7,no,2\n"), std::string::npos);
  EXPECT_NE(csv.find("0/1,last,8,(empty routine),1000,7,1.500,"), std::string::npos);
}

TEST(ProfileReport, JsonHoldsContextRawFiguresAndCrossovers) {
  ProfileContext context;
  // The largest 64-bit value, 2^64 - 1. A JSON number read as a double would round it, so the seed
  // is expected as a string.
  context.Seed = 18446744073709551615u;
  // Length 16 is in the grid but has no point in the fixture: 2 of 3 points are measured, so
  // complete has to be false.
  const ProfileGrid grid{{4, 8, 16}, {{0, 1}}, {DifferencePlace::Last}, false};
  const QJsonObject json =
      QJsonDocument::fromJson(QByteArray::fromStdString(ProfileJson(context, Routines, grid, Fixture()))).object();
  EXPECT_EQ(json["program"].toString(), "tessarine-profile");
  EXPECT_EQ(json["format_version"].toInt(), ProfileFormatVersion);
  EXPECT_EQ(json["context"]["seed"].toString(), "18446744073709551615");
  EXPECT_FALSE(json["context"]["complete"].toBool());
  EXPECT_EQ(json["context"]["pointsMeasured"].toInt(), 2);
  EXPECT_EQ(json["grid"]["lengths"].toArray().size(), 3);
  const QJsonArray points = json["points"].toArray();
  ASSERT_EQ(points.size(), 2);
  const QJsonObject b = points[1].toObject()["figures"].toArray()[1].toObject();
  EXPECT_EQ(b["routine"].toString(), "CompareMem_B");
  EXPECT_TRUE(b["wrong"].toBool());
  EXPECT_EQ(b["ns"].toArray().size(), 7);
  // The fourth of the seven sorted times 12, 12, 12, 12.1, 12.1, 12.2 and 12.3.
  EXPECT_DOUBLE_EQ(b["medianNs"].toDouble(), 12.1);
  // The empty routine stands under harness, apart from the figures of the routines.
  EXPECT_EQ(points[0].toObject()["harness"].toObject()["routine"].toString(), EmptyRoutineName);
  const QJsonArray ranges = json["crossovers"].toArray()[0].toObject()["ranges"].toArray();
  ASSERT_EQ(ranges.size(), 1);
  // Both ends belong to the range, and both are measured lengths.
  EXPECT_EQ(ranges[0].toObject()["from"].toInt(), 4);
  EXPECT_EQ(ranges[0].toObject()["to"].toInt(), 8);
  EXPECT_EQ(ranges[0].toObject()["fastest"].toArray()[0].toString(), "CompareMem_A");
  EXPECT_EQ(ranges[0].toObject()["tiedAtTimes"].toArray()[0].toString(), "CompareMem_B");
  EXPECT_TRUE(ranges[0].toObject()["interruptions"].toArray().isEmpty());
  EXPECT_EQ(json["pairCrossovers"].toArray().size(), 1);  // one case, one pair
}

}  // namespace
