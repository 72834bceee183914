// Makes the README's screenshot: the real main window after a Validate and a
// Benchmark of one candidate, grabbed from the screen it is shown on (the
// screenshot script runs it under Xvfb).
//   tessarine_screenshot OUTPUT.png [CANDIDATE-INDEX]
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <cstdio>

#include "AboutUnit.h"
#include "CandidateUnit.h"
#include "KorvanixCPUID.h"
#include "MainUnit.h"
#include "RadioGroup.h"

int main(int argc, char** argv) {
  DetectCPU();
  DetectTarget();
  CallAlignmentFillers();
  QApplication application(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.png [CANDIDATE-INDEX]\n", argv[0]);
    return 2;
  }
  TMainForm window({});
  window.move(0, 0);
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) return 1;

  auto* list = window.findChild<RadioGroup*>(QStringLiteral("FunctionSelectionRadioGroup"));
  const int index = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : list->Count() - 1;
  list->SetItemIndex(index);
  for (const char* name : {"ValidateButton", "BenchmarkButton"}) {
    QTest::mouseClick(window.findChild<QPushButton*>(QLatin1String(name)), Qt::LeftButton);
  }
  QTest::qWait(200);
  const QPixmap shot = window.screen()->grabWindow(0, 0, 0, window.frameGeometry().width(),
                                                   window.frameGeometry().height());
  if (!shot.save(QString::fromLocal8Bit(argv[1]))) return 1;
  return 0;
}
