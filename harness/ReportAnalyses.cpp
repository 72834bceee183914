// SPDX-License-Identifier: MIT
#include "ReportAnalyses.h"

#include <QList>
#include <cmath>
#include <optional>

#include "HarnessWindow.h"
#include "NumberText.h"
#include "ReportLineFields.h"
#include "SpreadRule.h"

namespace {

QString SpreadText(double Spread) { return FixedPointText(Spread, 1); }

FieldColour SpreadColour(double Spread) {
  if (Spread > 5) return FieldColour::Red;
  if (Spread > 2) return FieldColour::Yellow;
  return FieldColour::Green;
}

// Whether line Later belongs before line Earlier: a result before any other
// line, a smaller total before a larger one. Strictly smaller, so equal totals
// keep their order, and so do the lines that are no results.
bool BelongsBefore(const QString& Later, const QString& Earlier) {
  const std::optional<double> later = ResultTotal(Later);
  if (!later) return false;
  const std::optional<double> earlier = ResultTotal(Earlier);
  return !earlier || *later < *earlier;
}

// The indexes of the result lines, in report order.
QList<int> ResultLineIndexes(const HarnessWindow& Window) {
  QList<int> results;
  for (int index = 0; index < Window.ReportLineCount(); ++index)
    if (IsResultLine(Window.ReportLine(index))) results.append(index);
  return results;
}

}  // namespace

void SortReportByTotal(HarnessWindow& Window) {
  bool swapped = false;
  do {
    swapped = false;
    const int count = Window.ReportLineCount();
    for (int i = 0; i + 1 < count; ++i) {
      if (BelongsBefore(Window.ReportLine(i + 1), Window.ReportLine(i))) {
        Window.ExchangeReportLines(i, i + 1);
        swapped = true;
      }
    }
  } while (swapped);
}

void RemoveDuplicateResults(HarnessWindow& Window) {
  for (int i = 0; i < Window.ReportLineCount() - 1; ++i) {
    const QString line = Window.ReportLine(i);
    if (!IsResultLine(line)) continue;
    const QString name = LineName(line);
    int j = i + 1;
    while (j <= Window.ReportLineCount() - 1) {
      const QString later = Window.ReportLine(j);
      if (IsResultLine(later) && LineName(later) == name)
        Window.DeleteReportLine(j);  // the next line moves up to j
      else
        ++j;
    }
  }
}

void ShowSpread(HarnessWindow& Window) {
  const QList<int> results = ResultLineIndexes(Window);
  const int count = static_cast<int>(results.size());
  if (count < 2) return;
  for (ResultField field : {ResultField::SpreadBench1Edit, ResultField::SpreadBench2Edit,
                            ResultField::FunctionNameEdit, ResultField::MaxSpreadBenchPercentageEdit})
    Window.SetFieldText(field, QString());
  Window.SetFieldColour(ResultField::MaxSpreadBenchPercentageEdit, FieldColour::Info);
  double max = 0;
  for (int i = 0; i < count - 1; ++i) {
    const QString line1 = Window.ReportLine(results[i]);
    const QString name = LineName(line1);
    for (int j = i + 1; j < count; ++j) {
      const QString line2 = Window.ReportLine(results[j]);
      if (LineName(line2) != name) continue;
      const std::optional<double> spread = Spread(LineValue(line1), LineValue(line2));
      // Greater or equal: the last of equal spreads is shown, and a spread of
      // 0 is shown when there is no larger one.
      if (!spread || !(*spread >= max)) continue;
      max = *spread;
      Window.SetFieldText(ResultField::SpreadBench1Edit, LineValueText(line1));
      Window.SetFieldText(ResultField::SpreadBench2Edit, LineValueText(line2));
      Window.SetFieldText(ResultField::MaxSpreadBenchPercentageEdit, SpreadText(max));
      Window.SetFieldText(ResultField::FunctionNameEdit, name);
      Window.SetFieldColour(ResultField::MaxSpreadBenchPercentageEdit, SpreadColour(max));
      // The figures can be watched while the analysis runs.
      Window.Repaint();
    }
  }
}

void ShowAlignmentSpread(HarnessWindow& Window) {
  const QList<int> results = ResultLineIndexes(Window);
  const int count = static_cast<int>(results.size());
  if (count < 2) return;
  for (ResultField field :
       {ResultField::AlignSpreadBench1Edit, ResultField::AlignSpreadBench2Edit,
        ResultField::AlignMaxSpreadBenchPercentageEdit, ResultField::AlignFunctionName1Edit,
        ResultField::AlignFunctionName2Edit})
    Window.SetFieldText(field, QString());
  double max = 0;
  for (int i = 0; i < count - 1; ++i) {
    const QString line1 = Window.ReportLine(results[i]);
    const QString name1 = LineName(line1);
    for (int j = i + 1; j < count; ++j) {
      const QString line2 = Window.ReportLine(results[j]);
      const QString name2 = LineName(line2);
      if (!AreCopiesOfOneAlgorithm(name1, name2)) continue;
      const std::optional<double> spread = Spread(LineValue(line1), LineValue(line2));
      // Strictly greater: the first of equal spreads is shown, none of 0.
      if (!spread || !(*spread > max)) continue;
      max = *spread;
      Window.SetFieldText(ResultField::AlignSpreadBench1Edit, LineValueText(line1));
      Window.SetFieldText(ResultField::AlignSpreadBench2Edit, LineValueText(line2));
      Window.SetFieldText(ResultField::AlignMaxSpreadBenchPercentageEdit, SpreadText(max));
      Window.SetFieldText(ResultField::AlignFunctionName1Edit, name1);
      Window.SetFieldText(ResultField::AlignFunctionName2Edit, name2);
      Window.Repaint();
    }
  }
}
