// SPDX-License-Identifier: MIT
#include "RankingChart.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "BenchmarkRun.h"
#include "ChartArguments.h"
#include "ChartInput.h"
#include "ComparisonChart.h"
#include "SingleFileChart.h"
#include "SweepChart.h"

namespace {

// Turns a ranking's JSON into a picture with one row per routine. DrawRanking chooses the drawer
// from the first file's contents, then hands DrawSingleFile a callback that reads the ranking,
// cuts it to the row limit and builds the scene. ReadRanking refuses an empty list, which lets the
// scene's constructor take the first row without a check. TiedGroups turns rank ranges into runs
// of rows, and the scene shades and brackets these before it adds the grid and the rows.
constexpr double Width = 1100;
constexpr double RowHeight = 22;
constexpr double NameLeft = 60;    // rank text left of it
constexpr double PlotLeft = 330;
constexpr double PlotRight = 960;  // ratio text right of it
constexpr double TopMargin = 70;
constexpr double BottomMargin = 60;

const QColor BandColour(0xE8, 0xEE, 0xF6);
const QColor IntervalColour(0x30, 0x60, 0xA0);
const QColor ReferenceColour(0xC0, 0x00, 0x00);

// A sweep carries the same program name and passes this test too, so DrawRanking has to ask
// IsSweepFile before it reads a file as a ranking.
bool IsRankingObject(const QJsonObject& Object) {
  return Object[QStringLiteral("program")].toString() == QLatin1String("tessarine-rank");
}

}  // namespace

bool IsRankingFile(const QString& FileName) { return IsJsonObjectOfKind(FileName, IsRankingObject); }

Ranking ReadRanking(const QString& FileName) {
  const QJsonObject object =
      ReadJsonObjectOfKind(FileName, QStringLiteral("not a ranking of tessarine-rank --json"), IsRankingObject);
  Ranking ranking;
  const QJsonObject conditions = object[QStringLiteral("conditions")].toObject();
  ranking.Reference = object[QStringLiteral("reference")].toString();
  ranking.Complete = object[QStringLiteral("complete")].toBool(true);
  const int rounds = object[QStringLiteral("rounds")].toInt();
  const int used = object[QStringLiteral("roundsUsed")].toInt(rounds);
  // 12 routines with 18 of 20 rounds used give "12 routines, 20 rounds (figures from the 18 quiet
  // ones), processor 3, seed 7". The seed and the ending go in through one arg call, so a percent
  // sign in the seed is not taken for a place to fill.
  ranking.Title = QStringLiteral("%1 routines, %2 rounds%3, processor %4, seed %5%6")
                      .arg(object[QStringLiteral("routines")].toArray().size())
                      .arg(rounds)
                      .arg(used < rounds ? QStringLiteral(" (figures from the %1 quiet ones)").arg(used) : QString())
                      .arg(conditions[QStringLiteral("processor")].toInt())
                      .arg(object[QStringLiteral("seed")].toString(),
                           ranking.Complete ? QString() : QStringLiteral(", INTERRUPTED"));
  for (const QJsonValue& value : object[QStringLiteral("routines")].toArray()) {
    const QJsonObject routine = value.toObject();
    const QJsonObject total = routine[QStringLiteral("total")].toObject();
    // The braces fill RankingRow in the order its fields are declared: a field moved in the struct
    // has to move here too.
    RankingRow row{routine[QStringLiteral("name")].toString(),
                   routine[QStringLiteral("rank")].toString(),
                   routine[QStringLiteral("rankLow")].toInt(),
                   routine[QStringLiteral("rankHigh")].toInt(),
                   total[QStringLiteral("median")].toDouble(),
                   total[QStringLiteral("low")].toDouble(),
                   total[QStringLiteral("high")].toDouble(),
                   routine[QStringLiteral("ratioToReference")].toObject()[QStringLiteral("median")].toDouble()};
    // A missing rankLow or rankHigh reads as 0 and fails these tests. The negated comparison
    // refuses a NaN bound as well, which a plain High < Low would let through.
    if (row.Name.isEmpty() || !(row.High >= row.Low) || row.RankLow < 1 || row.RankHigh < row.RankLow)
      FailInputFile(FileName, QStringLiteral("a routine without its name, rank or interval"));
    ranking.Rows.push_back(row);
  }
  if (ranking.Rows.empty()) FailInputFile(FileName, QStringLiteral("no routines"));
  return ranking;
}

// Relies on rows sorted by rank, since each row is compared only with the group before it. Ranges
// 1-2, 2-3, 3-3 and 4-4 give [0, 2] and [3, 3]: the first and third rows do not overlap, but the
// second links them.
std::vector<std::pair<size_t, size_t>> TiedGroups(const Ranking& Ranking) {
  std::vector<std::pair<size_t, size_t>> groups;
  int reach = 0;  // the highest rank the current group's rows may have
  for (size_t n = 0; n < Ranking.Rows.size(); ++n) {
    const RankingRow& row = Ranking.Rows[n];
    if (groups.empty() || row.RankLow > reach) {
      groups.push_back({n, n});
      reach = row.RankHigh;
    } else {
      groups.back().second = n;
      // The maximum matters when a wide range is followed by a narrow one: after 1-5 and 2-3 the
      // reach stays 5, so a row ranked 4-4 still joins.
      reach = std::max(reach, row.RankHigh);
    }
  }
  return groups;
}

RankingScene::RankingScene(const Ranking& Ranking) {
  const double plotTop = TopMargin;
  const double plotBottom = plotTop + RowHeight * static_cast<double>(Ranking.Rows.size());
  SetSize(QSizeF(Width, plotBottom + BottomMargin));

  double low = Ranking.Rows.front().Low;
  double high = Ranking.Rows.front().High;
  for (const RankingRow& row : Ranking.Rows) {
    low = std::min(low, row.Low);
    high = std::max(high, row.High);
  }
  // A span of at least a millionth of the figures: a step below their
  // precision would never move a tick on.
  const double step =
      RoundTickStep(std::max(high - low, std::max({std::abs(low), std::abs(high), 1.0}) * 1e-6), 8);
  // Both ends move outwards to whole steps. Figures from 10.3 to 14.9 get a step of 1, an axis
  // from 10 to 15 and five ticks' distance, hence six grid lines.
  low = std::floor(low / step) * step;
  high = std::ceil(high / step) * step;
  // Equal ends would make x divide by zero.
  if (high <= low) high = low + step;
  // Figures too far apart for one scale (a hand-made file) still give few ticks.
  const int ticks = std::isfinite(high - low) ? std::min(1000, int(std::lround((high - low) / step))) : 0;
  const auto x = [&](double value) { return PlotLeft + (value - low) / (high - low) * (PlotRight - PlotLeft); };
  // The middle of a row: row 0 lies at 70 + 11 = 81, row 1 at 103.
  const auto y = [&](size_t row) { return plotTop + RowHeight * (static_cast<double>(row) + 0.5); };

  AddLabel(scene_, QStringLiteral("Ranking: median totals with 95 % intervals, smaller is faster"), 20, 22,
           LabelAnchor::Start, true);
  AddLabel(scene_, Ranking.Title, 20, 42);

  // Tied groups: alternate bands, a bracket and the shared rank once.
  bool shaded = false;
  // Bands are added first because scene items of equal Z value stack in the order of adding; later
  // they would hide names and bars. The first group stays white, the second is shaded.
  for (const auto& [first, last] : TiedGroups(Ranking)) {
    const double top = y(first) - RowHeight / 2;
    const double bottom = y(last) + RowHeight / 2;
    if (shaded) scene_.addRect(QRectF(10, top, Width - 20, bottom - top), Qt::NoPen, BandColour);
    shaded = !shaded;
    // A row on its own gets no bracket. The inset of 3 at each end keeps the brackets of
    // neighbouring groups apart.
    if (last > first) {
      const QPen bracket(Qt::black, 1.5);
      scene_.addLine(NameLeft - 8, top + 3, NameLeft - 8, bottom - 3, bracket);
      scene_.addLine(NameLeft - 8, top + 3, NameLeft - 4, top + 3, bracket);
      scene_.addLine(NameLeft - 8, bottom - 3, NameLeft - 4, bottom - 3, bracket);
    }
  }

  // Axis and grid.
  const QPen grid(QColor(0xD0, 0xD0, 0xD0), 1);
  // Each tick is worked out from low, not added to the last one, so rounding errors do not pile
  // up.
  for (int n = 0; n <= ticks; ++n) {
    const double tick = low + n * step;
    scene_.addLine(x(tick), plotTop, x(tick), plotBottom, grid);
    AddLabel(scene_, QString::number(tick, 'g', 6), x(tick) - 10, plotBottom + 12);
  }
  AddLabel(scene_, QStringLiteral("total, the benchmark's units (seconds x scale)"), PlotLeft, plotBottom + 34);
  AddLabel(scene_, QStringLiteral("ratio"), Width - 20, plotTop - 12, LabelAnchor::End, true);

  const QPen interval(IntervalColour, 3);
  for (size_t n = 0; n < Ranking.Rows.size(); ++n) {
    const RankingRow& row = Ranking.Rows[n];
    // The reference is found by name. When the row limit has cut it off, no row matches and the
    // dashed line is left out.
    const bool reference = row.Name == Ranking.Reference;
    AddLabel(scene_, row.Rank, NameLeft - 14, y(n), LabelAnchor::End);
    AddLabel(scene_, row.Name, NameLeft, y(n), LabelAnchor::Start, reference);
    scene_.addLine(x(row.Low), y(n), x(row.High), y(n), interval);
    scene_.addEllipse(x(row.Median) - 4, y(n) - 4, 8, 8, QPen(Qt::black), QBrush(Qt::white));
    AddLabel(scene_, QString::number(row.Ratio, 'f', 3), Width - 20, y(n), LabelAnchor::End);
    if (reference)
      scene_.addLine(x(row.Median), plotTop, x(row.Median), plotBottom, QPen(ReferenceColour, 1, Qt::DashLine));
  }
}

QString FastestRowsNote(size_t Drawn, size_t Count) {
  return QStringLiteral("the %1 fastest of %2 routines drawn (--top N draws more)").arg(Drawn).arg(Count);
}

int DrawRanking(const ChartArguments& Arguments) {
  if (IsSweepFile(Arguments.ResultFileNames.first())) return DrawSweep(Arguments);
  // A ranking that holds a comparison with a baseline is drawn as that; a
  // file that does not parse is named by the ranking's reader.
  if (IsJsonObjectOfKind(Arguments.ResultFileNames.first(), HoldsComparison)) return DrawComparison(Arguments);
  return DrawSingleFile(Arguments, QStringLiteral("ranking"), [&Arguments](const QString& FileName) {
    Ranking ranking = ReadRanking(FileName);
    const size_t count = ranking.Rows.size();
    if (count > size_t(Arguments.TopGroups)) {
      // The tail is dropped, so the cut keeps the fastest only because rows come sorted. The limit
      // has to be at least 1, as the scene reads the first row. The count is taken before the cut,
      // for the note.
      ranking.Rows.resize(size_t(Arguments.TopGroups));  // fastest first
      const QString note = FastestRowsNote(ranking.Rows.size(), count);
      ranking.Title += QStringLiteral("; ") + note;
      // Goes to standard error because standard output carries the name of the written picture.
      std::fprintf(stderr, "tessarine-chart: %s: %s\n", FileName.toLocal8Bit().constData(),
                   note.toLocal8Bit().constData());
    }
    return std::make_unique<RankingScene>(ranking);
  });
}
