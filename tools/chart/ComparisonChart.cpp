// SPDX-License-Identifier: MIT
#include "ComparisonChart.h"

#include <QFile>
#include <QFont>
#include <QGraphicsSimpleTextItem>
#include <QJsonArray>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "BenchmarkRun.h"
#include "ChartArguments.h"
#include "ChartInput.h"
#include "ChartOutput.h"
#include "StandardOutput.h"

namespace {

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

[[noreturn]] void Fail(const QString& FileName, const QString& Reason) {
  throw ChartInputError(QStringLiteral("%1: %2").arg(FileName, Reason).toStdString());
}

QColor VerdictColour(const QString& Verdict) {
  if (Verdict == QLatin1String("faster")) return FasterColour;
  if (Verdict == QLatin1String("slower")) return SlowerColour;
  return SameColour;
}

double TickStep(double Span) {
  const double rough = Span / 8;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  for (double factor : {1.0, 2.0, 5.0})
    if (rough <= factor * power) return factor * power;
  return 10 * power;
}

QGraphicsSimpleTextItem* Text(QGraphicsScene& Scene, const QString& Text, double X, double Y, bool Bold = false,
                              const QColor& Colour = Qt::black) {
  QGraphicsSimpleTextItem* item = Scene.addSimpleText(Text);
  QFont font(QStringLiteral("DejaVu Sans"), 9);
  font.setBold(Bold);
  item->setFont(font);
  item->setBrush(Colour);
  item->setPos(X, Y - item->boundingRect().height() / 2);
  return item;
}

QString Signed(double Percent) {
  return (Percent >= 0 ? QStringLiteral("+") : QString()) + QString::number(Percent, 'f', 1) + QStringLiteral(" %");
}

}  // namespace

bool HoldsComparison(const QJsonObject& Object) {
  return Object[QStringLiteral("program")].toString() == QLatin1String("tessarine-rank") &&
         Object[QStringLiteral("comparison")].isObject();
}

ComparisonPicture ReadComparison(const QString& FileName) {
  QFile file(FileName);
  if (!file.open(QIODevice::ReadOnly)) Fail(FileName, file.errorString());
  const std::optional<QJsonObject> object = ReadJsonObject(FileName);
  if (!object || !HoldsComparison(*object))
    Fail(FileName, QStringLiteral("no comparison of tessarine-rank --compare or --baseline"));
  const QJsonObject comparison = (*object)[QStringLiteral("comparison")].toObject();
  ComparisonPicture picture;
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
    ComparisonRow row{routine[QStringLiteral("name")].toString(),
                      routine[QStringLiteral("percent")].toDouble(std::nan("")),
                      routine[QStringLiteral("lowPercent")].toDouble(std::nan("")),
                      routine[QStringLiteral("highPercent")].toDouble(std::nan("")),
                      routine[QStringLiteral("verdict")].toString(),
                      routine[QStringLiteral("verdictText")].toString(),
                      routine[QStringLiteral("markedUnchanged")].toBool()};
    if (row.Name.isEmpty() || !std::isfinite(row.Percent) || !(row.Low <= row.Percent) || !(row.Percent <= row.High))
      Fail(FileName, QStringLiteral("a routine without its name, change or interval"));
    if (row.VerdictText.isEmpty()) row.VerdictText = row.Verdict;
    picture.Rows.push_back(row);
  }
  if (picture.Rows.empty()) Fail(FileName, QStringLiteral("no routine compared"));
  return picture;
}

ComparisonScene::ComparisonScene(const ComparisonPicture& Picture) {
  const double plotTop = 80 + 16.0 * static_cast<double>(Picture.Warnings.size());
  const double plotBottom = plotTop + RowHeight * static_cast<double>(Picture.Rows.size());
  size_ = QSizeF(Width, plotBottom + BottomMargin);
  scene_.setSceneRect(QRectF(QPointF(0, 0), size_));
  scene_.setBackgroundBrush(Qt::white);

  // The scale holds every interval, the noise band and zero.
  double low = -Picture.NoisePercent;
  double high = Picture.NoisePercent;
  for (const ComparisonRow& row : Picture.Rows) {
    low = std::min(low, row.Low);
    high = std::max(high, row.High);
  }
  const double step = TickStep(std::max(high - low, 1e-6));
  low = std::floor(low / step) * step;
  high = std::ceil(high / step) * step;
  if (high <= low) high = low + step;
  const auto x = [&](double value) { return PlotLeft + (value - low) / (high - low) * (PlotRight - PlotLeft); };
  const auto y = [&](size_t row) { return plotTop + RowHeight * (static_cast<double>(row) + 0.5); };

  Text(scene_, QStringLiteral("Change against the baseline: new over old, 95 % intervals; right of zero is slower"), 20,
       18, true);
  Text(scene_, Picture.Title, 20, 38);
  Text(scene_, Picture.Noise, 20, 56);
  for (qsizetype n = 0; n < Picture.Warnings.size(); ++n)
    Text(scene_, QStringLiteral("WARNING: ") + Picture.Warnings[n], 20, 72 + 16.0 * static_cast<double>(n), false,
         SlowerColour);

  scene_.addRect(QRectF(QPointF(x(-Picture.NoisePercent), plotTop), QPointF(x(Picture.NoisePercent), plotBottom)),
                 Qt::NoPen, NoiseColour);
  const QPen grid(QColor(0xD0, 0xD0, 0xD0), 1);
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
    scene_.addEllipse(x(row.Percent) - 4, y(n) - 4, 8, 8, QPen(colour), QBrush(Qt::white));
    Text(scene_, Signed(row.Percent) + QStringLiteral("  ") + row.VerdictText, PlotRight + 16, y(n),
         row.Verdict != QLatin1String("no change beyond the noise"), colour);
  }
}

int DrawComparison(const ChartArguments& Arguments) {
  const auto fail = [](const QString& Message, int Status) {
    std::fprintf(stderr, "tessarine-chart: %s\n", Message.toLocal8Bit().constData());
    return Status;
  };
  if (Arguments.ResultFileNames.size() > 1)
    return fail(QStringLiteral("%1 is a comparison: a comparison is drawn alone").arg(Arguments.ResultFileNames.first()),
                2);
  ComparisonPicture picture;
  try {
    picture = ReadComparison(Arguments.ResultFileNames.first());
  } catch (const ChartInputError& error) {
    return fail(QString::fromLocal8Bit(error.what()), 2);
  }
  ComparisonScene scene(picture);
  try {
    WriteChart(scene.Scene(), scene.Size(), Arguments.OutputFileName);
  } catch (const ChartOutputError& error) {
    return fail(QString::fromLocal8Bit(error.what()), 1);
  }
  std::printf("%s\n", Arguments.OutputFileName.toLocal8Bit().constData());
  return FinishStandardOutput("tessarine-chart") ? 0 : 1;
}
