// SPDX-License-Identifier: MIT
#include "ProfileHeatMap.h"

#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <algorithm>

#include "BenchmarkRun.h"
#include "ChartArguments.h"

namespace {

// Draws one routine's medians at one length as a grid over both blocks' offsets.
// ReadHeatMapRequest parses the option's text, HeatMapOf picks the matching figures out of the
// profile, and HeatMapScene colours them between the smallest and the largest one found. Side ties
// the steps together: a cell's index is first * Side + second when it is filled and when it is
// drawn, and the array in HeatMapCells has to hold Side * Side values.
constexpr int Side = 16;
constexpr double Cell = 52;
constexpr double Left = 70;
constexpr double Top = 90;

// Never returns, so ReadHeatMapRequest can go on after a check as if it had passed.
[[noreturn]] void Refuse(const QString& Text) {
  throw UsageError(QStringLiteral("--heat-map needs ROUTINE:LENGTH or ROUTINE:LENGTH:DIFFERENCE, not \"%1\"")
                       .arg(Text)
                       .toStdString());
}

// The prefix may be left out of the request, but not added: a request with it does not match a
// name without it.
bool SameRoutine(const QString& Name, const QString& Asked) {
  return Name == Asked || Name == QStringLiteral("CompareMem_") + Asked;
}

// From light yellow (fastest) to dark red (slowest).
QColor Shade(double Fraction) {
  // Fraction has to lie within 0 to 1. At 0.5 the red part is 255 - 39.5 = 215.5, cut to 215.
  const QColor light(0xFF, 0xF5, 0xC0), dark(0xB0, 0x10, 0x10);
  const auto mix = [&](int A, int B) { return int(A + (B - A) * Fraction); };
  return QColor(mix(light.red(), dark.red()), mix(light.green(), dark.green()), mix(light.blue(), dark.blue()));
}

QGraphicsSimpleTextItem* CentredText(QGraphicsScene& Scene, const QString& Text, const QRectF& Box) {
  auto* item = Scene.addSimpleText(Text);
  const QRectF bounds = item->boundingRect();
  // An item is placed by its top left corner, hence the step back by half its size.
  item->setPos(Box.center() - QPointF(bounds.width() / 2, bounds.height() / 2));
  return item;
}

}  // namespace

HeatMapRequest ReadHeatMapRequest(const QString& Text) {
  const QStringList parts = Text.split(u':');
  if (parts.size() < 2 || parts.size() > 3 || parts[0].isEmpty()) Refuse(Text);
  bool number = false;
  // For "x:64" value(2) finds no third part and gives an empty Difference, which HeatMapOf
  // replaces by the first case's.
  HeatMapRequest request{parts[0], parts[1].toInt(&number), parts.value(2)};
  // toInt() would take "+8" as 8, so the sign is refused separately. An empty length, as in
  // "x::first", fails as not a number.
  if (!number || request.Length < 0 || parts[1].startsWith(u'+')) Refuse(Text);
  return request;
}

HeatMapCells HeatMapOf(const ProfileData& Data, const HeatMapRequest& Request) {
  const auto routine = std::find_if(Data.Routines.begin(), Data.Routines.end(),
                                    [&](const QString& Name) { return SameRoutine(Name, Request.Routine); });
  if (routine == Data.Routines.end())
    throw ChartInputError(QStringLiteral("%1: the profile has no routine \"%2\"").arg(Data.FileName, Request.Routine).toStdString());
  // The routine's position in the list is also that of its curve in every case.
  const size_t index = size_t(routine - Data.Routines.begin());
  HeatMapCells cells{*routine, Request.Length,
                     Request.Difference.isEmpty() ? Data.Cases.front().Difference : Request.Difference, {}};
  bool found = false;
  for (const ProfileCaseData& item : Data.Cases) {
    if (item.Difference != cells.Difference) continue;
    const QStringList offsets = item.Offsets.split(u'/');
    bool firstRead = false, secondRead = false;
    const int first = offsets.value(0).toInt(&firstRead), second = offsets.value(1).toInt(&secondRead);
    // Only the cells of the map: a file may hold any offsets ("-3/0", "x/y").
    if (!firstRead || !secondRead || offsets.size() != 2 || first < 0 || second < 0 || first >= Side ||
        second >= Side)
      continue;
    // Should a file repeat a point, the last one read stays in the cell.
    for (const ProfileFigure& figure : item.Curves[index].Figures) {
      if (figure.Length != Request.Length) continue;
      // Offsets 3/5 go to cell 3 * 16 + 5 = 53.
      cells.MedianNs[size_t(first * Side + second)] = figure.MedianNs;
      found = true;
    }
  }
  // Also reached when the length exists but only at offsets outside the map.
  if (!found)
    throw ChartInputError(QStringLiteral("%1: the profile has no point of length %2 with difference %3")
                              .arg(Data.FileName)
                              .arg(Request.Length)
                              .arg(cells.Difference)
                              .toStdString());
  return cells;
}

HeatMapScene::HeatMapScene(const HeatMapCells& Cells, const QString& Title) {
  double low = 0, high = 0;
  for (const auto& value : Cells.MedianNs) {
    if (!value) continue;
    // As in the search for the smallest value elsewhere, 0 means that no value has been taken yet.
    low = low == 0 ? *value : std::min(low, *value);
    high = std::max(high, *value);
  }
  auto* title = scene_.addSimpleText(QStringLiteral("%1, length %2, difference %3: median ns per call")
                                         .arg(Cells.Routine)
                                         .arg(Cells.Length)
                                         .arg(Cells.Difference));
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  title->setPos(10, 8);
  scene_.addSimpleText(Title)->setPos(10, 30);
  scene_.addSimpleText(QStringLiteral("offset of the second block \u2192  (light: %1 ns, dark: %2 ns, grey: not measured)")
                           .arg(low, 0, 'f', 2)
                           .arg(high, 0, 'f', 2))
      ->setPos(Left, Top - 40);
  auto* down = scene_.addSimpleText(QStringLiteral("offset of the first block \u2192"));
  // Turned clockwise, the text runs downwards and its arrow points along the rows.
  down->setRotation(90);
  down->setPos(24, Top);

  for (int n = 0; n < Side; ++n) {
    CentredText(scene_, QString::number(n), QRectF(Left + n * Cell, Top - 20, Cell, 20));
    CentredText(scene_, QString::number(n), QRectF(Left - 30, Top + n * Cell, 30, Cell));
  }
  for (int first = 0; first < Side; ++first) {
    for (int second = 0; second < Side; ++second) {
      // The second offset moves right and the first moves down: offsets 3/5 put the cell at x = 70
      // + 5 * 52 = 330 and y = 90 + 3 * 52 = 246.
      const QRectF box(Left + second * Cell, Top + first * Cell, Cell, Cell);
      const std::optional<double> value = Cells.MedianNs[size_t(first * Side + second)];
      // With a single value, or all of them equal, there is no span to divide by, and the cells
      // take the lightest shade.
      const double fraction = value && high > low ? (*value - low) / (high - low) : 0;
      scene_.addRect(box, QPen(Qt::white), value ? QBrush(Shade(fraction)) : QBrush(Qt::lightGray));
      if (!value) continue;
      // Values from 100 ns up lose their decimals: 99.5 is shown as 99.50, 123.4 as 123.
      auto* text = CentredText(scene_, QString::number(*value, 'f', *value < 100 ? 2 : 0), box);
      // Dark cells get white text. Between 10 and 20 ns, a median of 17 has the fraction 0.7 and
      // is one of them.
      if (fraction > 0.6) text->setBrush(Qt::white);
    }
  }
  // The grid needs a width of 70 + 832 + 20 = 922; a longer title widens the picture.
  SetSize(QSizeF(std::max(Left + Side * Cell + 20, title->boundingRect().width() + 30), Top + Side * Cell + 20));
}
