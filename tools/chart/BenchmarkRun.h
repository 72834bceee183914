// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>
#include <vector>

#include "BenchmarkLine.h"
#include "ResultBlocks.h"

// A file that cannot be charted. The message names the file, and the line
// where there is one ("file.txt:1: not a benchmark result file ...").
class ChartInputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The lines of a result file, read byte for byte (LoadTextLines). Throws
// ChartInputError for a missing or unreadable file and a folder.
QStringList ReadResultFileLines(const QString& FileName);

// One benchmark block of a result file, as the chart draws it.
struct BenchmarkRun {
  QString FileName;
  int BlockNumber = 1;  // counted from the newest: 1 is the newest
  int BlockCount = 1;   // benchmark blocks in the file
  RunHeader Run;
  std::optional<SystemHeader> System;
  // One result per name, in the block's order; of repeated results of one
  // name the fastest that did not fail.
  std::vector<BenchmarkResult> Results;
};

// Reads the BlockNumber-th newest benchmark block of FileName; the file is
// only read. Lines that cannot be read are skipped and described in Notes
// ("file.txt:7: skipped: ..."). Throws ChartInputError for a missing,
// unreadable or empty file, a file that is no benchmark result file (a
// validation file among them), a block number beyond the file's blocks,
// and a block without a single line that can be drawn.
BenchmarkRun ReadBenchmarkRun(const QString& FileName, int BlockNumber, QStringList& Notes);
