// SPDX-License-Identifier: MIT
// Comparisons of tessarine-rank --compare --json (or --baseline --json):
// reading, the drawing, and the program writing one.
#include "ComparisonChart.h"

#include <gtest/gtest.h>

#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>

#include "BenchmarkRun.h"
#include "ChartFilesTest.h"

namespace {

// One routine for each outcome: slower, unchanged within the noise, and faster. The raw string
// needs its own delimiter, json, because texts such as "slower (conditions differ)" contain a
// bracket followed by a quote, which would end a plain raw string early.
const QByteArray Comparison = R"json({"program": "tessarine-rank", "format_version": 2, "comparison": {
    "baseline": "before.json", "new": "after.json", "reference": "CompareMemRTL",
    "noisePercent": 1.5, "noiseSource": "the least noise allowed for",
    "warnings": ["the load differed: 1.00 in the baseline, 9.00 in the new run"],
    "routines": [
      {"name": "Tuned", "percent": 4.9, "lowPercent": 4.1, "highPercent": 5.6, "verdict": "slower",
       "verdictText": "slower (conditions differ)", "markedUnchanged": false},
      {"name": "CompareMem_QUM_IA32_1_a", "percent": -0.2, "lowPercent": -0.9, "highPercent": 0.6,
       "verdict": "no change beyond the noise", "verdictText": "no change beyond the noise (conditions differ)",
       "markedUnchanged": true},
      {"name": "memcmp", "percent": -7.5, "lowPercent": -8.0, "highPercent": -7.1, "verdict": "faster",
       "verdictText": "faster (conditions differ)", "markedUnchanged": false}]}})json";

// Adds nothing to its base; the name of its own gives these tests a suite of their own.
class ComparisonChartTest : public ChartFilesTest {};

TEST_F(ComparisonChartTest, DrawsEachChangeWithItsVerdictTheZeroAndTheNoise) {
  const ComparisonPicture picture = ReadComparison(Write("change.json", Comparison));
  ASSERT_EQ(picture.Rows.size(), 3u);
  EXPECT_EQ(picture.Warnings.size(), 1);
  ComparisonScene scene(picture);
  QStringList texts;
  int bands = 0;
  // Goes through the items by type, as the scene gives no names to its parts; the order of the
  // items does not matter to the checks.
  for (QGraphicsItem* item : scene.Scene().items()) {
    if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item)) texts << text->text();
    // Counts every rectangle in the scene, so a further one, a background for example, would break
    // the check below even if the noise band were right.
    if (dynamic_cast<QGraphicsRectItem*>(item) != nullptr) ++bands;
  }
  // Each text must match an item's whole text. The change is shown with its sign and one decimal,
  // 4.9 as "+4.9 %", followed by verdictText rather than the shorter verdict; markedUnchanged adds
  // "(unchanged)" to the name.
  for (const char* expected : {"Tuned", "CompareMem_QUM_IA32_1_a (unchanged)", "+4.9 %  slower (conditions differ)",
                               "-7.5 %  faster (conditions differ)", "0",
                               "WARNING: the load differed: 1.00 in the baseline, 9.00 in the new run"})
    EXPECT_TRUE(texts.contains(expected)) << expected << "\n" << texts.join('\n').toStdString();
  EXPECT_EQ(bands, 1) << "the noise band";
}

TEST_F(ComparisonChartTest, FilesWithoutAComparisonAreNamed) {
  // Each pair holds a message and the file that must cause it. In the third file the fields for
  // the change are present, but 5 lies outside its own interval of 6 to 7, which is refused like a
  // missing figure.
  ExpectRefused(ReadComparison, {
      {"no comparison of tessarine-rank --compare or --baseline", R"({"program": "tessarine-rank", "routines": []})"},
      {"not valid JSON at byte ", "{"},
      {"a routine without its name, change or interval",
       R"({"program": "tessarine-rank", "comparison": {"routines": [{"name": "X", "percent": 5, "lowPercent": 6,
          "highPercent": 7}]}})"},
      {"no routine compared", R"({"program": "tessarine-rank", "comparison": {"routines": []}})"},
  });
}

TEST_F(ComparisonChartTest, TheProgramDrawsAComparisonToPng) {
  // The same text as in the drawing test above, so if only this test fails, look at the way from
  // the file to the PNG first.
  const QString path = Write("change.json", Comparison);
  ExpectDrawnAsPng(path, "change.png");
}

}  // namespace
