// SPDX-License-Identifier: MIT
#include "SweepChart.h"

#include <QGraphicsSimpleTextItem>
#include <QJsonArray>
#include <QJsonObject>
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <cmath>

#include "BenchmarkRun.h"
#include "ChartInput.h"
#include "SingleFileChart.h"

namespace {

// Draws a sweep as a stack of panels, one per algorithm. ReadSweep turns the JSON into panels of
// points and refuses those without a usable position or ratio interval, so the scene can scale and
// plot them without checking again. The scene's constructor walks down the picture panel by panel:
// it fits a ratio scale, adds grid, interval band, median line and dots, then a row of crossing
// marks per loop. PanelHeight sets both the picture's height and each panel's start. DrawSweep
// passes reader and scene to DrawSingleFile as one step.
constexpr double Width = 1000;
constexpr double PlotLeft = 90;
constexpr double PlotRight = 960;
constexpr double TitleHeight = 60;
constexpr double PlotHeight = 220;
constexpr double LoopRowHeight = 16;
constexpr double PanelGap = 70;

const QColor BandColour(0xC8, 0xD8, 0xF0);
const QColor LineColour(0x30, 0x60, 0xA0);
const QColor SlowerColour(0xC0, 0x00, 0x00);

QColor CrossingColour(int Widest) {
  switch (Widest) {
    case 64: return QColor(0x40, 0x40, 0x40);
    case 32: return QColor(0x90, 0x90, 0x90);
    case 16: return QColor(0xD8, 0xD8, 0xD8);
    default: return Qt::white;
  }
}

// Has to cover what the constructor draws below a panel's top. With 2 loops it gives 220 + 54 + 32
// + 70 = 376, while the lowest label stands at 44 + 220 + 40 + 32 + 10 = 346. Change the offsets
// there together with this sum.
double PanelHeight(const SweepPanel& Panel) {
  const size_t loops = Panel.Points.empty() ? 0 : Panel.Points.front().Loops.size();
  return PlotHeight + 54 + LoopRowHeight * static_cast<double>(loops) + PanelGap;
}

}  // namespace

// Asks for program and kind, as a ranking has the same program name. ReadSweep looks at the kind
// alone.
bool IsSweepFile(const QString& FileName) {
  return IsJsonObjectOfKind(FileName, [](const QJsonObject& Object) {
    return Object[QStringLiteral("program")].toString() == QLatin1String("tessarine-rank") &&
           Object[QStringLiteral("kind")].toString() == QLatin1String("sweep");
  });
}

Sweep ReadSweep(const QString& FileName) {
  const QJsonObject object =
      ReadJsonObjectOfKind(FileName, QStringLiteral("not a sweep of tessarine-rank --sweep --json"),
                           [](const QJsonObject& Object) { return Object[QStringLiteral("kind")].toString() == QLatin1String("sweep"); });
  Sweep sweep;
  sweep.MarginPercent = object[QStringLiteral("marginPercent")].toDouble(1.5);
  const int rounds = object[QStringLiteral("rounds")].toInt();
  const int used = object[QStringLiteral("roundsUsed")].toInt(rounds);
  sweep.Title = QStringLiteral("%1 rounds%2, processor %3, seed %4%5")
                    .arg(rounds)
                    .arg(used < rounds ? QStringLiteral(" (figures from the %1 quiet ones)").arg(used) : QString())
                    .arg(object[QStringLiteral("processor")].toInt())
                    .arg(object[QStringLiteral("seed")].toString(),
                         object[QStringLiteral("complete")].toBool(true) ? QString() : QStringLiteral(", INTERRUPTED"));
  for (const QJsonValue& value : object[QStringLiteral("sweep")].toArray()) {
    const QJsonObject algorithm = value.toObject();
    SweepPanel panel;
    panel.Algorithm = algorithm[QStringLiteral("algorithm")].toString();
    QStringList loops;
    // A loop's end is exclusive in the file and inclusive in the label: start 64 and end 88 read
    // "+64..+87".
    for (const QJsonValue& loop : algorithm[QStringLiteral("loops")].toArray())
      loops << QStringLiteral("%1 +%2..+%3")
                   .arg(loop[QStringLiteral("name")].toString())
                   .arg(loop[QStringLiteral("start")].toInt())
                   .arg(loop[QStringLiteral("end")].toInt() - 1);
    panel.Loops = loops.isEmpty() ? QStringLiteral("no loops") : loops.join(QStringLiteral(", "));
    for (const QJsonValue& entry : algorithm[QStringLiteral("positions")].toArray()) {
      const QJsonObject position = entry.toObject();
      const QJsonObject ratio = position[QStringLiteral("ratio")].toObject();
      SweepPoint point;
      // The defaults of -1 and NaN mark missing values, so that the check below refuses the point.
      point.Position = position[QStringLiteral("position")].toInt(-1);
      point.Ratio = ratio[QStringLiteral("median")].toDouble(std::nan(""));
      point.Low = ratio[QStringLiteral("low")].toDouble(std::nan(""));
      point.High = ratio[QStringLiteral("high")].toDouble(std::nan(""));
      point.Fastest = position[QStringLiteral("fastest")].toBool();
      point.Slower = position[QStringLiteral("slower")].toBool();
      QStringList copies;
      // Keeps only the last character of each copy's name: names ending in "a" and "b" give "a b".
      for (const QJsonValue& copy : position[QStringLiteral("copies")].toArray()) copies << copy.toString().right(1);
      point.Copies = copies.join(u' ');
      for (const QJsonValue& loop : position[QStringLiteral("loops")].toArray()) {
        // Stays 0 for a loop that crosses nothing, which later gives a white mark without a
        // number. Crossings of 16 and 64 give 64.
        int widest = 0;
        for (const QJsonValue& crossing : loop[QStringLiteral("crosses")].toArray())
          widest = std::max(widest, crossing.toInt());
        point.Loops.push_back({loop[QStringLiteral("name")].toString(), widest});
      }
      // The comparisons are negated because a comparison with NaN is false: a missing low, median
      // or high is refused along with one out of order.
      if (point.Position < 0 || point.Position > 63 || !(point.Low <= point.Ratio && point.Ratio <= point.High) ||
          !(point.Low > 0))
        FailInputFile(FileName, QStringLiteral("%1: a position without its place or ratio interval").arg(panel.Algorithm));
      panel.Points.push_back(point);
    }
    if (panel.Algorithm.isEmpty() || panel.Points.empty())
      FailInputFile(FileName, QStringLiteral("an algorithm without its name or positions"));
    sweep.Panels.push_back(panel);
  }
  if (sweep.Panels.empty()) FailInputFile(FileName, QStringLiteral("no algorithms"));
  return sweep;
}

SweepScene::SweepScene(const Sweep& Sweep) {
  double height = TitleHeight;
  for (const SweepPanel& panel : Sweep.Panels) height += PanelHeight(panel);
  SetSize(QSizeF(Width, height));
  AddLabel(scene_,
           QStringLiteral("Sweep: the same code at every entry position of a 64-byte line; ratio to the fastest "
                          "position, 95 % intervals"),
       20, 20, LabelAnchor::Start, true);
  AddLabel(scene_, Sweep.Title, 20, 40);

  // Position 0 falls on the plot's left edge and 60 on its right; 32 lands at 90 + 870 * 32 / 60 =
  // 554.
  const auto x = [](int Position) { return PlotLeft + (PlotRight - PlotLeft) * Position / 60.0; };
  double top = TitleHeight;
  for (const SweepPanel& panel : Sweep.Panels) {
    AddLabel(scene_, panel.Algorithm + QStringLiteral(" (loops from the entry: ") + panel.Loops + u')', 20, top + 10,
             LabelAnchor::Start, true);
    const double plotTop = top + 44;
    const double plotBottom = plotTop + PlotHeight;
    // Starting from 1 keeps the fastest position's ratio on the scale, even if the intervals all
    // lie above it.
    double low = 1.0;
    double high = 1.0;
    for (const SweepPoint& point : panel.Points) {
      low = std::min(low, point.Low);
      high = std::max(high, point.High);
    }
    // The floor of 0.01 keeps the span above zero for RoundTickStep when the intervals are flat.
    // Intervals from 0.99 to 1.12 get a step of 0.05 and a scale from 0.95 to 1.15.
    const double step = RoundTickStep(std::max(high - low, 0.01), 6);
    low = std::floor(low / step) * step;
    high = std::ceil(high / step) * step;
    if (high <= low) high = low + step;
    // Scene coordinates grow downwards, so the ratio's share of the height is taken off the
    // bottom: low lands on plotBottom, high on plotTop.
    const auto y = [&](double Ratio) { return plotBottom - (Ratio - low) / (high - low) * PlotHeight; };

    const QPen grid(QColor(0xD8, 0xD8, 0xD8), 1);
    // Adding steps up gathers rounding errors; the half step of slack keeps the topmost tick from
    // being lost.
    for (double tick = low; tick <= high + step / 2; tick += step) {
      scene_.addLine(PlotLeft, y(tick), PlotRight, y(tick), grid);
      AddLabel(scene_, QString::number(tick, 'f', 3), PlotLeft - 8, y(tick), LabelAnchor::End);
    }
    for (int position = 0; position <= 60; position += 4) {
      scene_.addLine(x(position), plotTop, x(position), plotBottom, grid);
      AddLabel(scene_, QString::number(position), x(position), plotBottom + 10, LabelAnchor::Centre);
    }
    // The band of the intervals and the line of the medians.
    QPainterPath band;
    QPainterPath line;
    // This pass lays the band's upper edge from left to right along the High values. Points are
    // taken as they stand in the file, so they have to be in order of position, or the outline
    // would cross itself.
    for (size_t n = 0; n < panel.Points.size(); ++n) {
      const SweepPoint& point = panel.Points[n];
      if (n == 0) {
        band.moveTo(x(point.Position), y(point.High));
        line.moveTo(x(point.Position), y(point.Ratio));
      } else {
        band.lineTo(x(point.Position), y(point.High));
        line.lineTo(x(point.Position), y(point.Ratio));
      }
    }
    // The way back along the Low values closes the outline. Testing before the decrement lets the
    // unsigned index reach 0 without wrapping round.
    for (size_t n = panel.Points.size(); n-- > 0;) band.lineTo(x(panel.Points[n].Position), y(panel.Points[n].Low));
    band.closeSubpath();
    // Added after the grid and before the line and dots, so the band covers the one and lies under
    // the others.
    scene_.addPath(band, Qt::NoPen, BandColour);
    // The margin above the fastest: a position surely beyond it is slower.
    scene_.addLine(PlotLeft, y(1 + Sweep.MarginPercent / 100), PlotRight, y(1 + Sweep.MarginPercent / 100),
                   QPen(SlowerColour, 1, Qt::DashLine));
    scene_.addPath(line, QPen(LineColour, 2));
    for (const SweepPoint& point : panel.Points) {
      // Slower is asked first: a point with both flags set is drawn red, not green.
      const QColor colour = point.Slower ? SlowerColour : point.Fastest ? QColor(0x00, 0x80, 0x00) : LineColour;
      scene_.addEllipse(x(point.Position) - 4, y(point.Ratio) - 4, 8, 8, QPen(colour), QBrush(colour));
      if (!point.Copies.isEmpty())
        AddLabel(scene_, QStringLiteral("copy ") + point.Copies, x(point.Position), plotBottom + 26, LabelAnchor::Centre, true);
    }
    AddLabel(scene_, QStringLiteral("ratio, up"), PlotLeft - 8, plotTop - 10, LabelAnchor::End);
    AddLabel(scene_, QStringLiteral("entry position mod 64, across"), PlotRight, plotTop - 10, LabelAnchor::End);

    // One row per loop: what it crosses at each position.
    const double rowsTop = plotBottom + 40;
    // The first point decides how many rows there are and how they are named, and PanelHeight
    // counts by the same point. Loops are matched by index, so every point has to list them in the
    // same order.
    const size_t loops = panel.Points.front().Loops.size();
    for (size_t l = 0; l < loops; ++l) {
      const double rowY = rowsTop + LoopRowHeight * (static_cast<double>(l) + 0.5);
      AddLabel(scene_, panel.Points.front().Loops[l].Name, PlotLeft - 18, rowY, LabelAnchor::End);
      for (const SweepPoint& point : panel.Points) {
        // A point with fewer loops than the first leaves a gap in the row.
        if (l >= point.Loops.size()) continue;
        const int widest = point.Loops[l].Widest;
        // Marks are 24 wide and positions 4 apart lie 58 units apart, so they do not touch.
        scene_.addRect(QRectF(x(point.Position) - 12, rowY - 6, 24, 12), QPen(QColor(0xA0, 0xA0, 0xA0)),
                       CrossingColour(widest));
        if (widest > 0)
          AddLabel(scene_, QString::number(widest), x(point.Position), rowY, LabelAnchor::Centre)
              ->setBrush(widest == 64 ? Qt::white : Qt::black);
      }
    }
    if (loops > 0)
      AddLabel(scene_, QStringLiteral("loop crosses: 64 a line, 32 or 16 a boundary"), PlotRight,
           rowsTop + LoopRowHeight * static_cast<double>(loops) + 10, LabelAnchor::End);
    // The same height that went into the scene's size, so the last panel ends where the picture
    // does.
    top += PanelHeight(panel);
  }
}

// A ChartInputError from ReadSweep leaves the callback before a scene is built, and DrawSingleFile
// turns it into status 2.
int DrawSweep(const ChartArguments& Arguments) {
  return DrawSingleFile(Arguments, QStringLiteral("sweep"),
                        [](const QString& FileName) { return std::make_unique<SweepScene>(ReadSweep(FileName)); });
}
