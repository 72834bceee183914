// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>

#include "ResultFiles.h"

class BatchWindow;

// The command-line switches of an unattended run. A switch is an argument
// that is "-" or "/" and the switch letter in either case, nothing else; its
// position among the arguments does not matter.
struct BatchSwitches {
  bool Clear = false;      // C: delete both result files first
  bool Benchmark = false;  // B: benchmark all, write the result file, exit
  bool Validate = false;   // V: validate all, write the result file, exit
};

bool IsSwitch(const QString& Argument, QChar Letter);
BatchSwitches ParseBatchSwitches(const QStringList& Arguments);

// Switch C: deletes the validation and the benchmark result file, each if it
// exists. A file that cannot be deleted is reported on standard error, and
// the other goes on.
void DeleteResultFiles(const ResultFileNames& FileNames);

// The batch handler, run once the message loop runs when the program was
// started with any argument. C deletes the validation and benchmark files
// (DeleteResultFiles); B (which wins over V) or V shows the window, lets it
// settle, clicks Benchmark All or Validate All, and ends the program with
// status 0. Without B and V it returns and the program stays open. An error
// of the run-all command (a result file that cannot be written) propagates,
// and the program is not ended.
void RunBatchMessage(BatchWindow& Window, const QStringList& Arguments,
                     const ResultFileNames& FileNames);
