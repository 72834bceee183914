// SPDX-License-Identifier: MIT
// Rankings of tessarine-rank --json: reading, the tied groups, the drawing,
// and the program writing one.
#include <gtest/gtest.h>

#include <QFile>
#include <QGraphicsSimpleTextItem>
#include <QImage>

#include "BenchmarkRun.h"
#include "ChartFilesTest.h"
#include "RankingChart.h"

namespace {

// Builds rankings as JSON text, writes them to the test folder and checks what the chart code
// makes of them at three stages: the Ranking read from the file, the scene drawn from it, and the
// picture the finished program writes. RoutineJson makes one row and derives its interval and
// ratio from the median, so a median of 100 gives 99 to 101 and a ratio of 0.5. RankingJson wraps
// the rows in a whole file, and FiveRoutines is the short ranking that several tests share.
QByteArray RoutineJson(const char* name, const char* rank, int low, int high, double median) {
  return QStringLiteral(R"({"name": "%1", "rank": "%2", "rankLow": %3, "rankHigh": %4,
      "total": {"median": %5, "low": %6, "high": %7}, "ratioToReference": {"median": %8}})")
      .arg(name, rank)
      .arg(low)
      .arg(high)
      .arg(median)
      .arg(median * 0.99)
      .arg(median * 1.01)
      .arg(median / 200)
      .toUtf8();
}

// Joins the rows unchanged and in the order given. An empty list leaves "routines": [], which the
// refusal test needs for its "no routines" case.
QByteArray RankingJson(const QList<QByteArray>& routines) {
  return R"({"program": "tessarine-rank", "seed": "5", "rounds": 40, "roundsUsed": 31, "complete": true,
      "reference": "CompareMemRTL", "conditions": {"processor": 3}, "routines": [)" +
         routines.join(",") + "]}";
}

// The middle three rank ranges, 2-3, 2-4 and 3-4, overlap, while 1 and 5 stand apart; the
// tied-group test depends on this. The reference has the median 200 that RoutineJson divides by,
// so its own ratio is 1.
const QList<QByteArray> FiveRoutines = {
    RoutineJson("CompareMem_TRV_SSE2_11_c", "1", 1, 1, 100), RoutineJson("CompareMem_TRV_SSE2_11_a", "2-3", 2, 3, 101),
    RoutineJson("CompareMem_TRV_SSE2_11_b", "2-4", 2, 4, 101.5), RoutineJson("memcmp", "3-4", 3, 4, 102),
    RoutineJson("CompareMemRTL", "5", 5, 5, 200)};

class RankingChartTest : public ChartFilesTest {};

TEST_F(RankingChartTest, ReadsTheRankingInOrder) {
  const QString path = Write("rank.json", RankingJson(FiveRoutines));
  EXPECT_TRUE(IsRankingFile(path));
  EXPECT_FALSE(IsRankingFile(Write("r.txt", "[1.1.26 12:00:00] Running ...\r\n")));
  EXPECT_FALSE(IsRankingFile(Write("p.json", R"({"program": "tessarine-profile"})")));
  const Ranking ranking = ReadRanking(path);
  ASSERT_EQ(ranking.Rows.size(), 5u);
  EXPECT_EQ(ranking.Rows[1].Name, "CompareMem_TRV_SSE2_11_a");
  EXPECT_EQ(ranking.Rows[2].Rank, "2-4");
  EXPECT_DOUBLE_EQ(ranking.Rows[4].Median, 200);
  EXPECT_DOUBLE_EQ(ranking.Rows[0].Ratio, 0.5);
  EXPECT_EQ(ranking.Reference, "CompareMemRTL");
  // The fixture has 40 rounds with 31 used, so the title has to name both numbers.
  EXPECT_TRUE(ranking.Title.contains("40 rounds (figures from the 31 quiet ones), processor 3, seed 5"))
      << ranking.Title.toStdString();
}

TEST_F(RankingChartTest, FilesThatAreNoRankingAreNamed) {
  // Pairs the start of the expected message with the file's bytes. "{ nope" is 6 bytes long and
  // goes wrong at its third, the n.
  ExpectRefused(ReadRanking, {
      {"not valid JSON at byte 3 of 6: ", "{ nope"},
      {"not a ranking of tessarine-rank --json", "[1, 2]"},
      {"not a ranking of tessarine-rank --json", R"({"program": "tessarine-check"})"},
      {"no routines", RankingJson({})},
      {"a routine without its name, rank or interval", RankingJson({R"({"rank": "1"})"})},
  });
}

TEST_F(RankingChartTest, TiedGroupsRunWhileRankRangesOverlap) {
  const Ranking ranking = ReadRanking(Write("rank.json", RankingJson(FiveRoutines)));
  const std::vector<std::pair<size_t, size_t>> groups = TiedGroups(ranking);
  // Pairs are the first and last row index of a group, both inclusive. Rows 1 to 3 hold together
  // through 2-3, 2-4 and 3-4; row 0 ends at rank 1 and row 4 starts at 5, so neither joins them.
  EXPECT_EQ(groups, (std::vector<std::pair<size_t, size_t>>{{0, 0}, {1, 3}, {4, 4}}));
  // Told apart everywhere: a group per routine.
  Ranking apart = ranking;
  // Changes the numeric bounds and leaves the Rank texts such as "2-4" alone, so the five groups
  // show that TiedGroups goes by RankLow and RankHigh.
  for (size_t n = 0; n < apart.Rows.size(); ++n) apart.Rows[n].RankLow = apart.Rows[n].RankHigh = int(n) + 1;
  EXPECT_EQ(TiedGroups(apart).size(), 5u);
}

TEST_F(RankingChartTest, DrawsEveryRowWithItsRank) {
  const Ranking ranking = ReadRanking(Write("rank.json", RankingJson(FiveRoutines)));
  RankingScene scene(ranking);
  QStringList texts;
  for (QGraphicsItem* item : scene.Scene().items())
    if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item)) texts << text->text();
  // Ratios are drawn with three decimals: 100 / 200 as 0.500, and the reference's 200 / 200 as
  // 1.000.
  for (const char* expected : {"CompareMem_TRV_SSE2_11_c", "memcmp", "2-4", "3-4", "0.500", "1.000"})
    EXPECT_TRUE(texts.contains(expected)) << expected;
  EXPECT_GT(scene.Size().height(), 5 * 20.0);
}

TEST_F(RankingChartTest, TheProgramDrawsARankingToPngAndSvg) {
  const QString path = Write("rank.json", RankingJson(FiveRoutines));
  for (const char* output : {"rank.png", "rank.svg"}) {
    SCOPED_TRACE(output);
    QByteArray errors;
    EXPECT_EQ(RunChart({"-o", output, path}, &errors), 0) << errors.toStdString();
    QFile file(folder_.filePath(output));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // A PNG has to decode as an image; an SVG is searched for a routine's name, which also
    // requires that labels stay text in it.
    if (QByteArray(output).endsWith("png"))
      EXPECT_FALSE(QImage::fromData(bytes, "PNG").isNull());
    else
      EXPECT_TRUE(bytes.contains("memcmp"));
  }
  QByteArray errors;
  // Two rankings at once are an input error, status 2, even when both files are good.
  EXPECT_EQ(RunChart({"-o", folder_.filePath("x.png"), path, path}, &errors), 2);
  EXPECT_TRUE(errors.contains("a ranking is drawn alone"));
}

// A ranking of thousands of routines would be a picture of gigabytes: --top
// draws the fastest (200 unless asked), and the program says so.
TEST_F(RankingChartTest, TheProgramDrawsTheFastestTopRowsOfALongRankingAndSaysSo) {
  QList<QByteArray> many;
  // Medians rise from 100 to 349 with the rank, so routine_249 is the slowest and the first to go
  // when rows are cut.
  for (int n = 0; n < 250; ++n) {
    const QByteArray name = "routine_" + QByteArray::number(n);
    const QByteArray rank = QByteArray::number(n + 1);
    many.append(RoutineJson(name.constData(), rank.constData(), n + 1, n + 1, 100 + n));
  }
  const QString path = Write("long.json", RankingJson(many));
  const struct {
    QStringList Options;
    const char* Note;
  } cases[] = {{{}, "the 200 fastest of 250 routines drawn (--top N draws more)"},
               {{"--top", "10"}, "the 10 fastest of 250 routines drawn (--top N draws more)"},
               {{"--top", "250"}, nullptr}};
  for (const auto& item : cases) {
    QByteArray errors;
    EXPECT_EQ(RunChart(QStringList{"-o", folder_.filePath("long.svg"), path} + item.Options, &errors), 0);
    // The cases share one output name, so the picture is read before the next run replaces it. A
    // file that cannot be opened gives empty bytes, and the contains checks below then fail.
    const QByteArray svg = [&] {
      QFile file(folder_.filePath("long.svg"));
      return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    if (item.Note) {
      EXPECT_TRUE(errors.contains(item.Note)) << errors.toStdString();
      EXPECT_TRUE(svg.contains(item.Note)) << "in the picture's title too";
      EXPECT_FALSE(svg.contains(">routine_249<"));
    } else {
      // With --top 250 no row is left out, so there must be no note at all.
      EXPECT_TRUE(errors.isEmpty()) << errors.toStdString();
      EXPECT_TRUE(svg.contains(">routine_249<"));
    }
  }
}

}  // namespace
