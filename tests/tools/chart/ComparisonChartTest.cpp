// SPDX-License-Identifier: MIT
// Comparisons of tessarine-rank --compare --json (or --baseline --json):
// reading, the drawing, and the program writing one.
#include "ComparisonChart.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "BenchmarkRun.h"

namespace {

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

class ComparisonChartTest : public testing::Test {
 protected:
  QString Write(const char* name, const QByteArray& bytes) {
    const QString path = folder_.filePath(QLatin1String(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }
  QTemporaryDir folder_;
};

TEST_F(ComparisonChartTest, DrawsEachChangeWithItsVerdictTheZeroAndTheNoise) {
  const ComparisonPicture picture = ReadComparison(Write("change.json", Comparison));
  ASSERT_EQ(picture.Rows.size(), 3u);
  EXPECT_EQ(picture.Warnings.size(), 1);
  ComparisonScene scene(picture);
  QStringList texts;
  int bands = 0;
  for (QGraphicsItem* item : scene.Scene().items()) {
    if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item)) texts << text->text();
    if (dynamic_cast<QGraphicsRectItem*>(item) != nullptr) ++bands;
  }
  for (const char* expected : {"Tuned", "CompareMem_QUM_IA32_1_a (unchanged)", "+4.9 %  slower (conditions differ)",
                               "-7.5 %  faster (conditions differ)", "0",
                               "WARNING: the load differed: 1.00 in the baseline, 9.00 in the new run"})
    EXPECT_TRUE(texts.contains(expected)) << expected << "\n" << texts.join('\n').toStdString();
  EXPECT_EQ(bands, 1) << "the noise band";
}

TEST_F(ComparisonChartTest, FilesWithoutAComparisonAreNamed) {
  struct Case {
    QByteArray Bytes;
    std::string Problem;
  };
  const Case cases[] = {
      {R"({"program": "tessarine-rank", "routines": []})", "no comparison of tessarine-rank --compare or --baseline"},
      {"{", "not valid JSON at byte "},
      {R"({"program": "tessarine-rank", "comparison": {"routines": [{"name": "X", "percent": 5, "lowPercent": 6,
          "highPercent": 7}]}})",
       "a routine without its name, change or interval"},
      {R"({"program": "tessarine-rank", "comparison": {"routines": []}})", "no routine compared"},
  };
  for (const Case& c : cases) {
    const QString path = Write("bad.json", c.Bytes);
    try {
      ReadComparison(path);
      ADD_FAILURE() << c.Problem;
    } catch (const ChartInputError& error) {
      EXPECT_EQ(std::string(error.what()).rfind(path.toStdString() + ": " + c.Problem, 0), 0u) << error.what();
    }
  }
}

TEST_F(ComparisonChartTest, TheProgramDrawsAComparisonToPng) {
  const QString path = Write("change.json", Comparison);
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove("DISPLAY");
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(CHART_EXECUTABLE), {"-o", folder_.filePath("change.png"), path});
  ASSERT_TRUE(process.waitForFinished(60000));
  EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  QFile file(folder_.filePath("change.png"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_FALSE(QImage::fromData(file.readAll(), "PNG").isNull());
}

}  // namespace
