// SPDX-License-Identifier: MIT
#include "ResultBlocks.h"

#include <QRegularExpression>

// Turns the lines of a result file back into structured blocks by matching them against anchored
// patterns for the two header lines. SplitResultBlocks walks the lines once and asks
// ReadRunHeaderLine first, so a run header starts a new block even when the one before has no
// empty line after it. ReadSystemHeaderLine is asked just about the line right after a run header.
std::optional<RunHeader> ReadRunHeaderLine(const QString& Line) {
  static const QRegularExpression pattern(QLatin1String(
      R"re(^\[(.*)\] Running "(.*)" (validation|benchmark) version (\S+) with compiler settings: "(.*)"\.$)re"));
  const QRegularExpressionMatch match = pattern.match(Line);
  if (!match.hasMatch()) return std::nullopt;
  RunHeader header;
  header.DateTime = match.captured(1);
  header.ProgramFileName = match.captured(2);
  // The pattern admits just two words here, so whatever is not benchmark is validation.
  header.Kind = match.captured(3) == QLatin1String("benchmark") ? RunKind::Benchmark : RunKind::Validation;
  header.ProgramVersion = match.captured(4);
  header.CompilerSettings = match.captured(5);
  return header;
}

std::optional<SystemHeader> ReadSystemHeaderLine(const QString& Line) {
  // Greedy: the processor text runs to the last " / ".
  static const QRegularExpression pattern(QLatin1String(R"re(^OS: "(.*)"\. CPU :"(.*) / (.*)"\.$)re"));
  const QRegularExpressionMatch match = pattern.match(Line);
  if (!match.hasMatch()) return std::nullopt;
  return SystemHeader{match.captured(1), match.captured(2), match.captured(3)};
}

ResultBlocks SplitResultBlocks(const QStringList& Lines) {
  ResultBlocks result;
  ResultBlock* open = nullptr;  // the block whose report lines are being read
  for (qsizetype index = 0; index < Lines.size(); ++index) {
    const QString& line = Lines[index];
    const int number = static_cast<int>(index) + 1;
    if (std::optional<RunHeader> run = ReadRunHeaderLine(line)) {
      result.Blocks.append(ResultBlock{number, *run, std::nullopt, {}});
      // Append may move the list's elements, so the pointer is taken anew after each one.
      open = &result.Blocks.last();
      if (index + 1 < Lines.size()) {
        if (std::optional<SystemHeader> system = ReadSystemHeaderLine(Lines[index + 1])) {
          open->System = *system;
          ++index;
        }
      }
    } else if (line.isEmpty()) {
      open = nullptr;
    } else if (open) {
      open->ReportLines.append({number, line});
    } else {
      result.StrayLines.append({number, line});
    }
  }
  return result;
}
