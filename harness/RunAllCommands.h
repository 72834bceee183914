#pragma once

#include <QString>
#include <QStringList>
#include <functional>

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

// Validate All: RunAll with the validation of every candidate, side by side
// on every usable processor unless the failure dialog is wanted
// (ValidateAll).
void ValidateAllButtonClick(HarnessWindow& Window, const QString& ValidationFileName,
                            QStringList& ResultHistory, RunAllObserver* Observer = nullptr);

// Benchmark All: RunAll with the benchmark command.
void BenchmarkAllButtonClick(HarnessWindow& Window, BenchmarkSuite& Suite,
                             const QString& BenchmarkFileName, QStringList& ResultHistory,
                             RunAllObserver* Observer = nullptr);
