#include "ReportAnalyses.h"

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

}  // namespace

void SortReportByTotal(HarnessWindow& Window) {
  bool swapped = false;
  do {
    swapped = false;
    const int count = Window.ReportLineCount();
    for (int i = 0; i + 1 < count; ++i) {
      const double key = TextToFloat(LineLastField(Window.ReportLine(i)));
      const double nextKey = TextToFloat(LineLastField(Window.ReportLine(i + 1)));
      // Strictly smaller: equal totals keep their order.
      if (nextKey < key) {
        Window.ExchangeReportLines(i, i + 1);
        swapped = true;
      }
    }
  } while (swapped);
}

void RemoveDuplicateResults(HarnessWindow& Window) {
  for (int i = 0; i < Window.ReportLineCount() - 1; ++i) {
    const QString name = LineName(Window.ReportLine(i));
    int j = i + 1;
    while (j <= Window.ReportLineCount() - 1) {
      if (LineName(Window.ReportLine(j)) == name)
        Window.DeleteReportLine(j);  // the next line moves up to j
      else
        ++j;
    }
  }
}

void ShowSpread(HarnessWindow& Window) {
  const int count = Window.ReportLineCount();
  if (count < 2) return;
  for (ResultField field : {ResultField::SpreadBench1Edit, ResultField::SpreadBench2Edit,
                            ResultField::FunctionNameEdit, ResultField::MaxSpreadBenchPercentageEdit})
    Window.SetFieldText(field, QString());
  Window.SetFieldColour(ResultField::MaxSpreadBenchPercentageEdit, FieldColour::Info);
  double max = 0;
  for (int i = 0; i < count - 1; ++i) {
    const QString line1 = Window.ReportLine(i);
    const QString name = LineName(line1);
    for (int j = i + 1; j < count; ++j) {
      const QString line2 = Window.ReportLine(j);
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
  const int count = Window.ReportLineCount();
  if (count < 2) return;
  for (ResultField field :
       {ResultField::AlignSpreadBench1Edit, ResultField::AlignSpreadBench2Edit,
        ResultField::AlignMaxSpreadBenchPercentageEdit, ResultField::AlignFunctionName1Edit,
        ResultField::AlignFunctionName2Edit})
    Window.SetFieldText(field, QString());
  double max = 0;
  for (int i = 0; i < count - 1; ++i) {
    const QString line1 = Window.ReportLine(i);
    const QString name1 = LineName(line1);
    for (int j = i + 1; j < count; ++j) {
      const QString line2 = Window.ReportLine(j);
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
