// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "BenchmarkLine.h"
#include "ResultBlocks.h"

// One result line of a result file with the block it stands in, as the data
// formats write it: the row of a spreadsheet.
struct ResultRow {
  QString FileName;
  int Block = 0;        // counted from the oldest: 1 is the file's first block
  QString CPUTag;       // from the file's name; empty when the name has none
  QString Kind;         // "validation" or "benchmark", the block's
  RunHeader Run;        // its date and time as written, in the writer's formats
  std::optional<SystemHeader> System;
  QString Name;
  QChar Digit;
  std::optional<BenchmarkResult> Scores;  // a benchmark line that ran
  QString Verdict;                        // "Passed", "Failed", or empty for scores
};

// The CPU tag in a result file's name ("CompareMem_2.0.1_Benchmark_
// Blended_SSE2_AMD_F25_M1.txt" gives "Blended_SSE2_AMD_F25_M1"), empty for a
// name the tool does not make.
QString CPUTagOfFileName(const QString& FileName);

// The result lines of FileName's blocks, in the file's order: every block,
// or with BlockNumber (counted from the newest, 1 the newest) that one only.
// The file is only read. Lines that are no validation, benchmark or failure
// line are skipped and described in Notes ("file.txt:7: skipped: ...").
// Throws ChartInputError for a missing, unreadable or empty file, a file
// that is no result file, and a block number beyond the file's blocks.
std::vector<ResultRow> ReadResultRows(const QString& FileName, std::optional<int> BlockNumber,
                                      QStringList& Notes);
