// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QAreaSeries>
#include <QChart>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QTemporaryDir>

#include "BenchmarkRun.h"
#include "ChartArguments.h"
#include "ChartFixtures.h"
#include "ProfileChartScene.h"
#include "ProfileData.h"
#include "ProfileFixtures.h"
#include "ProfileHeatMap.h"

#include <QScatterSeries>
#include <QValueAxis>

namespace {

// Every test starts with a fresh folder that holds SmallProfile as file_; tests that need another
// profile write it beside that one.
class ProfileChartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = folder_.filePath("profile.json");
    WriteFile(file_, SmallProfile());
  }
  QTemporaryDir folder_;
  QString file_;
};

// The four cases are two offsets with two places of difference each, in the order of the file:
// index 0 and 1 share the offsets 0/0. The later tests rely on this order when they pick cases and
// panels by index.
TEST_F(ProfileChartTest, ReadsEveryCaseWithACurvePerRoutine) {
  ASSERT_TRUE(IsProfileFile(file_));
  const ProfileData data = ReadProfile(file_);
  EXPECT_EQ(data.Routines, (QStringList{"CompareMem_A", "CompareMem_B"}));
  ASSERT_EQ(data.Cases.size(), 4u);
  EXPECT_EQ(data.Cases[1].Offsets, "0/0");
  EXPECT_EQ(data.Cases[1].Difference, "last");
  ASSERT_EQ(data.Cases[0].Curves.size(), 2u);
  // The figures are for lengths 0, 1 and 4, so index 2 is length 4.
  ASSERT_EQ(data.Cases[0].Curves[1].Figures.size(), 3u);
  EXPECT_EQ(data.Cases[0].Curves[1].Figures[2].Length, 4);
  EXPECT_DOUBLE_EQ(data.Cases[0].Curves[1].Figures[2].MedianNs, 9);
  // A median of 4 ns with a high 1.1 times as large; the comparison allows for rounding, since 1.1
  // has no exact binary form.
  EXPECT_DOUBLE_EQ(data.Cases[2].Curves[0].Figures[1].HighNs, 4 * 1.1);
  EXPECT_EQ(data.Cases[3].Harness.Figures.size(), 2u);
}

TEST_F(ProfileChartTest, APanelPerCaseWithALineAndABandPerRoutineOnLogarithmicAxes) {
  ProfileChartScene scene(ReadProfile(file_));
  ASSERT_EQ(scene.Panels().size(), 4u);
  for (const ProfilePanelItems& panel : scene.Panels()) {
    ASSERT_EQ(panel.Medians.size(), 2u);
    ASSERT_EQ(panel.Bands.size(), 2u);
    // Three figures were read but two points are drawn, so index 1 of a drawn line is index 2 of
    // the figures.
    EXPECT_EQ(panel.Medians[0]->count(), 2) << "length 0 has no place on a log axis";
    EXPECT_EQ(panel.Bands[1]->upperSeries()->count(), 2);
    EXPECT_EQ(panel.Harness->count(), 2);
    // With length 0 gone, the axis runs from the smallest length left to the largest.
    EXPECT_EQ(panel.LengthAxis->min(), 1);
    EXPECT_EQ(panel.LengthAxis->max(), 4);
    // One scale for all: from the smallest low to the largest high, by decades.
    EXPECT_EQ(panel.TimeAxis->min(), 1);
    // The ends are whole powers of ten, so a largest high of just over 10 already takes the axis
    // to 100.
    EXPECT_EQ(panel.TimeAxis->max(), 100);
  }
  // Rows by offsets, columns by difference place.
  EXPECT_EQ(scene.Panels()[1].Chart->geometry().top(), scene.Panels()[0].Chart->geometry().top());
  // Two places of difference fill a row, so panel 2 is the first of the second row.
  EXPECT_GT(scene.Panels()[2].Chart->geometry().top(), scene.Panels()[0].Chart->geometry().top());
  EXPECT_NE(RoutinePen(0).color(), RoutinePen(1).color());
}

TEST_F(ProfileChartTest, TheRelativeViewDrawsEachRoutineOverTheFastestAndRingsSpoiledPoints) {
  // A copy that can be changed: the marks must be set before the scene is built from it.
  ProfileData data = ReadProfile(file_);
  // Offsets 0/0, none: A takes 3 and 6 ns at 1 and 4, B 3 and 9; the point
  // at 4 was spoiled.
  data.Cases[0].Curves[0].Figures[2].Spoiled = true;
  data.Cases[0].Curves[1].Figures[2].Spoiled = true;
  ProfileChartScene scene(data, ProfileScale::Relative);
  ASSERT_EQ(scene.Panels().size(), 4u);
  const ProfilePanelItems& panel = scene.Panels()[0];
  ASSERT_EQ(panel.Medians.size(), 2u);
  EXPECT_EQ(panel.Harness, nullptr) << "no harness cost over the fastest";
  ASSERT_NE(panel.RatioAxis, nullptr);
  // Each time is divided by the fastest at the same length, so no ratio can be below 1.
  EXPECT_EQ(panel.RatioAxis->min(), 1);
  ASSERT_EQ(panel.Medians[1]->count(), 2);
  EXPECT_DOUBLE_EQ(panel.Medians[0]->at(0).y(), 1);    // a tie at 1
  EXPECT_DOUBLE_EQ(panel.Medians[1]->at(0).y(), 1);
  EXPECT_DOUBLE_EQ(panel.Medians[0]->at(1).y(), 1);    // A fastest at 4
  EXPECT_DOUBLE_EQ(panel.Medians[1]->at(1).y(), 1.5);  // B 9 ns over A's 6
  // Both lines ringed at the spoiled point, nothing in the other panels.
  ASSERT_EQ(panel.Spoiled->count(), 2);
  // Rings count per line, not per length: A and B each give one, both at x = 4.
  EXPECT_EQ(panel.Spoiled->at(0).x(), 4);
  EXPECT_EQ(scene.Panels()[1].Spoiled->count(), 0);
}

TEST_F(ProfileChartTest, HeatMapCellsComeFromTheirOffsets) {
  const ProfileData data = ReadProfile(file_);
  // A request is routine, length and, if wanted, place of difference. The short "B" finds
  // CompareMem_B.
  const HeatMapCells cells = HeatMapOf(data, ReadHeatMapRequest("B:4:last"));
  EXPECT_EQ(cells.Routine, "CompareMem_B");
  EXPECT_EQ(cells.Difference, "last");
  // Cells lie in one array of 16 by 16, the first offset times 16 plus the second: 0/0 is cell 0,
  // and 1/0 is cell 16.
  EXPECT_EQ(cells.MedianNs[0 * 16 + 0], 9);
  EXPECT_EQ(cells.MedianNs[1 * 16 + 0], 10);
  // Offsets the profile did not measure leave the cell without a value, which keeps them apart
  // from a time of 0.
  EXPECT_FALSE(cells.MedianNs[0 * 16 + 1]);
  EXPECT_EQ(HeatMapOf(data, ReadHeatMapRequest("CompareMem_A:1")).Difference, "none");  // the file's first
  HeatMapScene scene(cells, data.Title);
  EXPECT_GT(scene.Size().width(), 16 * 40);

  // These requests are well formed but ask for something the profile lacks, so they end in
  // ChartInputError; the malformed ones further down end in UsageError before a profile is needed.
  const struct {
    const char* Request;
    const char* Expected;
  } refused[] = {{"C:4", "the profile has no routine \"C\""},
                 {"A:5", "the profile has no point of length 5 with difference none"},
                 {"A:4:middle", "no point of length 4 with difference middle"}};
  for (const auto& item : refused) {
    try {
      HeatMapOf(data, ReadHeatMapRequest(item.Request));
      // Reached only if nothing was thrown.
      ADD_FAILURE() << item.Request;
    } catch (const ChartInputError& error) {
      EXPECT_NE(std::string(error.what()).find(item.Expected), std::string::npos) << error.what();
    }
  }
  // In turn: no length, a length that is no number, no routine, a part too many, and two lengths
  // with a sign. Qt's own number parsing would take "+4", so the plus sign needs a check of its
  // own.
  for (const char* malformed : {"A", "A:x", ":4", "A:4:none:x", "A:-1", "A:+4"})
    EXPECT_THROW(ReadHeatMapRequest(malformed), UsageError) << malformed;
}

TEST_F(ProfileChartTest, OtherFilesAreNoProfiles) {
  const QString results = folder_.filePath("CompareMem_2.0.1_Benchmark_Test.txt");
  WriteFile(results, SmallRun());
  EXPECT_FALSE(IsProfileFile(results));
  const QString other = folder_.filePath("other.json");
  WriteFile(other, "{\"program\": \"tessarine-rank\"}");
  EXPECT_FALSE(IsProfileFile(other));
  EXPECT_THROW(ReadProfile(other), ChartInputError);
  // The right program name is not enough: a profile without points has nothing to draw and is
  // refused on reading.
  WriteFile(other, "{\"program\": \"tessarine-profile\", \"points\": []}");
  EXPECT_THROW(ReadProfile(other), ChartInputError);
}

// A hand-made profile may hold offsets that are no cell of the map: they are
// left out, never used as an index.
TEST_F(ProfileChartTest, AHeatMapLeavesOutOffsetsThatAreNoCell) {
  const QString odd = folder_.filePath("odd.json");
  // Only 2/5 is a cell. Taken as indexes, -3/0 would give -48 and 16/0 would give 256, one past
  // the last of the 256 cells.
  WriteFile(odd, GridProfile({"-3/0", "0/-1", "16/0", "x/y", "1/2/3", "", "2/5"}, {"none"}, 1));
  const HeatMapCells cells = HeatMapOf(ReadProfile(odd), ReadHeatMapRequest("R0:4"));
  int measured = 0;
  for (const auto& cell : cells.MedianNs) measured += cell.has_value();
  EXPECT_EQ(measured, 1);
  // Row 2, column 5: cell 37.
  EXPECT_EQ(cells.MedianNs[2 * 16 + 5], 10);
}

// Every panel costs memory to draw: a profile of many cases or routines is
// drawn in part, within a stated bound, and the picture says so.
TEST_F(ProfileChartTest, APictureHoldsABoundedNumberOfPanelsAndRoutinesAndSaysSo) {
  QStringList twenty;
  // Offsets 0/0 to 19/0. With the five places they make 100 cases, with two places 40.
  for (int n = 0; n < 20; ++n) twenty.append(QStringLiteral("%1/0").arg(n));
  const QStringList fivePlaces{"none", "first", "middle", "last", "elsewhere"};
  // One grid within the bounds, then one for each bound: 64 panels, 128 routines, and 2048 lines
  // in all. The last one passes neither of the first two, yet 2048 / 101 allows only 20 whole
  // panels.
  const struct {
    QStringList Offsets;
    QStringList Places;
    int Routines;
    size_t Panels;
    size_t RoutinesDrawn;
    const char* Note;
  } cases[] = {
      {{"0/0", "1/0"}, {"none", "last"}, 3, 4, 3, ""},
      {twenty, fivePlaces, 1, 64, 1, "64 of 100 cases drawn"},
      {{"0/0"}, {"none"}, 200, 1, 128, "the first 128 of 200 routines drawn"},
      {twenty, {"none", "last"}, 101, 20, 101, "20 of 40 cases drawn"},  // 2048 lines of 101 routines each
  };
  for (const auto& item : cases) {
    const QString name = folder_.filePath("grid.json");
    WriteFile(name, GridProfile(item.Offsets, item.Places, item.Routines));
    ProfileChartScene scene(ReadProfile(name));
    EXPECT_EQ(scene.Panels().size(), item.Panels) << item.Note;
    EXPECT_EQ(scene.Panels().front().Medians.size(), item.RoutinesDrawn) << item.Note;
    // An empty note in the table means that nothing was left out, so the scene must not claim
    // otherwise. For the rest only the start is compared, which leaves the note free to go on.
    if (*item.Note == 0)
      EXPECT_TRUE(scene.LeftOutNote().isEmpty()) << scene.LeftOutNote().toStdString();
    else
      EXPECT_TRUE(scene.LeftOutNote().startsWith(QLatin1String(item.Note))) << scene.LeftOutNote().toStdString();
    // Bounds the area, 21 million in the scene's units, and not each side, so a picture may be
    // tall or wide.
    EXPECT_LE(scene.Size().height() * scene.Size().width(), 7000.0 * 3000);
  }
}

}  // namespace
