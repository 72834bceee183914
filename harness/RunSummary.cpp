// SPDX-License-Identifier: MIT
#include "RunSummary.h"

#include <algorithm>
#include <vector>

#include "CandidateRegistry.h"

namespace {

// Condenses a result block into the few lines that sum up a run. RunSummary strips the block's
// frame, hands the report lines to ValidationSummary or BenchmarkSummary by kind and adds the
// file's path. Both split each line at tabs and tell results from other text by the number of
// fields, so a change to the report's columns must be matched here.
struct BenchmarkResult {
  QString Name;
  int Total;
};

// The report lines of a block: without the two header lines and the empty
// line at its end.
QStringList ReportLines(const QStringList& Block) { return Block.mid(2, Block.size() - 3); }

// "2 Failed: A, B" or "0 Failed".
QString FailedText(const QStringList& Names) {
  const QString count = QStringLiteral("%1 Failed").arg(Names.size());
  return Names.isEmpty() ? count : count + QStringLiteral(": ") + Names.join(QStringLiteral(", "));
}

QStringList ValidationSummary(const QStringList& Lines) {
  int passed = 0;
  QStringList failed;
  for (const QString& line : Lines) {
    const QStringList fields = line.split(u'\t');
    if (fields.size() != 3) continue;
    // A three-field line with any other verdict counts as neither.
    if (fields[2] == QLatin1String("Passed")) ++passed;
    if (fields[2] == QLatin1String("Failed")) failed.append(fields[0]);
  }
  return {QStringLiteral("Validation: %1 Passed, %2.").arg(passed).arg(FailedText(failed))};
}

QStringList BenchmarkSummary(const QStringList& Lines, const AlignmentSpreadFigure& AlignmentSpread) {
  std::vector<BenchmarkResult> results;
  QStringList failed;
  for (const QString& line : Lines) {
    const QStringList fields = line.split(u'\t');
    if (fields.size() != 6) continue;
    bool number = false;
    const int total = fields[5].toInt(&number);
    // Failure is checked before the number, so a failed line never enters the ranking. A line that
    // did not fail and whose total is no integer is left out of both lists.
    if (fields[2] == QLatin1String("Failed"))
      failed.append(fields[0]);
    else if (number)
      results.push_back({fields[0], total});
  }
  // Stable, so equal totals keep their report order.
  std::stable_sort(results.begin(), results.end(),
                   [](const BenchmarkResult& A, const BenchmarkResult& B) { return A.Total < B.Total; });

  QStringList summary{QStringLiteral("Benchmark: %1 results, %2.").arg(results.size()).arg(FailedText(failed))};
  const size_t shown = std::min(results.size(), size_t{FastestShown});
  qsizetype width = 0;
  for (size_t n = 0; n < shown; ++n) width = std::max(width, results[n].Name.size());
  if (shown > 0) summary.append(QStringLiteral("Fastest totals:"));
  // The negative width pads on the right: with a longest name of 12 characters, one of 9 gets 3
  // blanks.
  for (size_t n = 0; n < shown; ++n)
    summary.append(QStringLiteral("  %1  %2").arg(results[n].Name, -static_cast<int>(width)).arg(results[n].Total));

  const QString reference = CandidateTable().front().DisplayName;
  // Searches every result, not just those shown. Since they are sorted, a name that occurs twice
  // is reported with its lower total.
  const auto found = std::find_if(results.begin(), results.end(),
                                  [&reference](const BenchmarkResult& Result) { return Result.Name == reference; });
  if (found != results.end()) summary.append(QStringLiteral("Reference %1: %2").arg(reference).arg(found->Total));
  if (AlignmentSpread.Percentage.isEmpty())
    summary.append(QStringLiteral("Largest alignment spread: none"));
  else
    summary.append(QStringLiteral("Largest alignment spread: %1 %, %2 and %3")
                       .arg(AlignmentSpread.Percentage, AlignmentSpread.Name1, AlignmentSpread.Name2));
  return summary;
}

}  // namespace

QStringList RunSummary(RunKind Kind, const QString& FilePath, const QStringList& Block,
                       const AlignmentSpreadFigure& AlignmentSpread) {
  const QStringList lines = ReportLines(Block);
  QStringList summary = Kind == RunKind::Validation ? ValidationSummary(lines) : BenchmarkSummary(lines, AlignmentSpread);
  // The count includes the frame: 10 report lines give 13, with the two headers and the empty
  // line.
  summary.append(QStringLiteral("Result file: %1 (%2 lines in the new block)").arg(FilePath).arg(Block.size()));
  return summary;
}
