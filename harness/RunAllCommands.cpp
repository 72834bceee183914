#include "RunAllCommands.h"

#include <QDateTime>

#include "BenchmarkSuite.h"
#include "HarnessWindow.h"
#include "ParallelValidation.h"
#include "ProgramFile.h"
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

void RunAll(HarnessWindow& Window, RunKind Kind, const std::function<void()>& Command,
            const QString& FileName, QStringList& ResultHistory) {
  const CommandButton button = Kind == RunKind::Validation ? CommandButton::ValidateAllButton
                                                           : CommandButton::BenchmarkAllButton;
  Window.SetButtonCaption(button, QStringLiteral("Running"));
  Window.Repaint();
  for (int index = Window.CandidateCount() - 1; index >= 0; --index) {
    Window.SetSelectedCandidateIndex(index);
    Command();
    Window.Repaint();
  }
  Window.SetButtonCaption(button, IdleCaption(button));

  ResultHistory = LoadTextLines(FileName);
  ResultHistory += ResultBlockHeader(Kind);
  for (int line = 0; line < Window.ReportLineCount(); ++line) ResultHistory.append(Window.ReportLine(line));
  ResultHistory.append(QString());
  SaveTextLines(FileName, ResultHistory);
}

void ValidateAllButtonClick(HarnessWindow& Window, const QString& ValidationFileName,
                            QStringList& ResultHistory) {
  ValidateAll(Window, CandidateRoutines(), ValidationFileName, ResultHistory);
}

void BenchmarkAllButtonClick(HarnessWindow& Window, BenchmarkSuite& Suite,
                             const QString& BenchmarkFileName, QStringList& ResultHistory) {
  RunAll(Window, RunKind::Benchmark, [&Window, &Suite] { BenchmarkButtonClick(Window, Suite); },
         BenchmarkFileName, ResultHistory);
}
