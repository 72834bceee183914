// SPDX-License-Identifier: MIT
#include "RepeatTests.h"

#include <array>

#include "CandidateRegistry.h"
#include "HarnessWindow.h"
#include "ReportAnalyses.h"

namespace {

// Drives repeated work through the window: benchmarks run again for one candidate or the whole
// list, and checks over the report lines. The selected index is the shared state, since the
// benchmark command takes no argument and captions are read from the selection, so the loops over
// the list select before they act. Repainting after each benchmark shows progress before the
// command returns.
constexpr int SpreadTestRuns = 20;
constexpr int BenchTestPasses = 2;
constexpr int CopiesPerAlgorithm = 4;

// The digit of a report line: the character right after its first tab.
QString AlignCheckDigit(const QString& Line) {
  const qsizetype tab = Line.indexOf(u'\t');
  return tab < 0 ? QString() : Line.mid(tab + 1, 1);
}

// The base of the first group whose digits clash, or an empty text.
QString FirstClashingGroup(const HarnessWindow& Window) {
  const int count = Window.ReportLineCount();
  for (int first = 0; first < count; ++first) {
    const QString base = AlignCheckBase(Window.ReportLine(first));
    std::array<QString, CopiesPerAlgorithm> digits;
    digits[0] = AlignCheckDigit(Window.ReportLine(first));
    int used = 1;
    for (int later = first + 1; later < count && used < CopiesPerAlgorithm; ++later) {
      const QString line = Window.ReportLine(later);
      if (AlignCheckBase(line) == base) digits[used++] = AlignCheckDigit(line);
    }
    // Unfilled slots and lines without a tab have an empty digit, which never counts as a clash;
    // digits 4, 8, 4 clash through the first and third.
    for (int p = 0; p < CopiesPerAlgorithm; ++p)
      for (int q = p + 1; q < CopiesPerAlgorithm; ++q)
        if (!digits[p].isEmpty() && digits[p] == digits[q]) return base;
  }
  return {};
}

}  // namespace

void SpreadTestButtonClick(HarnessWindow& Window, const BenchmarkCommand& Benchmark) {
  for (int run = 0; run < SpreadTestRuns; ++run) {
    Benchmark();
    Window.Repaint();
  }
}

void BenchTestButtonClick(HarnessWindow& Window, const BenchmarkCommand& Benchmark) {
  Window.SetButtonCaption(CommandButton::BenchTestButton, QStringLiteral("Running"));
  Window.Repaint();
  // The pass number doubles as the zero-based index of the extra run below: the second list entry
  // after pass 1, the third after pass 2.
  for (int pass = 1; pass <= BenchTestPasses; ++pass) {
    for (int index = 0; index < Window.CandidateCount(); ++index) {
      Window.SetSelectedCandidateIndex(index);
      Benchmark();
      Window.Repaint();
    }
    // One more run of an early entry, measured after the whole list.
    Window.SetSelectedCandidateIndex(pass);
    Benchmark();
    Window.Repaint();
  }
  Window.SetButtonCaption(CommandButton::BenchTestButton, IdleCaption(CommandButton::BenchTestButton));
}

QString AlignCheckBase(const QString& Line) {
  const QString name = Line.section(u'\t', 0, 0);
  // The underscore is looked for in the whole line, but the cut is made in the name: "abc_b", tab,
  // "8" gives "abc", and "abc", tab, "8" stays "abc".
  if (!Line.contains(u'_')) return name;
  return name.left(qMax<qsizetype>(0, name.size() - 2));
}

void AlignCheckButtonClick(HarnessWindow& Window) {
  Window.SetFieldText(ResultField::AlignCheckEdit, QString());
  Window.SetFieldColour(ResultField::AlignCheckEdit, FieldColour::Green);
  Window.Repaint();
  for (int index = 0; index < Window.CandidateCount(); ++index) {
    Window.SetSelectedCandidateIndex(index);
    Window.AppendReportLine(Window.SelectedCandidateCaption() + u'\t' + AlignmentDigit());
  }
  const QString clash = FirstClashingGroup(Window);
  if (clash.isEmpty()) return;
  Window.SetFieldText(ResultField::AlignCheckEdit, clash);
  Window.SetFieldColour(ResultField::AlignCheckEdit, FieldColour::Red);
}

void CleanResultsButtonClick(HarnessWindow& Window) {
  // Goes first so that the spreads see one result per name, and the alignment spread compares the
  // kept result of each copy.
  RemoveDuplicateResults(Window);
  ShowSpread(Window);
  ShowAlignmentSpread(Window);
}
