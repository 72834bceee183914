#include "RunAllCommands.h"

#include <QDateTime>
#include <QFileInfo>

#include "BenchmarkSuite.h"
#include "DeferredInterrupts.h"
#include "HarnessWindow.h"
#include "ParallelValidation.h"
#include "ProgramFile.h"
#include "RunAllObserver.h"
#include "SystemInfoUnit.h"
#include "ValidationSuite.h"

namespace {

QString Text(const std::string& Value) { return QString::fromStdString(Value); }

}  // namespace

QStringList ResultBlockHeader(RunKind Kind) {
  // One clock read for both fields: date and time always belong together.
  const QDateTime now = QDateTime::currentDateTime();
  return {RunHeaderLine(Kind, now, ProgramFileName(), Text(GetProgramVersion()),
                        Text(GetCompilerSettings())),
          SystemHeaderLine(Text(GetOSVersionText()), Text(GetCPUDescription()),
                           Text(GetInstructionSetText()))};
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
  QStringList block = ResultBlockHeader(Kind);
  for (int line = 0; line < Window.ReportLineCount(); ++line) block.append(Window.ReportLine(line));
  block.append(QString());
  // An interrupt while the save waits for another instance is held until
  // the block has been shown: the run's results are not lost.
  DeferredInterrupts interrupts;
  try {
    AppendResultBlock(FileName, block, ResultHistory,
                      [&observer](const QString& Message) { observer.WaitingForLock(Message); });
  } catch (...) {
    observer.BlockNotSaved(block);
    throw;
  }
  observer.BlockSaved(QFileInfo(FileName).absoluteFilePath(), block, Window);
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
