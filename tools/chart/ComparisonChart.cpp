// SPDX-License-Identifier: MIT
#include "ComparisonChart.h"

#include <QGraphicsSimpleTextItem>
#include <QJsonArray>
#include <QPen>
#include <algorithm>
#include <cmath>

#include "BenchmarkRun.h"
#include "ChartInput.h"
#include "SingleFileChart.h"

namespace {

// Draws a comparison with a baseline from its JSON file. DrawComparison gives DrawSingleFile a
// function that reads the file into a ComparisonPicture and builds a ComparisonScene from it.
// ReadComparison rejects incomplete routines, so the scene can rely on finite changes that lie
// within their intervals. The scene fixes its height from the warnings and rows, then its scale
// from the intervals and the noise, and places everything through these two mappings.
constexpr double Width = 1200;
constexpr double RowHeight = 22;
constexpr double NameLeft = 20;
constexpr double PlotLeft = 300;
constexpr double PlotRight = 780;  // the verdict right of it
constexpr double BottomMargin = 60;

const QColor FasterColour(0x20, 0x90, 0x30);
const QColor SlowerColour(0xC0, 0x10, 0x10);
const QColor SameColour(0x80, 0x80, 0x80);
const QColor NoiseColour(0xEE, 0xEE, 0xEE);

// Any verdict other than the two named, an empty one included, is drawn grey.
QColor VerdictColour(const QString& Verdict) {
  if (Verdict == QLatin1String("faster")) return FasterColour;
  if (Verdict == QLatin1String("slower")) return SlowerColour;
  return SameColour;
}

QGraphicsSimpleTextItem* Text(QGraphicsScene& Scene, const QString& Text, double X, double Y, bool Bold = false,
                              const QColor& Colour = Qt::black) {
  QGraphicsSimpleTextItem* item = AddLabel(Scene, Text, X, Y, LabelAnchor::Start, Bold);
  item->setBrush(Colour);
  return item;
}

// The number brings its own minus, so only the plus is added: 2.34 gives "+2.3 %" and -1.5 gives
// "-1.5 %".
QString Signed(double Percent) {
  return (Percent >= 0 ? QStringLiteral("+") : QString()) + QString::number(Percent, 'f', 1) + QStringLiteral(" %");
}

}  // namespace

// A missing key yields an undefined value, which reads as an empty string and is no object, so a
// foreign file gives false without an error.
bool HoldsComparison(const QJsonObject& Object) {
  return Object[QStringLiteral("program")].toString() == QLatin1String("tessarine-rank") &&
         Object[QStringLiteral("comparison")].isObject();
}

ComparisonPicture ReadComparison(const QString& FileName) {
  const QJsonObject comparison =
      ReadJsonObjectOfKind(FileName, QStringLiteral("no comparison of tessarine-rank --compare or --baseline"),
                           HoldsComparison)[QStringLiteral("comparison")]
          .toObject();
  ComparisonPicture picture;
  // One arg call with all three texts fills them in a single pass, so a "%2" inside a file name is
  // not taken for a placeholder.
  picture.Title = QStringLiteral("%1 against the baseline %2, ratios to %3")
                      .arg(comparison[QStringLiteral("new")].toString(), comparison[QStringLiteral("baseline")].toString(),
                           comparison[QStringLiteral("reference")].toString());
  picture.NoisePercent = comparison[QStringLiteral("noisePercent")].toDouble();
  picture.Noise = QStringLiteral("noise %1 %: %2")
                      .arg(QString::number(picture.NoisePercent, 'f', 2), comparison[QStringLiteral("noiseSource")].toString());
  for (const QJsonValue& warning : comparison[QStringLiteral("warnings")].toArray())
    picture.Warnings << warning.toString();
  for (const QJsonValue& value : comparison[QStringLiteral("routines")].toArray()) {
    const QJsonObject routine = value.toObject();
    // A missing or non-numeric value becomes NaN rather than 0, which would pass for a real
    // change.
    ComparisonRow row{routine[QStringLiteral("name")].toString(),
                      routine[QStringLiteral("percent")].toDouble(std::nan("")),
                      routine[QStringLiteral("lowPercent")].toDouble(std::nan("")),
                      routine[QStringLiteral("highPercent")].toDouble(std::nan("")),
                      routine[QStringLiteral("verdict")].toString(),
                      routine[QStringLiteral("verdictText")].toString(),
                      routine[QStringLiteral("markedUnchanged")].toBool()};
    // The comparisons are negated on purpose: any comparison with NaN is false, so a missing bound
    // fails here too. Low > Percent would let it through.
    if (row.Name.isEmpty() || !std::isfinite(row.Percent) || !(row.Low <= row.Percent) || !(row.Percent <= row.High))
      FailInputFile(FileName, QStringLiteral("a routine without its name, change or interval"));
    if (row.VerdictText.isEmpty()) row.VerdictText = row.Verdict;
    picture.Rows.push_back(row);
  }
  // A missing list of routines reads as an empty array and ends here as well.
  if (picture.Rows.empty()) FailInputFile(FileName, QStringLiteral("no routine compared"));
  return picture;
}

ComparisonScene::ComparisonScene(const ComparisonPicture& Picture) {
  // Each warning pushes the plot down by 16. Two warnings and 10 rows put the plot from 112 to 332
  // and make the picture 392 high.
  const double plotTop = 80 + 16.0 * static_cast<double>(Picture.Warnings.size());
  const double plotBottom = plotTop + RowHeight * static_cast<double>(Picture.Rows.size());
  SetSize(QSizeF(Width, plotBottom + BottomMargin));

  // The scale holds every interval, the noise band and zero.
  double low = -Picture.NoisePercent;
  double high = Picture.NoisePercent;
  for (const ComparisonRow& row : Picture.Rows) {
    low = std::min(low, row.Low);
    high = std::max(high, row.High);
  }
  // The lower limit keeps the range above zero when the noise and all intervals are 0.
  const double step = RoundTickStep(std::max(high - low, 1e-6), 8);
  // Both ends move outward to multiples of the step, so zero falls on a tick: with a step of 2,
  // -3.1 to 5.2 becomes -4 to 6.
  low = std::floor(low / step) * step;
  high = std::ceil(high / step) * step;
  // With nothing but zeros both ends are 0, and x below would divide by zero.
  if (high <= low) high = low + step;
  // On a scale from -4 to 6, zero lies at 300 + 0.4 * 480 = 492.
  const auto x = [&](double value) { return PlotLeft + (value - low) / (high - low) * (PlotRight - PlotLeft); };
  const auto y = [&](size_t row) { return plotTop + RowHeight * (static_cast<double>(row) + 0.5); };

  Text(scene_, QStringLiteral("Change against the baseline: new over old, 95 % intervals; right of zero is slower"), 20,
       18, true);
  Text(scene_, Picture.Title, 20, 38);
  Text(scene_, Picture.Noise, 20, 56);
  for (qsizetype n = 0; n < Picture.Warnings.size(); ++n)
    Text(scene_, QStringLiteral("WARNING: ") + Picture.Warnings[n], 20, 72 + 16.0 * static_cast<double>(n), false,
         SlowerColour);

  // Items added later lie on top, so the band comes before the grid, the intervals and the dots.
  scene_.addRect(QRectF(QPointF(x(-Picture.NoisePercent), plotTop), QPointF(x(Picture.NoisePercent), plotBottom)),
                 Qt::NoPen, NoiseColour);
  const QPen grid(QColor(0xD0, 0xD0, 0xD0), 1);
  // Repeated addition gathers rounding errors; the half step of slack keeps the last tick without
  // admitting another.
  for (double tick = low; tick <= high + step / 2; tick += step) {
    scene_.addLine(x(tick), plotTop, x(tick), plotBottom, grid);
    Text(scene_, QString::number(tick, 'g', 4), x(tick) - 8, plotBottom + 12);
  }
  scene_.addLine(x(0), plotTop - 4, x(0), plotBottom + 4, QPen(Qt::black, 1.5));
  Text(scene_, QStringLiteral("change of the ratio to the reference, percent (the shaded band: the noise)"), PlotLeft,
       plotBottom + 34);

  for (size_t n = 0; n < Picture.Rows.size(); ++n) {
    const ComparisonRow& row = Picture.Rows[n];
    const QColor colour = VerdictColour(row.Verdict);
    Text(scene_, row.Name + (row.MarkedUnchanged ? QStringLiteral(" (unchanged)") : QString()), NameLeft, y(n));
    scene_.addLine(x(row.Low), y(n), x(row.High), y(n), QPen(colour, 3));
    // Added after the interval's line, so the white dot covers it; the offset of 4 centres the
    // circle of 8 on the change.
    scene_.addEllipse(x(row.Percent) - 4, y(n) - 4, 8, 8, QPen(colour), QBrush(Qt::white));
    // Bold marks a change beyond the noise. The test uses Verdict, since VerdictText may carry
    // further marks.
    Text(scene_, Signed(row.Percent) + QStringLiteral("  ") + row.VerdictText, PlotRight + 16, y(n),
         row.Verdict != QLatin1String("no change beyond the noise"), colour);
  }
}

int DrawComparison(const ChartArguments& Arguments) {
  return DrawSingleFile(Arguments, QStringLiteral("comparison"), [](const QString& FileName) {
    return std::make_unique<ComparisonScene>(ReadComparison(FileName));
  });
}
