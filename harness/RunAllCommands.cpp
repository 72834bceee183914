// SPDX-License-Identifier: MIT
#include "RunAllCommands.h"

#include <QDateTime>
#include <QFileInfo>

#include "BenchmarkSuite.h"
#include "CandidateRegistry.h"
#include "DeferredInterrupts.h"
#include "EventSlices.h"
#include "HarnessWindow.h"
#include "ParallelValidation.h"
#include "ProgramFile.h"
#include "Random.h"
#include "RunAllObserver.h"
#include "SystemInfoUnit.h"
#include "ValidationSuite.h"

QStringList ResultBlockHeader(RunKind Kind) {
  // One clock read for both fields: date and time always belong together.
  const QDateTime now = QDateTime::currentDateTime();
  return {RunHeaderLine(Kind, now, ProgramFileName(), QString::fromStdString(GetProgramVersion()),
                        QString::fromStdString(GetCompilerSettings())),
          SystemHeaderLine(QString::fromStdString(GetOSVersionText()),
                           QString::fromStdString(GetCPUDescription()),
                           QString::fromStdString(GetInstructionSetText()))};
}

void RunAll(HarnessWindow& Window, RunKind Kind, const std::function<QString()>& Command,
            const QString& FileName, QStringList& ResultHistory, RunAllObserver* Observer) {
  RunAllObserver silent;
  RunAllObserver& observer = Observer != nullptr ? *Observer : silent;
  const CommandButton button = Kind == RunKind::Validation ? CommandButton::ValidateAllButton
                                                           : CommandButton::BenchmarkAllButton;
  Window.SetButtonCaption(button, QStringLiteral("Running"));
  Window.Repaint();
  observer.RunStarted(Kind, Window.CandidateCount());
  for (int index = Window.CandidateCount() - 1; index >= 0; --index) {
    Window.SetSelectedCandidateIndex(index);
    const QString line = Command();
    observer.CandidateDone(index, Window.SelectedCandidateCaption(), line);
    Window.Repaint();
  }
  Window.SetButtonCaption(button, IdleCaption(button));

  // The header measures the clock rate; done before the file is locked, so
  // another instance waits for the file no longer than its rewrite takes.
  QStringList block;
  RunHandlingEvents(Window, [&block, Kind] { block = ResultBlockHeader(Kind); });
  for (int line = 0; line < Window.ReportLineCount(); ++line) block.append(Window.ReportLine(line));
  block.append(QString());
  // An interrupt while the save waits for another instance is held until
  // the block has been shown: the run's results are not lost.
  DeferredInterrupts interrupts;
  try {
    AppendResultBlock(FileName, block, ResultHistory,
                      [&observer](const QString& Message) { observer.WaitingForLock(Message); });
  } catch (...) {
    observer.BlockNotSaved(FileName, block, interrupts.Interrupted());
    throw;
  }
  observer.BlockSaved(QFileInfo(FileName).absoluteFilePath(), block, Window);
}

std::vector<CompareMemFunction> CandidateRoutines() {
  std::vector<CompareMemFunction> routines;
  for (const CandidateEntry& entry : CandidateTable()) routines.push_back(entry.Routine);
  return routines;
}

namespace {

// The Validate command for the selected entry, with the verdict that the
// workers found for it.
void ShowNextVerdict(HarnessWindow& Window, ParallelValidation& Validation) {
  ShowValidationRunning(Window);
  QString name;
  try {
    name = Window.SelectedCandidateCaption();
  } catch (...) {
    // As the Validate command: the line is still added.
  }
  const QChar digit = AlignmentDigit();
  std::optional<ParallelValidation::Result> result;
  while (!(result = Validation.TryNext(EventSlice))) Window.HandleEvents();
  RandomState = result->RandomAfter;
  ShowValidationVerdict(Window, name, digit, result->Outcome.Passed);
}

}  // namespace

void ValidateAll(HarnessWindow& Window, const std::vector<CompareMemFunction>& Routines,
                 const QString& ValidationFileName, QStringList& ResultHistory,
                 RunAllObserver* Observer) {
  // Each step gives RunAll the line it appended: the validation line, last.
  const auto lastLine = [&Window] { return Window.ReportLine(Window.ReportLineCount() - 1); };
  if (Window.ShowErrorDialogChecked()) {
    RunAll(
        Window, RunKind::Validation,
        [&Window, &lastLine] {
          ValidateButtonClick(Window);
          return lastLine();
        },
        ValidationFileName, ResultHistory, Observer);
    return;
  }
  // RunAll selects the entries from the last to the first: validate them in
  // that order too, so the outcomes arrive as they are asked for.
  std::vector<CompareMemFunction> inReportOrder(Routines.rbegin(), Routines.rend());
  const int count = static_cast<int>(inReportOrder.size());
  ParallelValidation validation(std::move(inReportOrder), ValidationWorkerCount(count), RandomState);
  RunAll(
      Window, RunKind::Validation,
      [&Window, &validation, &lastLine] {
        ShowNextVerdict(Window, validation);
        return lastLine();
      },
      ValidationFileName, ResultHistory, Observer);
}

void ValidateAllButtonClick(HarnessWindow& Window, const QString& ValidationFileName,
                            QStringList& ResultHistory, RunAllObserver* Observer) {
  ValidateAll(Window, CandidateRoutines(), ValidationFileName, ResultHistory, Observer);
}

void BenchmarkAllButtonClick(HarnessWindow& Window, BenchmarkSuite& Suite,
                             const QString& BenchmarkFileName, QStringList& ResultHistory,
                             RunAllObserver* Observer) {
  RunAll(Window, RunKind::Benchmark, [&Window, &Suite] { return BenchmarkButtonClick(Window, Suite); },
         BenchmarkFileName, ResultHistory, Observer);
}
