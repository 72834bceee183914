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

namespace {

class ProfileChartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = folder_.filePath("profile.json");
    WriteFile(file_, SmallProfile());
  }
  QTemporaryDir folder_;
  QString file_;
};

TEST_F(ProfileChartTest, ReadsEveryCaseWithACurvePerRoutine) {
  ASSERT_TRUE(IsProfileFile(file_));
  const ProfileData data = ReadProfile(file_);
  EXPECT_EQ(data.Routines, (QStringList{"CompareMem_A", "CompareMem_B"}));
  ASSERT_EQ(data.Cases.size(), 4u);
  EXPECT_EQ(data.Cases[1].Offsets, "0/0");
  EXPECT_EQ(data.Cases[1].Difference, "last");
  ASSERT_EQ(data.Cases[0].Curves.size(), 2u);
  ASSERT_EQ(data.Cases[0].Curves[1].Figures.size(), 3u);
  EXPECT_EQ(data.Cases[0].Curves[1].Figures[2].Length, 4);
  EXPECT_DOUBLE_EQ(data.Cases[0].Curves[1].Figures[2].MedianNs, 9);
  EXPECT_DOUBLE_EQ(data.Cases[2].Curves[0].Figures[1].HighNs, 4 * 1.1);
  EXPECT_EQ(data.Cases[3].Harness.Figures.size(), 2u);
}

TEST_F(ProfileChartTest, APanelPerCaseWithALineAndABandPerRoutineOnLogarithmicAxes) {
  ProfileChartScene scene(ReadProfile(file_));
  ASSERT_EQ(scene.Panels().size(), 4u);
  for (const ProfilePanelItems& panel : scene.Panels()) {
    ASSERT_EQ(panel.Medians.size(), 2u);
    ASSERT_EQ(panel.Bands.size(), 2u);
    EXPECT_EQ(panel.Medians[0]->count(), 2) << "length 0 has no place on a log axis";
    EXPECT_EQ(panel.Bands[1]->upperSeries()->count(), 2);
    EXPECT_EQ(panel.Harness->count(), 2);
    EXPECT_EQ(panel.LengthAxis->min(), 1);
    EXPECT_EQ(panel.LengthAxis->max(), 4);
    // One scale for all: from the smallest low to the largest high, by decades.
    EXPECT_EQ(panel.TimeAxis->min(), 1);
    EXPECT_EQ(panel.TimeAxis->max(), 100);
  }
  // Rows by offsets, columns by difference place.
  EXPECT_EQ(scene.Panels()[1].Chart->geometry().top(), scene.Panels()[0].Chart->geometry().top());
  EXPECT_GT(scene.Panels()[2].Chart->geometry().top(), scene.Panels()[0].Chart->geometry().top());
  EXPECT_NE(RoutinePen(0).color(), RoutinePen(1).color());
}

TEST_F(ProfileChartTest, HeatMapCellsComeFromTheirOffsets) {
  const ProfileData data = ReadProfile(file_);
  const HeatMapCells cells = HeatMapOf(data, ReadHeatMapRequest("B:4:last"));
  EXPECT_EQ(cells.Routine, "CompareMem_B");
  EXPECT_EQ(cells.Difference, "last");
  EXPECT_EQ(cells.MedianNs[0 * 16 + 0], 9);
  EXPECT_EQ(cells.MedianNs[1 * 16 + 0], 10);
  EXPECT_FALSE(cells.MedianNs[0 * 16 + 1]);
  EXPECT_EQ(HeatMapOf(data, ReadHeatMapRequest("CompareMem_A:1")).Difference, "none");  // the file's first
  HeatMapScene scene(cells, data.Title);
  EXPECT_GT(scene.Size().width(), 16 * 40);

  const struct {
    const char* Request;
    const char* Expected;
  } refused[] = {{"C:4", "the profile has no routine \"C\""},
                 {"A:5", "the profile has no point of length 5 with difference none"},
                 {"A:4:middle", "no point of length 4 with difference middle"}};
  for (const auto& item : refused) {
    try {
      HeatMapOf(data, ReadHeatMapRequest(item.Request));
      ADD_FAILURE() << item.Request;
    } catch (const ChartInputError& error) {
      EXPECT_NE(std::string(error.what()).find(item.Expected), std::string::npos) << error.what();
    }
  }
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
  WriteFile(other, "{\"program\": \"tessarine-profile\", \"points\": []}");
  EXPECT_THROW(ReadProfile(other), ChartInputError);
}

}  // namespace
