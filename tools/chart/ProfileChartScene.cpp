// SPDX-License-Identifier: MIT
#include "ProfileChartScene.h"

#include <QAreaSeries>
#include <QChart>
#include <QFileInfo>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPen>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace {

// Lays out a profile as a grid of chart panels with a hand-drawn legend at their right. The
// constructor does the work in order: it limits routines and cases, derives the shared axis
// ranges, turns times into ratios for the relative view, builds a panel per remaining case and
// ends with the legend and the picture's size. The counts of what was left out are members, which
// LeftOutNote turns into the text of the title. Curves, routine names and pens are matched by
// index alone, so the order of the routines has to stay the same throughout.
constexpr double PanelWidth = 620;
constexpr double PanelHeight = 400;
constexpr double TitleHeight = 50;
constexpr double LegendWidth = 300;
constexpr double LegendRow = 18;
const QColor HarnessColour(0x80, 0x80, 0x80);

// Returns a new series without a parent, so the caller has to hand it to an owner. Lengths and
// values of 0 or less are dropped, as a logarithmic axis has no place for them.
QLineSeries* Line(const ProfileCurve& Curve, double ProfileFigure::*Field) {
  auto* series = new QLineSeries;
  for (const ProfileFigure& figure : Curve.Figures)
    if (figure.Length > 0 && figure.*Field > 0) series->append(figure.Length, figure.*Field);
  return series;
}

// The range of every figure that the panels show, for one shared scale.
std::pair<double, double> TimeRange(const ProfileData& Data) {
  // A low of 0 stands for "nothing found yet", which is why figures that are not positive have to
  // be skipped before the comparison.
  double low = 0, high = 0;
  for (const ProfileCaseData& item : Data.Cases) {
    for (const ProfileCurve& curve : item.Curves) {
      for (const ProfileFigure& figure : curve.Figures) {
        if (figure.Length == 0 || figure.LowNs <= 0) continue;
        low = low == 0 ? figure.LowNs : std::min(low, figure.LowNs);
        high = std::max(high, figure.HighNs);
      }
    }
    // The harness cost can only lower the bottom of the scale; the top comes from the routines'
    // intervals.
    for (const ProfileFigure& figure : item.Harness.Figures)
      if (figure.Length > 0 && figure.MedianNs > 0) low = low == 0 ? figure.MedianNs : std::min(low, figure.MedianNs);
  }
  if (low == 0) return {1, 10};
  // Widened to whole decades: figures from 3.2 to 47 ns give an axis from 1 to 100.
  return {std::pow(10, std::floor(std::log10(low))), std::pow(10, std::ceil(std::log10(high)))};
}

// A case's curves over the smallest median at each length, capped at Most.
ProfileCaseData RelativeCase(const ProfileCaseData& Item, double Most) {
  // The copy is what gets scaled, so the medians read from Item stay in ns while the ratios are
  // written. The harness curve is copied unscaled.
  ProfileCaseData relative = Item;
  if (Item.Curves.empty()) return relative;
  // Position n has to mean the same point in every curve, which ReadProfile ensures by adding one
  // figure per routine for each point.
  for (size_t n = 0; n < Item.Curves.front().Figures.size(); ++n) {
    double fastest = 0;
    for (const ProfileCurve& curve : Item.Curves) {
      // A missing figure counts as 0, and a median of 0 cannot become the fastest. The search
      // covers all routines of the case, also those beyond MostRoutinesDrawn, so it may be that no
      // drawn line touches 1.
      const double median = n < curve.Figures.size() ? curve.Figures[n].MedianNs : 0;
      if (median > 0 && (fastest == 0 || median < fastest)) fastest = median;
    }
    for (ProfileCurve& curve : relative.Curves) {
      if (n >= curve.Figures.size()) continue;
      ProfileFigure& figure = curve.Figures[n];
      // With medians of 8, 10 and 40 ns the fastest is 8, giving 1, 1.25 and 5, the last cut to 3
      // when Most is 3. The low end of a band can fall below 1. Without a fastest median the
      // values become 0, which Line() drops.
      for (double* value : {&figure.MedianNs, &figure.LowNs, &figure.HighNs})
        *value = fastest > 0 ? std::min(*value / fastest, Most) : 0;
    }
  }
  return relative;
}

// The highest relative figure the panels show, rounded up to a tenth.
double RelativeTop(const std::vector<ProfileCaseData>& Cases, double Most) {
  // Starting above 1 keeps the axis, which begins at 1, from having no height when all routines
  // are equally fast.
  double top = 1.1;
  for (const ProfileCaseData& item : Cases)
    for (const ProfileCurve& curve : item.Curves)
      for (const ProfileFigure& figure : curve.Figures)
        if (figure.Length > 0) top = std::max(top, figure.HighNs);
  // A top of 1.234 becomes 1.3.
  return std::min(Most, std::ceil(top * 10) / 10);
}

// The harness curve is enough to look at, since it has one figure for every point of its case.
int LongestLength(const ProfileData& Data) {
  int longest = 1;
  for (const ProfileCaseData& item : Data.Cases)
    for (const ProfileFigure& figure : item.Harness.Figures) longest = std::max(longest, figure.Length);
  return longest;
}

}  // namespace

QPen RoutinePen(int N) {
  // For N = 5 the hue is 687.54 - 360 = 327.54, cut to 327; 5 % 3 is 2, so the colour is the
  // darker one, and 5 is odd, so the line is dashed. The pen depends on N alone, which lets the
  // legend repeat a panel's line exactly.
  QPen pen(QColor::fromHsv(int(std::fmod(N * 137.508, 360.0)), 220, N % 3 == 2 ? 150 : 200));
  pen.setWidthF(1.6);
  if (N % 2 == 1) pen.setStyle(Qt::DashLine);
  return pen;
}

// Reads the three counters, so the constructor may call it only after it has set them all.
QString ProfileChartScene::LeftOutNote() const {
  QStringList notes;
  if (casesLeftOut_ > 0)
    notes.append(QStringLiteral("%1 of %2 cases drawn").arg(panelsDrawn_).arg(panelsDrawn_ + casesLeftOut_));
  if (routinesLeftOut_ > 0)
    notes.append(QStringLiteral("the first %1 of %2 routines drawn")
                     .arg(MostRoutinesDrawn)
                     .arg(size_t(MostRoutinesDrawn) + routinesLeftOut_));
  if (notes.isEmpty()) return {};
  return notes.join(QStringLiteral(", ")) +
         QStringLiteral(" (a picture holds %1 offset pairs, %2 difference places, %3 routines and %4 lines at most)")
             .arg(MostOffsetRows)
             .arg(MostPlaceColumns)
             .arg(MostRoutinesDrawn)
             .arg(MostLinesDrawn);
}

ProfileChartScene::ProfileChartScene(const ProfileData& Data, ProfileScale Scale) {
  const bool relative = Scale == ProfileScale::Relative;
  // From here on this is the number of curves drawn in each panel and of routine entries in the
  // legend.
  const qsizetype routines = std::min(Data.Routines.size(), MostRoutinesDrawn);
  routinesLeftOut_ = size_t(Data.Routines.size() - routines);
  // 128 routines allow 2048 / 128 = 16 panels; 10 routines would allow 204, which the grid of 16 x
  // 4 cuts to 64. The inner max avoids a division by zero for a profile without routines.
  const size_t mostPanels = size_t(
      std::clamp<qsizetype>(MostLinesDrawn / std::max<qsizetype>(routines, 1), 1, MostOffsetRows * MostPlaceColumns));
  QStringList places;
  QStringList offsets;
  std::vector<const ProfileCaseData*> cases;
  for (const ProfileCaseData& item : Data.Cases) {
    if (cases.size() == mostPanels) break;
    // Places and offsets are taken in order of first appearance, and their positions in these
    // lists later become the panel's column and row. Once a list is full, cases with a new value
    // are passed over, but later ones with known values still get a panel.
    if (!places.contains(item.Difference) && places.size() < MostPlaceColumns) places.append(item.Difference);
    if (!offsets.contains(item.Offsets) && offsets.size() < MostOffsetRows) offsets.append(item.Offsets);
    // A file may repeat a case: that is one more panel, in the same place.
    if (places.contains(item.Difference) && offsets.contains(item.Offsets)) cases.push_back(&item);
  }
  // Counts the cases passed over as well as those behind the break.
  casesLeftOut_ = Data.Cases.size() - cases.size();
  // Both ranges are taken from all cases of the profile, not just the ones drawn, so leaving cases
  // out does not shift the axes.
  const auto [timeLow, timeHigh] = TimeRange(Data);
  const int longest = LongestLength(Data);
  // The cases drawn, over the fastest at each length in the relative view.
  std::vector<ProfileCaseData> shown;
  // In the relative view the fields named Ns hold ratios from here on, and the panel code below
  // plots them unchanged.
  for (const ProfileCaseData* item : cases) shown.push_back(relative ? RelativeCase(*item, MostRelative) : *item);
  // Only the relative view's axis uses this value.
  const double top = RelativeTop(shown, MostRelative);

  auto* title = scene_.addSimpleText(
      relative ? QStringLiteral("%1: time per call over the fastest routine's at each length (1: fastest), "
                                "95 % interval as a band, spoiled points ringed")
                     .arg(QFileInfo(Data.FileName).fileName())
               : QStringLiteral("%1: median ns per call by length, 95 % interval as a band, spoiled points ringed")
                     .arg(QFileInfo(Data.FileName).fileName()));
  QFont font = title->font();
  font.setBold(true);
  title->setFont(font);
  title->setPos(10, 6);
  // Has to be set before LeftOutNote() below, which prints it.
  panelsDrawn_ = cases.size();
  const QString note = LeftOutNote();
  scene_.addSimpleText(note.isEmpty() ? Data.Title : Data.Title + QStringLiteral("; ") + note)->setPos(10, 26);

  for (const ProfileCaseData& item : shown) {
    ProfilePanelItems panel;
    panel.Chart = new QChart;
    panel.Chart->setTitle(QStringLiteral("offsets %1, difference %2").arg(item.Offsets, item.Difference));
    // The chart's own legend would repeat in every panel; one shared legend is drawn after the
    // loop.
    panel.Chart->legend()->hide();
    panel.LengthAxis = new QLogValueAxis;
    panel.LengthAxis->setBase(4);
    panel.LengthAxis->setRange(1, longest);
    panel.LengthAxis->setLabelFormat(QStringLiteral("%g"));
    panel.LengthAxis->setTitleText(QStringLiteral("length (bytes)"));
    panel.Chart->addAxis(panel.LengthAxis, Qt::AlignBottom);
    QAbstractAxis* valueAxis = nullptr;
    if (relative) {
      panel.RatioAxis = new QValueAxis;
      // Parts of a band below 1 fall outside the axis.
      panel.RatioAxis->setRange(1, top);
      panel.RatioAxis->setLabelFormat(QStringLiteral("%.2f"));
      // Six ticks make five steps: up to 1.3 they are 0.06 apart. As the top is a whole number of
      // tenths, the steps are multiples of 0.02 and two decimals show them exactly.
      panel.RatioAxis->setTickCount(6);
      panel.RatioAxis->setTitleText(QStringLiteral("time over the fastest's"));
      valueAxis = panel.RatioAxis;
    } else {
      panel.TimeAxis = new QLogValueAxis;
      panel.TimeAxis->setBase(10);
      panel.TimeAxis->setRange(timeLow, timeHigh);
      panel.TimeAxis->setLabelFormat(QStringLiteral("%g"));
      // Eight minor ticks mark 2 to 9 within each decade.
      panel.TimeAxis->setMinorTickCount(8);
      panel.TimeAxis->setTitleText(QStringLiteral("ns per call"));
      valueAxis = panel.TimeAxis;
    }
    panel.Chart->addAxis(valueAxis, Qt::AlignLeft);
    // The order matters to Qt Charts: a series can be attached to an axis only after both belong
    // to the chart. Adding the series also makes the chart its owner.
    const auto attach = [&](QAbstractSeries* Series) {
      panel.Chart->addSeries(Series);
      Series->attachAxis(panel.LengthAxis);
      Series->attachAxis(valueAxis);
    };
    // One series gathers the rings of all routines in the panel. They are placed at the medians of
    // the shown case, so in the relative view they sit on the scaled lines.
    panel.Spoiled = new QScatterSeries;
    panel.Spoiled->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    panel.Spoiled->setMarkerSize(9);
    panel.Spoiled->setBrush(Qt::NoBrush);
    panel.Spoiled->setPen(QPen(Qt::black, 1.2));
    // The second bound leaves out the routines beyond the limit, whose figures are still in the
    // curves.
    for (size_t n = 0; n < item.Curves.size() && n < size_t(routines); ++n) {
      const QPen pen = RoutinePen(int(n));
      auto* band = new QAreaSeries(Line(item.Curves[n], &ProfileFigure::HighNs), Line(item.Curves[n], &ProfileFigure::LowNs));
      // An area series does not own its edges: they go with it.
      band->upperSeries()->setParent(band);
      band->lowerSeries()->setParent(band);
      QColor fill = pen.color();
      fill.setAlpha(relative ? 30 : 45);
      band->setBrush(fill);
      band->setPen(Qt::NoPen);
      attach(band);
      panel.Bands.push_back(band);
      auto* median = Line(item.Curves[n], &ProfileFigure::MedianNs);
      median->setPen(pen);
      attach(median);
      panel.Medians.push_back(median);
      for (const ProfileFigure& figure : item.Curves[n].Figures)
        if (figure.Spoiled && figure.Length > 0 && figure.MedianNs > 0) panel.Spoiled->append(figure.Length, figure.MedianNs);
    }
    // RelativeCase leaves the harness cost in ns, so it has no place on an axis of ratios.
    if (!relative) {
      panel.Harness = Line(item.Harness, &ProfileFigure::MedianNs);
      QPen harness(HarnessColour);
      harness.setStyle(Qt::DotLine);
      harness.setWidthF(1.6);
      panel.Harness->setPen(harness);
      attach(panel.Harness);
    }
    attach(panel.Spoiled);

    const auto row = offsets.indexOf(item.Offsets);
    const auto column = places.indexOf(item.Difference);
    // Row 1, column 2 puts the panel at x = 1240 and y = 50 + 400 = 450.
    panel.Chart->setGeometry(QRectF(column * PanelWidth, TitleHeight + row * PanelHeight, PanelWidth, PanelHeight));
    scene_.addItem(panel.Chart);
    // The scene owns the chart once it is added, so the stored pointers are valid only as long as
    // the scene keeps it.
    panels_.push_back(panel);
  }

  // One legend for all panels: the same routine has the same line in each.
  const double legendLeft = places.size() * PanelWidth + 10;
  double y = TitleHeight + 20;
  // Each entry moves y down a row, so the calls below fix the order of the legend, and the final y
  // gives its height.
  const auto entry = [&](const QPen& Pen, const QString& Name) {
    scene_.addLine(legendLeft, y + 8, legendLeft + 40, y + 8, Pen);
    scene_.addSimpleText(Name)->setPos(legendLeft + 48, y);
    y += LegendRow;
  };
  // The index passed to RoutinePen has to be the one used for the curves above, or names and lines
  // would no longer match.
  for (qsizetype n = 0; n < routines; ++n) entry(RoutinePen(int(n)), Data.Routines[n]);
  if (!relative) {
    QPen harness(HarnessColour);
    harness.setStyle(Qt::DotLine);
    harness.setWidthF(1.6);
    entry(harness, QStringLiteral("harness cost (empty routine)"));
  }
  // The ring that marks a spoiled point.
  scene_.addEllipse(legendLeft + 16, y + 4, 9, 9, QPen(Qt::black, 1.2));
  scene_.addSimpleText(QStringLiteral("a point a burst of the host spoiled"))->setPos(legendLeft + 48, y);
  y += LegendRow;

  // The taller of grid and legend decides the height: 128 routines in the relative view with a
  // single row of panels need 2412 for the legend against 450 for the panels.
  SetSize(QSizeF(legendLeft + LegendWidth, std::max(TitleHeight + offsets.size() * PanelHeight, y + 20)));
}
