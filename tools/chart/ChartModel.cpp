// SPDX-License-Identifier: MIT
#include "ChartModel.h"

#include <QFileInfo>
#include <algorithm>
#include <cstdint>
#include <map>

#include "CandidateRegistry.h"
#include "ReportLineFields.h"
#include "SpreadRule.h"

namespace {

// Turns benchmark runs into the data of a chart and draws nothing itself. MakeChartModel first
// lays out the groups over all runs, then builds one panel per run from that single layout, so
// rows line up between panels and a copy that a run lacks still has an empty bar. The reference,
// the first entry of the candidate table, stays out of the groups and goes into its panel by
// itself. Failed results keep their bar, but their totals count for no order, spread or scale.
// FastestGroups cuts a finished model and works out again what depends on the groups kept.
const QString& ReferenceName() { return CandidateTable().front().DisplayName; }

// The group a name belongs to: its base for a placed copy, else the name.
QString GroupKey(const QString& Name) { return IsCopyLetter(NameCopyLetter(Name)) ? NameBase(Name) : Name; }

QChar CopyLetterOf(const QString& Name) {
  return IsCopyLetter(NameCopyLetter(Name)) ? NameCopyLetter(Name) : QChar();
}

QString AlgorithmText(const QString& Key) {
  static const QString prefix = QStringLiteral("CompareMem_");
  return Key.startsWith(prefix) ? Key.mid(prefix.size()) : Key;
}

// Where a group goes: after every group with a smaller sort position.
struct GroupOrder {
  size_t Run = SIZE_MAX;  // the first run in which a copy ran
  qint64 BestTotal = 0;   // the best total in that run
  size_t FirstSeen = 0;   // keeps equal groups in the order the files give
};

// Compares the run, then the best total, then the first sight. A group without a successful copy
// keeps Run at SIZE_MAX and so sorts last. FirstSeen differs between groups, so no two tie and the
// sort has one possible outcome.
bool operator<(const GroupOrder& Left, const GroupOrder& Right) {
  if (Left.Run != Right.Run) return Left.Run < Right.Run;
  if (Left.BestTotal != Right.BestTotal) return Left.BestTotal < Right.BestTotal;
  return Left.FirstSeen < Right.FirstSeen;
}

struct GroupLayout {
  QString Key;
  std::vector<QChar> CopyLetters;  // sorted; one null letter for a lone name
  GroupOrder Order;
};

// Collects the groups by key in a map, whose order is alphabetical, and sorts them by GroupOrder
// at the end. A lone name and placed copies with the same key share one group.
std::vector<GroupLayout> LayOutGroups(const std::vector<BenchmarkRun>& Runs) {
  std::map<QString, GroupLayout> byKey;
  size_t seen = 0;
  for (size_t runIndex = 0; runIndex < Runs.size(); ++runIndex) {
    for (const BenchmarkResult& result : Runs[runIndex].Results) {
      if (result.Name == ReferenceName()) continue;
      const QString key = GroupKey(result.Name);
      auto [entry, added] = byKey.try_emplace(key, GroupLayout{key, {}, {}});
      GroupLayout& layout = entry->second;
      if (added) layout.Order.FirstSeen = seen++;
      const QChar letter = CopyLetterOf(result.Name);
      if (std::find(layout.CopyLetters.begin(), layout.CopyLetters.end(), letter) == layout.CopyLetters.end())
        layout.CopyLetters.push_back(letter);
      // The letter is already entered, so a failed copy gets its bar; its total must not reach the
      // order below.
      if (result.Failed) continue;
      // The first run with a successful copy settles the order. Totals of 120 and 100 in run 0 and
      // 50 in run 1 leave run 0 with 100: the 50 matches neither branch.
      if (layout.Order.Run == SIZE_MAX)
        layout.Order = {runIndex, result.Total, layout.Order.FirstSeen};
      else if (layout.Order.Run == runIndex)
        layout.Order.BestTotal = std::min(layout.Order.BestTotal, result.Total);
    }
  }
  std::vector<GroupLayout> layouts;
  for (auto& [key, layout] : byKey) {
    std::sort(layout.CopyLetters.begin(), layout.CopyLetters.end());
    layouts.push_back(layout);
  }
  std::sort(layouts.begin(), layouts.end(),
            [](const GroupLayout& Left, const GroupLayout& Right) { return Left.Order < Right.Order; });
  return layouts;
}

std::optional<double> LargestSpreadOfCopies(const std::vector<ChartBar>& Bars) {
  std::optional<double> largest;
  for (size_t i = 0; i < Bars.size(); ++i) {
    for (size_t j = i + 1; j < Bars.size(); ++j) {
      const std::optional<BenchmarkResult>& first = Bars[i].Result;
      const std::optional<BenchmarkResult>& second = Bars[j].Result;
      // A failure's 9999 is no time: failed copies take no part.
      if (!first || !second || first->Failed || second->Failed) continue;
      const std::optional<double> spread = Spread(first->Total, second->Total);
      if (spread && (!largest || *spread > *largest)) largest = spread;
    }
  }
  return largest;
}

void MarkLargestSpread(ChartPanel& Panel) {
  for (ChartGroup& group : Panel.Groups) group.LargestSpread = false;
  double largest = 0;
  for (const ChartGroup& group : Panel.Groups) largest = std::max(largest, group.AlignmentSpread.value_or(0));
  // A spread of 0 is nothing to point at.
  if (largest == 0) return;
  // Exact comparison works because largest is a plain copy of one of these values. Groups that tie
  // are all marked, and a group without a spread never equals a number.
  for (ChartGroup& group : Panel.Groups) group.LargestSpread = group.AlignmentSpread == largest;
}

ChartPanel MakePanel(const BenchmarkRun& Run, const std::vector<GroupLayout>& Layouts) {
  ChartPanel panel;
  panel.Processor = Run.System ? Run.System->CPUDescription : QStringLiteral("unknown processor");
  panel.DateTime = Run.Run.DateTime;
  panel.Source = QStringLiteral("%1, block %2 of %3 (newest first)")
                     .arg(QFileInfo(Run.FileName).fileName())
                     .arg(Run.BlockNumber)
                     .arg(Run.BlockCount);
  std::map<QString, const BenchmarkResult*> byName;
  // Of two results with one name the later wins. The pointers lead into Run.Results, which
  // outlives the map; the panel takes copies.
  for (const BenchmarkResult& result : Run.Results) byName[result.Name] = &result;
  if (auto reference = byName.find(ReferenceName()); reference != byName.end())
    panel.Reference = *reference->second;

  for (const GroupLayout& layout : Layouts) {
    ChartGroup group;
    group.Algorithm = AlgorithmText(layout.Key);
    for (const QChar letter : layout.CopyLetters) {
      ChartBar bar{letter, std::nullopt};
      // Rebuilds the full name that the layout split: key CompareMem_X with letter b looks up
      // CompareMem_X_b.
      const QString name = letter.isNull() ? layout.Key : layout.Key + u'_' + letter;
      if (auto found = byName.find(name); found != byName.end()) bar.Result = *found->second;
      group.Bars.push_back(bar);
    }
    group.AlignmentSpread = LargestSpreadOfCopies(group.Bars);
    panel.Groups.push_back(group);
  }
  MarkLargestSpread(panel);
  return panel;
}

qint64 LargestTotalDrawn(const ChartPanel& Panel) {
  qint64 largest = 0;
  if (Panel.Reference && !Panel.Reference->Failed) largest = Panel.Reference->Total;
  for (const ChartGroup& group : Panel.Groups)
    for (const ChartBar& bar : group.Bars)
      if (bar.Result && !bar.Result->Failed) largest = std::max(largest, bar.Result->Total);
  return largest;
}

}  // namespace

ChartModel MakeChartModel(const std::vector<BenchmarkRun>& Runs) {
  // The layout needs every run before the first panel is made, since a later run can add a group
  // or a copy to all panels.
  const std::vector<GroupLayout> layouts = LayOutGroups(Runs);
  ChartModel model;
  for (const BenchmarkRun& run : Runs) {
    model.Panels.push_back(MakePanel(run, layouts));
    model.LargestTotal = std::max(model.LargestTotal, LargestTotalDrawn(model.Panels.back()));
  }
  return model;
}

ChartModel FastestGroups(const ChartModel& Model, size_t Count) {
  ChartModel fastest;
  for (const ChartPanel& panel : Model.Panels) {
    ChartPanel kept = panel;
    if (kept.Groups.size() > Count) {
      // Every panel made by MakeChartModel has the same groups, so each pass sets the same number:
      // 5 groups with a Count of 3 leave out 2.
      fastest.GroupsLeftOut = kept.Groups.size() - Count;
      kept.Groups.resize(Count);
    }
    // The group marked before may be among those cut, so the mark is set anew from the spreads
    // that remain.
    MarkLargestSpread(kept);
    fastest.LargestTotal = std::max(fastest.LargestTotal, LargestTotalDrawn(kept));
    fastest.Panels.push_back(std::move(kept));
  }
  return fastest;
}
