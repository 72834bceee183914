// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "CompareMemFunction.h"
#include "ResultFiles.h"

class BenchmarkSuite;
class HarnessWindow;
class RunAllObserver;

// The two header lines of a result block of this kind: the date and time now,
// the program's name and version, the compiler settings, the operating
// system, the processor and its instruction sets.
QStringList ResultBlockHeader(RunKind Kind);

// A run-all command. With the button caption "Running", selects every entry
// of the candidate list from the last to the first, runs Command for it (which
// returns the report line it added) and repaints; then builds the block (both
// header lines, every report line, an empty line) and appends it to FileName
// (AppendResultBlock), with the earlier content in ResultHistory. The report
// pane is not emptied. Observer, when given, follows the run.
// NOTE: an error of the file propagates to the caller, after BlockNotSaved;
// the report keeps the run's lines and the earlier file stays whole.
void RunAll(HarnessWindow& Window, RunKind Kind, const std::function<QString()>& Command,
            const QString& FileName, QStringList& ResultHistory, RunAllObserver* Observer = nullptr);

// The routines of CandidateTable(), in list order.
std::vector<CompareMemFunction> CandidateRoutines();

// Validate All over a list whose entry i runs Routines[i]: RunAll with the
// validation of every entry. With the failure dialog wanted the candidates run
// one at a time, so that the dialog halts the run at the failing one;
// otherwise they are validated side by side and each entry's line is added as
// its turn comes, from the last to the first. Either way the report, the
// window's last state and the generator state are those of a run one by one.
// Observer, when given, follows the run as RunAll's does.
void ValidateAll(HarnessWindow& Window, const std::vector<CompareMemFunction>& Routines,
                 const QString& ValidationFileName, QStringList& ResultHistory,
                 RunAllObserver* Observer = nullptr);

// Validate All: RunAll with the validation of every candidate, side by side
// on every usable processor unless the failure dialog is wanted
// (ValidateAll).
void ValidateAllButtonClick(HarnessWindow& Window, const QString& ValidationFileName,
                            QStringList& ResultHistory, RunAllObserver* Observer = nullptr);

// Benchmark All: RunAll with the benchmark command.
void BenchmarkAllButtonClick(HarnessWindow& Window, BenchmarkSuite& Suite,
                             const QString& BenchmarkFileName, QStringList& ResultHistory,
                             RunAllObserver* Observer = nullptr);
