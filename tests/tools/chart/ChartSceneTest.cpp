// SPDX-License-Identifier: MIT
// The chart of a small fixture file, drawn offscreen: the Qt Charts items
// are inspected, not the pixels.
#include <gtest/gtest.h>

#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QHorizontalStackedBarSeries>
#include <QImage>
#include <QLineSeries>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QValueAxis>

#include "BenchmarkRun.h"
#include "ChartFixtures.h"
#include "ChartModel.h"
#include "ChartOutput.h"
#include "ChartScene.h"
#include "QStringPrinting.h"

namespace {

// The labels as they show, without markup.
QStringList ShownLabels(QCategoryAxis* Axis) {
  QStringList shown;
  for (const QString& label : Axis->categoriesLabels())
    shown.append(QTextDocumentFragment::fromHtml(label).toPlainText());
  return shown;
}

// GoogleTest builds a new fixture object for each test, so the folder starts empty and is removed
// with its files when the test ends. Two tests may therefore both use "small.txt"; within one test
// a second file needs a name of its own.
class ChartSceneTest : public ::testing::Test {
 protected:
  // Takes the text through a real file, so every chart here rests on what ReadBenchmarkRun makes
  // of it and not on a hand-built run. The notes the reader may add are dropped; no test in this
  // file looks at them.
  BenchmarkRun Read(const char* Name, const QByteArray& Bytes) {
    const QString file = folder_.filePath(QLatin1String(Name));
    WriteFile(file, Bytes);
    QStringList notes;
    return ReadBenchmarkRun(file, 1, notes);
  }
  QTemporaryDir folder_;
};

// SmallRun holds ten copies in three groups of 4, 2 and 4. The sizes of the groups fix the row
// numbers used below, so a copy added to the fixture moves them.
TEST_F(ChartSceneTest, OnePanelHasAGroupPerAlgorithmAndABarPerCopy) {
  ChartScene scene(MakeChartModel({Read("small.txt", SmallRun())}));
  ASSERT_EQ(scene.Panels().size(), 1u);
  const ChartPanelItems& panel = scene.Panels()[0];

  // Groups stand fastest first, and the group with the widest spread carries the mark, here 18.2
  // against 1.5 and 0.6. Each label has two lines, as the markup's line break turns into \n in the
  // plain text.
  EXPECT_EQ(ShownLabels(panel.GroupAxis), (QStringList{"TRV_SSE2_1\nspread 1.5 %", "QUM_Pas_3\nspread 0.6 %",
                                                       "NOX_IA32_2\nspread 18.2 % (largest)"}));
  EXPECT_EQ(ShownLabels(panel.CopyAxis),
            (QStringList{"a 0", "b 4", "c 8", "d C", "a 0", "b 4", "a 0", "b 4 failed", "c 8", "d C"}));

  // Rows: an empty one on top, then each group's bars and an empty row.
  const QList<QBarSet*> sets = panel.Bars->barSets();
  // An assertion that ends the test, because the lines below index the three sets.
  ASSERT_EQ(sets.size(), 3);
  EXPECT_EQ(sets[0]->label(), QStringLiteral("small"));
  EXPECT_EQ(sets[1]->label(), QStringLiteral("medium"));
  EXPECT_EQ(sets[2]->label(), QStringLiteral("large"));
  // 14 rows: the empty one on top, then 4 copies, 2 copies and 4 copies, each group with its empty
  // row. Every set must have a value for every row, or the stacked parts of a bar would come from
  // different copies.
  for (QBarSet* set : sets) EXPECT_EQ(set->count(), 1 + 5 + 3 + 5);
  // Row 0 is the empty one, so the first copy is in row 1. Its parts 80, 40 and 10 stack to a bar
  // of 130.
  EXPECT_EQ(sets[0]->at(1), 80);  // TRV_SSE2_1_a
  EXPECT_EQ(sets[1]->at(1), 40);
  EXPECT_EQ(sets[2]->at(1), 10);
  // A row counts as drawn when its three parts add up to more than 0. Of the 14 rows, 4 are empty
  // and 1 belongs to the failed copy, which leaves 9.
  int drawnBars = 0;
  for (int row = 0; row < sets[0]->count(); ++row)
    if (sets[0]->at(row) + sets[1]->at(row) + sets[2]->at(row) > 0) ++drawnBars;
  EXPECT_EQ(drawnBars, 9) << "ten copies, one failed: drawn as failed, not as 9999";
  // The third group begins at row 1 + 5 + 3 = 9 with copy a, so its failed copy b is in row 10.
  EXPECT_EQ(sets[0]->at(10), 0) << "the failed copy's row";

  // Two points with the same x make the vertical line at the reference's total, 120 + 60 + 20 =
  // 200.
  ASSERT_EQ(panel.Reference->count(), 2);
  EXPECT_EQ(panel.Reference->at(0).x(), 200);
  EXPECT_EQ(panel.Reference->at(1).x(), 200);
  EXPECT_EQ(panel.Reference->name(), QStringLiteral("CompareMemRTL (reference) 200"));
  EXPECT_TRUE(panel.Chart->title().contains(QStringLiteral("Test CPU, 2000.0 MHz")));
  EXPECT_TRUE(panel.Chart->title().contains(QStringLiteral("22.12.26 06:56:53")));
  EXPECT_GE(panel.ScoreAxis->max(), 240);
  EXPECT_EQ(panel.ScoreAxis->min(), 0);
}

// Qt would lay out the whole text; the label shows its start.
TEST_F(ChartSceneTest, ALongNameIsShortenedWithAnEllipsis) {
  const QByteArray name = "CompareMem_" + QByteArray(5000, 'L') + "_a";
  ChartScene scene(MakeChartModel(
      {Read("long.txt", Block({Line("CompareMemRTL", '8', 90, 70, 20), Line(name.constData(), '4', 80, 40, 20)}))}));
  const QStringList labels = ShownLabels(scene.Panels()[0].GroupAxis);
  ASSERT_EQ(labels.size(), 1);
  // The label loses the "CompareMem_" in front and the copy's "_a" behind; of the 5000 letters
  // left, 21 stay and the ellipsis makes 22 characters. A group of one copy has no spread line, so
  // this is the whole label.
  EXPECT_EQ(labels[0], QString(21, u'L') + QChar(0x2026));
}

TEST_F(ChartSceneTest, TheFastestGroupsAreDrawnWithANote) {
  const ChartModel model = FastestGroups(MakeChartModel({Read("small.txt", SmallRun())}), 2);
  EXPECT_EQ(model.GroupsLeftOut, 1u);
  ChartScene scene(model);
  const ChartPanelItems& panel = scene.Panels()[0];
  // The group with 18.2 % is the one left out, so the mark passes to 1.5 %: it is worked out over
  // the groups that are kept, not over the whole file.
  EXPECT_EQ(ShownLabels(panel.GroupAxis), (QStringList{"TRV_SSE2_1\nspread 1.5 % (largest)", "QUM_Pas_3\nspread 0.6 %"}))
      << "the largest of the spreads drawn";
  EXPECT_EQ(panel.Bars->barSets()[0]->count(), 1 + 5 + 3);
  EXPECT_TRUE(panel.Chart->title().contains(QStringLiteral("the 2 fastest of 3 algorithms drawn (--top N draws more)")));
}

TEST_F(ChartSceneTest, SeveralFilesGiveOnePanelEachOnOneScale) {
  const BenchmarkRun before = Read("before.txt", SmallRun("1.1.26 10:00:00"));
  const BenchmarkRun after = Read("after.txt", SmallRun("2.1.26 10:00:00", 500));
  ChartScene scene(MakeChartModel({before, after}));
  ASSERT_EQ(scene.Panels().size(), 2u);
  const ChartPanelItems& first = scene.Panels()[0];
  const ChartPanelItems& second = scene.Panels()[1];
  // Bars can be compared from panel to panel only if both axes end at the same value, so the run
  // with the larger scores stretches the other one's axis too.
  EXPECT_EQ(first.ScoreAxis->max(), second.ScoreAxis->max());
  EXPECT_GE(second.ScoreAxis->max(), 630) << "after's slow copy sets the scale of both";
  EXPECT_EQ(ShownLabels(first.GroupAxis).size(), 3);
  EXPECT_EQ(ShownLabels(second.GroupAxis).size(), 3);
  // The slow copy widens the spread of the first group, which takes the mark that the third group
  // has in a plain SmallRun.
  EXPECT_TRUE(ShownLabels(second.GroupAxis)[0].endsWith(QStringLiteral("(largest)")));
  EXPECT_EQ(first.Chart->plotArea().top(), second.Chart->plotArea().top()) << "rows at one height";
  EXPECT_EQ(first.Chart->plotArea().height(), second.Chart->plotArea().height());
  EXPECT_GT(second.Chart->geometry().left(), first.Chart->geometry().left());
  EXPECT_TRUE(second.Chart->title().contains(QStringLiteral("after.txt")));

  // A panel whose reference failed draws no line and says so.
  QByteArray failedReference = SmallRun();
  // The text to replace must match the fixture's line to the tab. QByteArray::replace changes
  // nothing when it finds no match, and the reference would then still be drawn at 200.
  failedReference.replace("CompareMemRTL\t0\t120\t60\t20\t200", "CompareMemRTL\t0\tFailed\t9999\t9999\t9999");
  ChartScene failed(MakeChartModel({Read("failed.txt", failedReference)}));
  // The series stays in the panel without points, so its name can still tell that the reference
  // failed.
  EXPECT_EQ(failed.Panels()[0].Reference->count(), 0);
  EXPECT_EQ(failed.Panels()[0].Reference->name(), QStringLiteral("CompareMemRTL (reference) failed"));
}

TEST_F(ChartSceneTest, RendersToPngAndSvg) {
  ChartScene scene(MakeChartModel({Read("small.txt", SmallRun())}));
  const QString png = folder_.filePath(QStringLiteral("chart.png"));
  // The capitals are deliberate input: the format follows from the file's ending, whatever its
  // case.
  const QString svg = folder_.filePath(QStringLiteral("chart.SVG"));
  WriteChart(scene, png);
  WriteChart(scene, svg);

  const QImage image(png, "PNG");
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), scene.Size().toSize());
  QSvgRenderer renderer(svg);
  ASSERT_TRUE(renderer.isValid());
  EXPECT_EQ(renderer.viewBoxF(), QRectF(QPointF(0, 0), scene.Size()));
  EXPECT_TRUE(ReadFile(svg).contains("TRV_SSE2_1")) << "the SVG keeps its labels as text";

  // Both a folder that does not exist and an ending that stands for no supported format must end
  // in ChartOutputError, not in a silent return without a picture.
  EXPECT_THROW(WriteChart(scene, folder_.filePath(QStringLiteral("no/such/folder/chart.png"))),
               ChartOutputError);
  EXPECT_THROW(WriteChart(scene, folder_.filePath(QStringLiteral("chart.gif"))), ChartOutputError);
}

}  // namespace
