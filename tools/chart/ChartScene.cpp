// SPDX-License-Identifier: MIT
#include "ChartScene.h"

#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QCoreApplication>
#include <QHorizontalStackedBarSeries>
#include <QLineSeries>
#include <QPen>
#include <QValueAxis>

#include "CandidateRegistry.h"
#include "NumberText.h"

namespace {

constexpr double PanelWidth = 1000;
// Qt Charts shows a label taller than its row as "..."; 18 pixels fit one.
constexpr double RowHeight = 18;
// Room around the plot area: group and copy labels on the left, title and
// legend above, the score axis below.
constexpr double LeftMargin = 250;
constexpr double RightMargin = 30;
constexpr double TopMargin = 150;
constexpr double BottomMargin = 70;

// A title line longer than this is cut with "..." rather than wrapped.
constexpr qsizetype TitleLineLength = 90;
// Longer texts from a file (names, the processor, the date) are shortened
// with an ellipsis: no label shows more, and laying out a text of 100,000
// characters takes Qt gigabytes.
constexpr qsizetype LongestTextDrawn = 200;
// An algorithm's name fits the left margin up to about this length; a longer
// label would run off the picture's left edge.
constexpr qsizetype LongestGroupName = 22;

const QColor FailedColour(0xC0, 0x00, 0x00);
const QColor HighlightColour(0xC0, 0x00, 0x00);
const QColor ReferenceColour(0x20, 0x20, 0x20);
const QColor AbsentColour(0x80, 0x80, 0x80);

QString Shortened(const QString& Text, qsizetype Longest = LongestTextDrawn) {
  if (Text.size() <= Longest) return Text;
  return Text.left(Longest - 1) + QChar(0x2026);
}

QString Coloured(const QString& Html, const QColor& Colour) {
  return QStringLiteral("<font color=\"%1\">%2</font>").arg(Colour.name(), Html);
}

// QCategoryAxis keeps one range per distinct label, and every group has an
// "a 0"; an HTML comment makes each label distinct without showing.
QString Distinct(const QString& Html, int Row) { return Html + QStringLiteral("<!--%1-->").arg(Row); }

QString CopyLabel(const ChartBar& Bar) {
  QString label = Bar.CopyLetter.isNull() ? QString() : QString(Bar.CopyLetter) + u' ';
  if (!Bar.Result) return Coloured(label + QStringLiteral("not run"), AbsentColour);
  label += Bar.Result->Digit;
  if (Bar.Result->Failed) return Coloured(label + QStringLiteral(" failed"), FailedColour);
  return label;
}

QString GroupLabel(const ChartGroup& Group) {
  QString label = QStringLiteral("<b>%1</b>").arg(Shortened(Group.Algorithm, LongestGroupName).toHtmlEscaped());
  if (Group.AlignmentSpread)
    label += QStringLiteral("<br>spread %1 %").arg(FixedPointText(*Group.AlignmentSpread, 1));
  if (Group.LargestSpread) label = Coloured(label + QStringLiteral(" (largest)"), HighlightColour);
  return label;
}

// Text broken into lines of at most MaxLength characters at its ", "
// separators, as HTML; a single longer part stays whole.
QString WrappedAtCommas(const QString& Text, qsizetype MaxLength) {
  const QStringList parts = Text.split(QStringLiteral(", "));
  QStringList lines;
  for (const QString& part : parts) {
    if (!lines.isEmpty() && lines.last().size() + 2 + part.size() <= MaxLength)
      lines.last() += QStringLiteral(", ") + part;
    else
      lines.append(part);
  }
  for (qsizetype n = 0; n + 1 < lines.size(); ++n) lines[n] += u',';
  for (QString& line : lines) line = line.toHtmlEscaped();
  return lines.join(QStringLiteral("<br>"));
}

QString TitleText(const ChartPanel& Panel, size_t GroupsLeftOut) {
  const QString leftOut =
      GroupsLeftOut == 0 ? QString()
                         : QStringLiteral("<br>%1").arg(FastestGroupsNote(Panel.Groups.size(), GroupsLeftOut).toHtmlEscaped());
  return QStringLiteral("<div align=\"center\"><b>%1</b><br>%2 &nbsp; %3%4</div>")
      .arg(WrappedAtCommas(Shortened(Panel.Processor), TitleLineLength), Shortened(Panel.DateTime).toHtmlEscaped(),
           Shortened(Panel.Source).toHtmlEscaped(), leftOut);
}

QString ReferenceText(const ChartPanel& Panel) {
  const QString& name = CandidateTable().front().DisplayName;
  if (!Panel.Reference) return QStringLiteral("%1 (reference) not run").arg(name);
  if (Panel.Reference->Failed) return QStringLiteral("%1 (reference) failed").arg(name);
  return QStringLiteral("%1 (reference) %2").arg(name).arg(Panel.Reference->Total);
}

int RowCount(const ChartModel& Model) {
  int rows = 1;
  if (!Model.Panels.empty())
    for (const ChartGroup& group : Model.Panels.front().Groups)
      rows += static_cast<int>(group.Bars.size()) + 1;
  return rows;
}

// The bars, row by row, and the two category axes that label them.
void AddRows(ChartPanelItems& Items, const ChartPanel& Panel) {
  auto* small = new QBarSet(QStringLiteral("small"));
  auto* medium = new QBarSet(QStringLiteral("medium"));
  auto* large = new QBarSet(QStringLiteral("large"));
  Items.CopyAxis = new QCategoryAxis;
  Items.GroupAxis = new QCategoryAxis;
  Items.CopyAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  Items.CopyAxis->setStartValue(-0.5);
  Items.CopyAxis->setGridLineVisible(false);
  Items.GroupAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionCenter);
  Items.GroupAxis->setStartValue(0);  // group ranges run from gap row to gap row

  auto addRow = [&](double Small, double Medium, double Large) {
    *small << Small;
    *medium << Medium;
    *large << Large;
  };
  int row = 0;
  addRow(0, 0, 0);
  for (const ChartGroup& group : Panel.Groups) {
    for (const ChartBar& bar : group.Bars) {
      ++row;
      const bool drawn = bar.Result && !bar.Result->Failed;
      addRow(drawn ? bar.Result->Small : 0, drawn ? bar.Result->Medium : 0, drawn ? bar.Result->Large : 0);
      Items.CopyAxis->append(Distinct(CopyLabel(bar), row), row);
    }
    ++row;
    addRow(0, 0, 0);
    Items.GroupAxis->append(Distinct(GroupLabel(group), row), row);
  }
  Items.Bars = new QHorizontalStackedBarSeries;
  Items.Bars->append({small, medium, large});
  Items.Bars->setBarWidth(0.8);
}

// The reference's total as a line from the top row to the bottom one.
void AddReference(ChartPanelItems& Items, const ChartPanel& Panel, int Rows) {
  Items.Reference = new QLineSeries;
  Items.Reference->setName(ReferenceText(Panel));
  Items.Reference->setPen(QPen(ReferenceColour, 2, Qt::DashLine));
  if (Panel.Reference && !Panel.Reference->Failed) {
    Items.Reference->append(Panel.Reference->Total, -0.5);
    Items.Reference->append(Panel.Reference->Total, Rows - 0.5);
  }
}

// One scale below the bars and the same above: the chart is taller than a
// screen.
void AddScoreAxes(ChartPanelItems& Items, qint64 LargestTotal) {
  Items.ScoreAxis = new QValueAxis;
  Items.ScoreAxis->setRange(0, std::max<qint64>(1, LargestTotal) * 1.05);
  Items.ScoreAxis->applyNiceNumbers();
  Items.ScoreAxis->setLabelFormat(QStringLiteral("%d"));
  Items.ScoreAxis->setMinorTickCount(4);
  Items.ScoreAxis->setTitleText(QStringLiteral("score, smaller is faster: small + medium + large = total"));
  Items.Chart->addAxis(Items.ScoreAxis, Qt::AlignBottom);
  auto* topScale = new QValueAxis;
  topScale->setRange(Items.ScoreAxis->min(), Items.ScoreAxis->max());
  topScale->setTickCount(Items.ScoreAxis->tickCount());
  topScale->setLabelFormat(Items.ScoreAxis->labelFormat());
  topScale->setGridLineVisible(false);
  Items.Chart->addAxis(topScale, Qt::AlignTop);
}

ChartPanelItems MakePanel(const ChartPanel& Panel, int Rows, qint64 LargestTotal, size_t GroupsLeftOut) {
  ChartPanelItems items;
  items.Chart = new QChart;
  items.Chart->setTitle(TitleText(Panel, GroupsLeftOut));
  QFont titleFont = items.Chart->titleFont();
  titleFont.setPointSize(11);
  items.Chart->setTitleFont(titleFont);
  items.Chart->legend()->setAlignment(Qt::AlignTop);

  AddRows(items, Panel);
  AddReference(items, Panel, Rows);
  items.Chart->addSeries(items.Bars);
  items.Chart->addSeries(items.Reference);
  AddScoreAxes(items, LargestTotal);
  for (QCategoryAxis* axis : {items.CopyAxis, items.GroupAxis}) {
    axis->setRange(-0.5, Rows - 0.5);
    axis->setReverse(true);  // the fastest algorithm on top
    items.Chart->addAxis(axis, Qt::AlignLeft);
  }
  for (QAbstractSeries* series :
       {static_cast<QAbstractSeries*>(items.Bars), static_cast<QAbstractSeries*>(items.Reference)}) {
    series->attachAxis(items.ScoreAxis);
    series->attachAxis(items.CopyAxis);
  }
  return items;
}

}  // namespace

QString FastestGroupsNote(size_t Drawn, size_t LeftOut) {
  return QStringLiteral("the %1 fastest of %2 algorithms drawn (--top N draws more)").arg(Drawn).arg(Drawn + LeftOut);
}

ChartScene::ChartScene(const ChartModel& Model) {
  const int rows = RowCount(Model);
  const double height = TopMargin + rows * RowHeight + BottomMargin;
  // A fixed plot area keeps the rows of every panel at one height.
  const QRectF plotArea(LeftMargin, TopMargin, PanelWidth - LeftMargin - RightMargin, rows * RowHeight);
  double left = 0;
  for (const ChartPanel& panel : Model.Panels) {
    ChartPanelItems items = MakePanel(panel, rows, Model.LargestTotal, Model.GroupsLeftOut);
    scene_.addItem(items.Chart);
    items.Chart->setGeometry(left, 0, PanelWidth, height);
    // The plot area fixed before the first layout: a chart laid out first
    // by itself and then given a plot area keeps its axes where the first
    // layout put them (every panel but the first drew its scale about 5 %
    // off its bars).
    items.Chart->setPlotArea(plotArea);
    panels_.push_back(items);
    left += PanelWidth;
  }
  size_ = QSizeF(left, height);
  // Qt Charts lays out its items on posted events; draw only laid-out charts.
  QCoreApplication::sendPostedEvents();
  for (ChartPanelItems& items : panels_) items.Chart->setPlotArea(plotArea);
  QCoreApplication::sendPostedEvents();
}
