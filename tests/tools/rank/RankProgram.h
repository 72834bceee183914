// SPDX-License-Identifier: MIT
#pragma once

#include <signal.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>

// One run of the real tessarine-rank.
struct RankRun {
  bool Exited = false;  // false when a signal ended it or it did not end in time
  int Status = -1;
  QString Out;
  QString Err;
};

// Runs tessarine-rank with Arguments. While it runs, Watch is told each new
// piece of standard error and may interrupt the program through the process id.
inline RankRun RunRankProgram(const QStringList& Arguments,
                              const std::function<void(const QString& Err, qint64 Pid)>& Watch = {}) {
  QProcess process;
  process.start(QStringLiteral(RANK_EXECUTABLE), Arguments);
  RankRun run;
  if (!process.waitForStarted()) return run;
  QString err;
  QElapsedTimer timer;
  timer.start();
  while (process.state() != QProcess::NotRunning && timer.elapsed() < 10 * 60 * 1000) {
    process.waitForReadyRead(100);
    err += QString::fromUtf8(process.readAllStandardError());
    if (Watch) Watch(err, process.processId());
  }
  if (process.state() != QProcess::NotRunning) {
    process.kill();
    process.waitForFinished();
    return run;
  }
  run.Exited = process.exitStatus() == QProcess::NormalExit;
  run.Status = run.Exited ? process.exitCode() : -1;
  run.Out = QString::fromUtf8(process.readAllStandardOutput());
  run.Err = err + QString::fromUtf8(process.readAllStandardError());
  return run;
}
