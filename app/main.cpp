// SPDX-License-Identifier: MIT
// Start-up: CPU identification and the copies' fillers before any window,
// then the application object, the main window, the About box, and the
// message loop. Without a display nothing waits for a window: only batch
// runs and -C go on.
#include <QGuiApplication>
#include <cstdio>

#include "AboutUnit.h"
#include "BatchSwitches.h"
#include "CandidateUnit.h"
#include "CommandLine.h"
#include "DisplayPlatform.h"
#include "Glyphs.h"
#include "KorvanixCPUID.h"
#include "MainUnit.h"
#include "PlatformChoice.h"
#include "ProgramOptions.h"
#include "ProgramFile.h"
#include "QuietMessages.h"
#include "StandardErrorBox.h"
#include "StandardOutput.h"
#include "StartUp.h"

namespace {

void Print(std::FILE* Stream, const QString& Text) {
  std::fputs(Text.toLocal8Bit().constData(), Stream);
  FlushAndNoteError(Stream);
}

}  // namespace

int main(int argc, char** argv) {
  // Before Qt takes its own options out of argv.
  const QStringList arguments = TypedArguments(argc, argv);
  if (AsksForHelp(arguments)) {
    Print(stdout, UsageText(ProgramFileName()));
    return FinishStandardOutput(qPrintable(ProgramFileName())) ? 0 : 1;
  }
  if (AsksForVersion(arguments)) {
    Print(stdout, VersionText(ProgramFileName()) + u'\n');
    return FinishStandardOutput(qPrintable(ProgramFileName())) ? 0 : 1;
  }
  if (PlatformLacksItsValue(arguments)) {
    Print(stderr, PlatformWithoutValueText(ProgramFileName()));
    return 2;
  }
  // Qt would abort on a platform it does not have.
  const QStringList platforms = AvailablePlatforms();
  if (const std::optional<QString> unknown = UnknownPlatform(arguments, platforms)) {
    Print(stderr, UnknownPlatformText(ProgramFileName(), *unknown, platforms));
    return 2;
  }
  DetectCPU();
  DetectTarget();
  CallAlignmentFillers();

  InstallQuietMessageHandler();
  SelectOffscreenPlatformWithoutDisplay();
  TApplication application(argc, argv);
  // Offscreen nobody sees a window, let alone an error box.
  const bool withoutDisplay = QGuiApplication::platformName() == QLatin1String("offscreen");
  SetErrorsToStandardError(withoutDisplay);
  if (withoutDisplay) {
    switch (ChooseWithoutDisplay(arguments, QCoreApplication::arguments().mid(1))) {
      case WithoutDisplay::RunBatch: break;
      case WithoutDisplay::ClearOnly: DeleteResultFiles(CurrentResultFileNames()); return 0;
      case WithoutDisplay::ShowUsage:
        Print(stderr, WithoutDisplayUsageText(ProgramFileName(), QCoreApplication::arguments().mid(1)));
        return 2;
    }
  }
  QApplication::setWindowIcon(ProgramIconPixmap());

  std::unique_ptr<TMainForm> mainForm;
  try {
    mainForm = std::make_unique<TMainForm>(arguments);
  } catch (const std::exception& error) {
    ShowStandardErrorBox(QString::fromLocal8Bit(error.what()));
    return 1;
  }
  TAboutForm aboutForm;
  mainForm->SetAboutForm(&aboutForm);
  mainForm->show();
  const int status = application.exec();
  // A batch run's summary, or its block, must have reached standard output.
  if (!FinishStandardOutput(qPrintable(ProgramFileName()))) return 1;
  return status;
}
