// SPDX-License-Identifier: MIT
// Measures how long the main window goes without handling its events while a
// command runs: a 10 ms timer ticks through the whole command, and the longest
// gap between two ticks is the longest the window would have left the window
// manager's ping or a screen reader's call unanswered. Not a test: the bench
// script tests/bench/window-responsiveness.sh runs it under load.
//   tessarine_responsiveness BUTTON [COUNT]
// BUTTON is the object name of a command button (ValidateAllButton,
// BenchmarkAllButton, ValidateButton, ...); COUNT shortens the candidate list
// to its first COUNT entries. The result files land in a new temporary folder.
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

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
  const QStringList arguments = QCoreApplication::arguments().mid(1);
  if (arguments.isEmpty()) {
    std::fprintf(stderr, "usage: %s BUTTON [COUNT]\n", argv[0]);
    return 2;
  }
  const InNewFolder folder;
  TMainForm window({});
  window.show();
  auto* button = window.findChild<QPushButton*>(arguments[0]);
  if (button == nullptr) {
    std::fprintf(stderr, "no button %s\n", qPrintable(arguments[0]));
    return 2;
  }
  auto* list = window.findChild<RadioGroup*>(QStringLiteral("FunctionSelectionRadioGroup"));
  if (arguments.size() > 1) ShortenList(list, arguments[1].toInt());

  QElapsedTimer clock;
  qint64 lastTick = 0;
  qint64 longestGap = 0;
  int ticks = 0;
  int gapsOverOneSecond = 0;
  QTimer ticker;
  ticker.setInterval(10);
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    const qint64 now = clock.elapsed();
    longestGap = qMax(longestGap, now - lastTick);
    if (now - lastTick > 1000) ++gapsOverOneSecond;
    lastTick = now;
    ++ticks;
  });
  QTimer::singleShot(0, [&] {
    clock.start();
    ticker.start();
    button->click();  // returns when the command has ended
    const qint64 now = clock.elapsed();
    longestGap = qMax(longestGap, now - lastTick);
    ticker.stop();
    std::printf("%s, %d candidates: %.1f s, longest gap %lld ms, gaps over 1 s: %d, ticks: %d\n",
                qPrintable(arguments[0]), list->Count(), static_cast<double>(now) / 1000.0,
                static_cast<long long>(longestGap), gapsOverOneSecond, ticks);
    QCoreApplication::exit(0);
  });
  return QApplication::exec();
}
