// SPDX-License-Identifier: MIT
// Sweeps of tessarine-rank --sweep --json: reading, refusals, the drawing and
// the program writing one.
#include <gtest/gtest.h>

#include <QGraphicsSimpleTextItem>

#include "BenchmarkRun.h"
#include "ChartFilesTest.h"
#include "RankingChart.h"
#include "SweepChart.h"

namespace {

// QUM_IA32_1's pair loop at +64..+87: it crosses a line from 44 on, so
// those positions come out slower.
QByteArray PositionJson(int position) {
  // The loop's last byte is at position + 87. At 40 that is 127, still inside the 64-byte line
  // that starts at 64; at 44 the loop runs from 108 to 131 and crosses 128.
  const bool crosses = position >= 44;
  // Below 44 the ratio climbs by 0.001 a step, from 1.0 at position 0 to 1.01 at 40, so position 0
  // is the one fastest place.
  const double ratio = crosses ? 1.18 : 1.0 + position / 4000.0;
  const QString copies = position == 60 ? QStringLiteral(R"(["CompareMem_QUM_IA32_1_d"])") : QStringLiteral("[]");
  // The arg() calls fill the lowest marker left, so their order must follow the numbers; the call
  // with two texts fills %6 and %7. Qt reads %10 as marker ten, not as %1 and a zero.
  return QStringLiteral(R"({"position": %1, "copies": %2, "ratio": {"median": %3, "low": %4, "high": %5},
      "fastest": %6, "slower": %7,
      "loops": [{"name": "pair", "first": %8, "last": %9, "crosses": %10}]})")
      .arg(position)
      .arg(copies)
      .arg(ratio)
      .arg(ratio - 0.01)
      .arg(ratio + 0.01)
      .arg(position == 0 ? "true" : "false", crosses ? "true" : "false")
      .arg(position + 64)
      .arg(position + 87)
      .arg(crosses ? "[16, 32, 64]" : "[16]")
      .toUtf8();
}

// The loop's end, 88, is exclusive: the panel's text names the last byte, +87. Empty positions
// give an algorithm without any, which the reader refuses.
QByteArray SweepJson(const QByteArray& positions) {
  return R"({"program": "tessarine-rank", "kind": "sweep", "seed": "3", "rounds": 50, "roundsUsed": 44,
      "complete": true, "processor": 2, "marginPercent": 1.5, "sweep": [{"algorithm": "CompareMem_QUM_IA32_1",
      "loops": [{"name": "pair", "start": 64, "end": 88}], "positions": [)" +
         positions + "]}]}";
}

QByteArray SixteenPositions() {
  QList<QByteArray> positions;
  // Steps of 4 from 0 to 60 make 16 entries, so Points[n] is position 4 * n and Points[15] is
  // position 60.
  for (int position = 0; position <= 60; position += 4) positions << PositionJson(position);
  return positions.join(",");
}

class SweepChartTest : public ChartFilesTest {};

TEST_F(SweepChartTest, ReadsEveryPositionWithItsLoops) {
  const QString path = Write("sweep.json", SweepJson(SixteenPositions()));
  EXPECT_TRUE(IsSweepFile(path));
  // IsRankingFile is true for a sweep as well, so it cannot tell the two apart; IsSweepFile has to
  // be asked for that.
  EXPECT_TRUE(IsRankingFile(path)) << "a file of tessarine-rank, drawn through the ranking's road";
  EXPECT_FALSE(IsSweepFile(Write("rank.json", R"({"program": "tessarine-rank", "routines": []})")));
  const Sweep sweep = ReadSweep(path);
  ASSERT_EQ(sweep.Panels.size(), 1u);
  const SweepPanel& panel = sweep.Panels[0];
  EXPECT_EQ(panel.Loops, "pair +64..+87");
  ASSERT_EQ(panel.Points.size(), 16u);
  EXPECT_TRUE(panel.Points[0].Fastest);
  EXPECT_TRUE(panel.Points[15].Slower);
  // The copy's name is cut down to what follows the algorithm's name and underscore:
  // CompareMem_QUM_IA32_1_d becomes d.
  EXPECT_EQ(panel.Points[15].Copies, "d");
  // Widest is the largest boundary crossed: 64 out of 16, 32 and 64 at position 60, and 16 at
  // position 4.
  EXPECT_EQ(panel.Points[15].Loops.at(0).Widest, 64);
  EXPECT_EQ(panel.Points[1].Loops.at(0).Widest, 16);
  EXPECT_TRUE(sweep.Title.contains("50 rounds (figures from the 44 quiet ones), processor 2, seed 3"))
      << sweep.Title.toStdString();
}

TEST_F(SweepChartTest, FilesThatAreNoSweepAreNamed) {
  // The last two cases share a message but fail for different reasons: position 70 is out of range
  // with a sound interval, and position 4 has a median of 1 below its low of 1.1.
  ExpectRefused(ReadSweep, {
      {"not valid JSON at byte 3 of 6: ", "{ nope"},
      {"not a sweep of tessarine-rank --sweep --json", R"({"program": "tessarine-rank"})"},
      {"no algorithms", R"({"program": "tessarine-rank", "kind": "sweep", "sweep": []})"},
      {"an algorithm without its name or positions", SweepJson("")},
      {"CompareMem_QUM_IA32_1: a position without its place or ratio interval",
       SweepJson(R"({"position": 70, "ratio": {"median": 1, "low": 1, "high": 1}})")},
      {"CompareMem_QUM_IA32_1: a position without its place or ratio interval",
       SweepJson(R"({"position": 4, "ratio": {"median": 1, "low": 1.1, "high": 1.2}})")},
  });
}

TEST_F(SweepChartTest, DrawsThePositionsTheCopiesAndTheCrossings) {
  SweepScene scene(ReadSweep(Write("sweep.json", SweepJson(SixteenPositions()))));
  QStringList texts;
  for (QGraphicsItem* item : scene.Scene().items())
    if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item)) texts << text->text();
  for (const char* expected : {"0", "60", "copy d", "pair", "64", "16"})
    EXPECT_TRUE(texts.contains(expected)) << expected;
  // One label for each of 44, 48, 52, 56 and 60. The exact count also means that no other text in
  // the scene may read just "64".
  EXPECT_EQ(texts.count("64"), 5) << "the pair loop crosses a line at 44 to 60";
}

TEST_F(SweepChartTest, TheProgramDrawsASweep) {
  const QString path = Write("sweep.json", SweepJson(SixteenPositions()));
  ExpectDrawnAsPng(path, "sweep.png");
}

}  // namespace
