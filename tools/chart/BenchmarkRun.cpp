// SPDX-License-Identifier: MIT
#include "BenchmarkRun.h"

#include <QFileInfo>
#include <QHash>

#include "HarnessError.h"

namespace {

// Picks one benchmark block out of a result file and reduces it to one result per name. The lines
// are loaded, split into blocks and filtered by kind; then the chosen block's report lines go one
// by one through ReadBenchmarkLine. What makes the file unusable throws by way of Fail, while a
// line or block that can be passed over adds a note and the reading goes on. Both kinds of message
// use the same "file:line" form.
QString Place(const QString& FileName, int Line) { return QStringLiteral("%1:%2").arg(FileName).arg(Line); }

[[noreturn]] void Fail(const QString& Message) { throw ChartInputError(Message.toStdString()); }

// The numbers ending in 11, 12 and 13 keep "th": 112 has lastTwo 12 and gives "112th", while 22
// gives "22nd".
QString Ordinal(int Number) {
  const int lastTwo = Number % 100;
  const char* suffix = "th";
  if (lastTwo < 11 || lastTwo > 13) {
    if (Number % 10 == 1) suffix = "st";
    if (Number % 10 == 2) suffix = "nd";
    if (Number % 10 == 3) suffix = "rd";
  }
  return QString::number(Number) + QLatin1String(suffix);
}

// The file's benchmark blocks; validation blocks among them are noted.
QList<ResultBlock> BenchmarkBlocks(const QString& FileName, const QStringList& Lines, QStringList& Notes) {
  // Also true for a list without lines, so Lines.first() below has a line to read.
  const bool empty =
      std::all_of(Lines.begin(), Lines.end(), [](const QString& line) { return line.isEmpty(); });
  if (empty) Fail(QStringLiteral("%1: empty file, no benchmark block to draw").arg(FileName));
  if (!ReadRunHeaderLine(Lines.first()))
    Fail(QStringLiteral("%1: not a benchmark result file: it does not start with a line "
                        "\"[date time] Running \"...\" benchmark version ...\"")
             .arg(Place(FileName, 1)));

  const ResultBlocks split = SplitResultBlocks(Lines);
  // Keeps the file's order, which the count from the newest block relies on.
  QList<ResultBlock> blocks;
  for (const ResultBlock& block : split.Blocks)
    if (block.Run.Kind == RunKind::Benchmark) blocks.append(block);
  if (blocks.isEmpty())
    Fail(QStringLiteral("%1: a validation result file, not a benchmark result file").arg(Place(FileName, 1)));

  for (const ResultBlock& block : split.Blocks)
    if (block.Run.Kind == RunKind::Validation)
      Notes.append(QStringLiteral("%1: skipped: a validation block in a benchmark file")
                       .arg(Place(FileName, block.FirstLine)));
  for (const NumberedLine& line : split.StrayLines)
    Notes.append(QStringLiteral("%1: skipped: a line outside any block").arg(Place(FileName, line.Number)));
  return blocks;
}

// The better of two results of one name: a result that ran beats a failure,
// then the smaller total wins.
bool IsBetter(const BenchmarkResult& Candidate, const BenchmarkResult& Kept) {
  // Needed before the totals are compared: a failure carries 9999, which would beat a slower
  // result that ran.
  if (Candidate.Failed != Kept.Failed) return !Candidate.Failed;
  return Candidate.Total < Kept.Total;
}

}  // namespace

QStringList ReadResultFileLines(const QString& FileName) {
  const QFileInfo file(FileName);
  if (!file.exists()) Fail(QStringLiteral("%1: no such file").arg(FileName));
  if (file.isDir()) Fail(QStringLiteral("%1: a folder, not a result file").arg(FileName));
  // A load error becomes a ChartInputError, so callers have one type to catch for an unusable
  // file.
  try {
    return LoadTextLines(FileName);
  } catch (const HarnessError& error) {
    Fail(QString::fromLocal8Bit(error.what()));
  }
}

BenchmarkRun ReadBenchmarkRun(const QString& FileName, int BlockNumber, QStringList& Notes) {
  const QList<ResultBlock> blocks = BenchmarkBlocks(FileName, ReadResultFileLines(FileName), Notes);
  // The range must hold before the index below is computed; a BlockNumber of 0 would point one
  // past the end.
  if (BlockNumber < 1 || BlockNumber > blocks.size())
    Fail(QStringLiteral("%1: --block %2 asks for the %3 newest block, the file has %4 benchmark block%5")
             .arg(FileName)
             .arg(BlockNumber)
             .arg(Ordinal(BlockNumber))
             .arg(blocks.size())
             .arg(blocks.size() == 1 ? QString() : QStringLiteral("s")));
  // The last block counts as the newest: with 4 blocks, BlockNumber 1 takes index 3 and
  // BlockNumber 4 takes index 0.
  const ResultBlock& block = blocks[blocks.size() - BlockNumber];

  BenchmarkRun run;
  run.FileName = FileName;
  run.BlockNumber = BlockNumber;
  run.BlockCount = static_cast<int>(blocks.size());
  run.Run = block.Run;
  run.System = block.System;
  if (!run.System)
    Notes.append(QStringLiteral("%1: no system header line after the run header; the processor is unknown")
                     .arg(Place(FileName, block.FirstLine + 1)));

  // Holds indexes, not pointers, because push_back may move the results to new memory.
  QHash<QString, size_t> indexOfName;
  QHash<QString, int> lineOfName;
  for (const NumberedLine& line : block.ReportLines) {
    QString problem;
    const std::optional<BenchmarkResult> result = ReadBenchmarkLine(line.Text, problem);
    if (!result) {
      Notes.append(QStringLiteral("%1: skipped: %2").arg(Place(FileName, line.Number), problem));
      continue;
    }
    if (!indexOfName.contains(result->Name)) {
      indexOfName.insert(result->Name, run.Results.size());
      lineOfName.insert(result->Name, line.Number);
      run.Results.push_back(*result);
      continue;
    }
    // This reference stays valid to the end of the pass, as a repeated name adds nothing to
    // Results.
    BenchmarkResult& kept = run.Results[indexOfName.value(result->Name)];
    Notes.append(QStringLiteral("%1: %2 again (also at line %3); the faster result is drawn")
                     .arg(Place(FileName, line.Number), result->Name)
                     .arg(lineOfName.value(result->Name)));
    // Overwrites in place, so the name keeps the position of its first line; on equal totals the
    // earlier result stays.
    if (IsBetter(*result, kept)) kept = *result;
  }
  // Reached when the block has no report lines or when each of them was skipped.
  if (run.Results.empty())
    Fail(QStringLiteral("%1: the block has no benchmark line that can be drawn")
             .arg(Place(FileName, block.FirstLine)));
  return run;
}
