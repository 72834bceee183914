// SPDX-License-Identifier: MIT
// Where the chart's lines land in the picture, read back from the pixels:
// every panel of a picture of several files draws its figures where its own
// score axis puts them, in PNG and in SVG.
#include <gtest/gtest.h>

#include <QChart>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QValueAxis>
#include <vector>

#include "BenchmarkRun.h"
#include "ChartFixtures.h"
#include "ChartModel.h"
#include "ChartOutput.h"
#include "ChartScene.h"

namespace {

// The column between Left and Right (pixels) with the most dark pixels from
// Top to Bottom: the reference's dashed line, the only dark vertical line
// inside a plot area.
int DarkestColumn(const QImage& Image, int Left, int Right, int Top, int Bottom) {
  int best = -1, bestCount = 0;
  for (int x = Left; x < Right; ++x) {
    int count = 0;
    for (int y = Top; y < Bottom; ++y) count += qGray(Image.pixel(x, y)) < 80;
    if (count > bestCount) {
      best = x;
      bestCount = count;
    }
  }
  return best;
}

// The centres of the runs of columns between Left and Right that hold a
// dark pixel between Top and Bottom: the labels of a scale, left to right.
std::vector<double> LabelCentres(const QImage& Image, int Left, int Right, int Top, int Bottom) {
  std::vector<double> centres;
  int start = -1, last = -1;
  for (int x = Left; x < Right; ++x) {
    bool dark = false;
    for (int y = Top; y < Bottom && !dark; ++y) dark = qGray(Image.pixel(x, y)) < 100;
    if (!dark) continue;
    if (start >= 0 && x - last > 4) {
      centres.push_back((start + last) / 2.0);
      start = -1;
    }
    if (start < 0) start = x;
    last = x;
  }
  if (start >= 0) centres.push_back((start + last) / 2.0);
  return centres;
}

TEST(PanelPositions, EveryPanelDrawsTheReferenceWhereItsOwnAxisPutsIt) {
  QTemporaryDir folder;
  std::vector<BenchmarkRun> runs;
  for (const char* name : {"A.txt", "copy-of-A.txt", "third.txt"}) {
    const QString file = folder.filePath(QLatin1String(name));
    WriteFile(file, SmallRun());
    QStringList notes;
    runs.push_back(ReadBenchmarkRun(file, 1, notes));
  }
  ChartScene scene(MakeChartModel(runs));
  const QString png = folder.filePath(QStringLiteral("three.png"));
  const QString svg = folder.filePath(QStringLiteral("three.svg"));
  WriteChart(scene, png);
  WriteChart(scene, svg);
  QImage svgPicture(scene.Size().toSize(), QImage::Format_ARGB32);
  svgPicture.fill(Qt::white);
  {
    QSvgRenderer renderer(svg);
    ASSERT_TRUE(renderer.isValid());
    QPainter painter(&svgPicture);
    renderer.render(&painter);
  }
  const QImage fromPng(png, "PNG");
  const QImage& fromSvg = svgPicture;
  ASSERT_FALSE(fromPng.isNull());

  constexpr double ReferenceTotal = 200;  // SmallRun's CompareMemRTL
  for (const QImage* image : {&fromPng, &fromSvg}) {
    for (size_t n = 0; n < scene.Panels().size(); ++n) {
      const ChartPanelItems& panel = scene.Panels()[n];
      const QRectF plot = panel.Chart->plotArea().translated(panel.Chart->geometry().topLeft());
      const double expected = plot.left() + (ReferenceTotal - panel.ScoreAxis->min()) /
                                                (panel.ScoreAxis->max() - panel.ScoreAxis->min()) * plot.width();
      const int found = DarkestColumn(*image, int(plot.left()) + 2, int(plot.right()) - 2, int(plot.top()),
                                      int(plot.bottom()));
      const char* const format = image == &fromPng ? "PNG" : "SVG";
      EXPECT_NEAR(found, expected, 2.0) << format << ", panel " << n + 1;
      // The scale below the bars: its first label (the axis's minimum) under
      // the plot area's left edge, its last (the maximum) under the right.
      const std::vector<double> labels = LabelCentres(*image, int(plot.left()) - 30, int(plot.right()) + 25,
                                                      int(plot.bottom()) + 4, int(plot.bottom()) + 16);
      ASSERT_GE(labels.size(), 3u) << format << ", panel " << n + 1;
      EXPECT_NEAR(labels.front(), plot.left(), 4.0) << format << ", panel " << n + 1;
      EXPECT_NEAR(labels.back(), plot.right(), 4.0) << format << ", panel " << n + 1;
    }
  }
}

}  // namespace
