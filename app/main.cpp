// Start-up: CPU identification and the copies' fillers before any window,
// then the application object, the main window, the About box, and the
// message loop.
#include <QGuiApplication>

#include "AboutUnit.h"
#include "CandidateUnit.h"
#include "DisplayPlatform.h"
#include "Glyphs.h"
#include "KorvanixCPUID.h"
#include "MainUnit.h"
#include "StandardErrorBox.h"

int main(int argc, char** argv) {
  DetectCPU();
  DetectTarget();
  CallAlignmentFillers();

  SelectOffscreenPlatformWithoutDisplay();
  TApplication application(argc, argv);
  // Offscreen nobody sees a window, let alone an error box.
  SetErrorsToStandardError(QGuiApplication::platformName() == QLatin1String("offscreen"));
  QApplication::setWindowIcon(ProgramIconPixmap());

  std::unique_ptr<TMainForm> mainForm;
  try {
    mainForm = std::make_unique<TMainForm>(QCoreApplication::arguments().mid(1));
  } catch (const std::exception& error) {
    ShowStandardErrorBox(QString::fromLocal8Bit(error.what()));
    return 1;
  }
  TAboutForm aboutForm;
  mainForm->SetAboutForm(&aboutForm);
  mainForm->show();
  return application.exec();
}
