// SPDX-License-Identifier: MIT
#include "ResultRows.h"

#include <QFileInfo>
#include <algorithm>
#include <QRegularExpression>

#include "BenchmarkRun.h"

namespace {

// Flattens a result file into rows, one per result line, each with a copy of its block's facts.
// ReadResultRows throws through Fail when the file or the block number is wrong, while a single
// unusable line only adds a note and reading goes on. ReadResultLine takes verdict lines itself
// and leaves the rest to ReadBenchmarkLine.
[[noreturn]] void Fail(const QString& Message) { throw ChartInputError(Message.toStdString()); }

QString Place(const QString& FileName, int Line) { return QStringLiteral("%1:%2").arg(FileName).arg(Line); }

// Fills Row's name, digit and verdict or scores from a report line; false
// for a line that is none of the result lines.
bool ReadResultLine(const QString& Line, ResultRow& Row, QString& Problem) {
  const QStringList fields = Line.split(u'\t');
  if (fields.size() == 3 && (fields[2] == QLatin1String("Passed") || fields[2] == QLatin1String("Failed"))) {
    Row.Name = fields[0];
    // A digit field that is not exactly one character long becomes a null QChar; the line still
    // counts.
    Row.Digit = fields[1].size() == 1 ? fields[1][0] : QChar();
    Row.Verdict = fields[2];
    return true;
  }
  const std::optional<BenchmarkResult> result = ReadBenchmarkLine(Line, Problem);
  if (!result) return false;
  Row.Name = result->Name;
  Row.Digit = result->Digit;
  // A benchmark line that failed gets a verdict and no scores, so a row holds one or the other.
  if (result->Failed)
    Row.Verdict = QStringLiteral("Failed");
  else
    Row.Scores = result;
  return true;
}

}  // namespace

QString CPUTagOfFileName(const QString& FileName) {
  static const QRegularExpression name(QStringLiteral(R"(^CompareMem_[^_]+_(?:Validation|Benchmark)_(.+)\.txt$)"));
  return name.match(QFileInfo(FileName).fileName()).captured(1);
}

std::vector<ResultRow> ReadResultRows(const QString& FileName, std::optional<int> BlockNumber,
                                      QStringList& Notes) {
  const QStringList lines = ReadResultFileLines(FileName);
  // This is also true for a list without lines, so it has to stand before lines.first(), which
  // needs one.
  if (std::all_of(lines.begin(), lines.end(), [](const QString& line) { return line.isEmpty(); }))
    Fail(QStringLiteral("%1: empty file, no result block").arg(FileName));
  if (!ReadRunHeaderLine(lines.first()))
    Fail(QStringLiteral("%1: not a result file: it does not start with a line "
                        "\"[date time] Running \"...\" validation|benchmark version ...\"")
             .arg(Place(FileName, 1)));
  const ResultBlocks split = SplitResultBlocks(lines);
  const qsizetype count = split.Blocks.size();
  if (BlockNumber && (*BlockNumber < 1 || *BlockNumber > count))
    Fail(QStringLiteral("%1: --block %2 asks for a block the file does not have: it has %3")
             .arg(FileName)
             .arg(*BlockNumber)
             .arg(count));
  for (const NumberedLine& line : split.StrayLines)
    Notes.append(QStringLiteral("%1: skipped: a line outside any block").arg(Place(FileName, line.Number)));

  std::vector<ResultRow> rows;
  const QString tag = CPUTagOfFileName(FileName);
  for (qsizetype index = 0; index < count; ++index) {
    // The caller counts from the newest block, the list runs from the oldest. Of 5 blocks, number
    // 1 is index 4 and its rows carry Block 5.
    if (BlockNumber && index != count - *BlockNumber) continue;
    const ResultBlock& block = split.Blocks[index];
    ResultRow row;
    row.FileName = FileName;
    row.Block = static_cast<int>(index + 1);
    row.CPUTag = tag;
    row.Kind = block.Run.Kind == RunKind::Benchmark ? QStringLiteral("benchmark") : QStringLiteral("validation");
    row.Run = block.Run;
    row.System = block.System;
    for (const NumberedLine& line : block.ReportLines) {
      // A fresh copy per line keeps one line's name or scores out of the next row.
      ResultRow result = row;
      QString problem;
      if (ReadResultLine(line.Text, result, problem))
        rows.push_back(result);
      else
        Notes.append(QStringLiteral("%1: skipped: %2").arg(Place(FileName, line.Number), problem));
    }
  }
  return rows;
}
