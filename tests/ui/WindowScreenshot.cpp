// SPDX-License-Identifier: MIT
// Makes the README's screenshot: the real main window after a Validate and a
// Benchmark of one candidate, grabbed from the screen it is shown on (the
// screenshot script runs it under Xvfb).
//   tessarine_screenshot OUTPUT.png [--start-up] [--dark] [--spread] [--placed] [--scrolled] [CANDIDATE-INDEX]
// --start-up grabs the window as it opens, before any command; --dark gives
// the application a dark palette first; --spread benchmarks the candidate a
// second time, so the spread fields show their colour; --placed leaves the
// window where the program puts it and grabs the whole screen; --scrolled
// scrolls a window too large for its screen to its bottom-right corner.
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <cstdio>

#include "AboutUnit.h"
#include "CandidateUnit.h"
#include "KorvanixCPUID.h"
#include "MainUnit.h"
#include "RadioGroup.h"
#include "WindowTestSupport.h"

int main(int argc, char** argv) {
  DetectCPU();
  DetectTarget();
  CallAlignmentFillers();
  QApplication application(argc, argv);
  QStringList arguments = QCoreApplication::arguments().mid(1);
  const bool startUp = arguments.removeAll(QStringLiteral("--start-up")) > 0;
  const bool dark = arguments.removeAll(QStringLiteral("--dark")) > 0;
  const bool spread = arguments.removeAll(QStringLiteral("--spread")) > 0;
  const bool placed = arguments.removeAll(QStringLiteral("--placed")) > 0;
  const bool scrolled = arguments.removeAll(QStringLiteral("--scrolled")) > 0;
  if (arguments.isEmpty()) {
    std::fprintf(stderr, "usage: %s OUTPUT.png [--start-up] [--dark] [--spread] [--placed] [--scrolled] [CANDIDATE-INDEX]\n",
                 argv[0]);
    return 2;
  }
  if (dark) QApplication::setPalette(DarkPalette(QColor(255, 255, 220)));
  TMainForm window({});
  if (!placed) window.move(0, 0);
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) return 1;

  if (!startUp) {
    auto* list = window.findChild<RadioGroup*>(QStringLiteral("FunctionSelectionRadioGroup"));
    const int index = arguments.size() > 1 ? arguments[1].toInt() : list->Count() - 1;
    list->SetItemIndex(index);
    QStringList commands = {"ValidateButton", "BenchmarkButton"};
    if (spread) commands.append(QStringLiteral("BenchmarkButton"));
    for (const QString& name : commands) QTest::mouseClick(window.findChild<QPushButton*>(name), Qt::LeftButton);
  }
  if (scrolled) {
    auto* area = window.findChild<QScrollArea*>(QStringLiteral("ClientScrollArea"));
    area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
  }
  QTest::qWait(200);
  const QRect area = placed ? window.screen()->geometry() : QRect(QPoint(), window.frameGeometry().size());
  const QPixmap shot = window.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
  if (!shot.save(arguments[0])) return 1;
  return 0;
}
