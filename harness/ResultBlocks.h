// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "ResultFiles.h"

// Reading result files back: the header lines a run-all writes, and the file
// cut into its blocks. Programs that look at the history use it; the tool
// itself only appends.

// The fields of a RunHeaderLine.
struct RunHeader {
  RunKind Kind = RunKind::Validation;
  QString DateTime;  // "date time" as written, in the writer's formats
  QString ProgramFileName;
  QString ProgramVersion;
  QString CompilerSettings;
};

// The fields of a SystemHeaderLine. The processor text is cut at its last
// " / ", since the instruction-set text holds no slash.
struct SystemHeader {
  QString OSVersion;
  QString CPUDescription;
  QString InstructionSets;
};

std::optional<RunHeader> ReadRunHeaderLine(const QString& Line);
std::optional<SystemHeader> ReadSystemHeaderLine(const QString& Line);

// A line of a file with its number, counted from 1.
struct NumberedLine {
  int Number = 0;
  QString Text;
};

// One block: the run header, the system header when the next line is one,
// and the report lines up to the empty line that ends the block.
struct ResultBlock {
  int FirstLine = 0;  // the run header's number
  RunHeader Run;
  std::optional<SystemHeader> System;
  QList<NumberedLine> ReportLines;
};

struct ResultBlocks {
  QList<ResultBlock> Blocks;  // oldest first, as in the file
  // Non-empty lines that belong to no block: before the first run header,
  // or after a block's empty line and before the next run header.
  QList<NumberedLine> StrayLines;
};

// Cuts the lines of a result file (LoadTextLines) into blocks. A block ends
// at its empty line, at the next run header, or at the end of the file, so a
// block cut short still keeps its lines.
ResultBlocks SplitResultBlocks(const QStringList& Lines);
