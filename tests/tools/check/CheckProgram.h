// SPDX-License-Identifier: MIT
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// One run of the real tessarine-check.
struct ProgramRun {
  bool Exited = false;  // false when it crashed or did not end in time
  int Status = -1;
  QString Out;
  QString Err;
};

// Runs tessarine-check with Arguments in Folder (the current one when empty).
inline ProgramRun RunCheckProgram(const QStringList& Arguments, const QString& Folder = {}) {
  QProcess process;
  if (!Folder.isEmpty()) process.setWorkingDirectory(Folder);
  process.start(QStringLiteral(CHECK_EXECUTABLE), Arguments);
  ProgramRun run;
  if (!process.waitForFinished(10 * 60 * 1000)) {
    process.kill();
    process.waitForFinished();
    return run;
  }
  run.Exited = process.exitStatus() == QProcess::NormalExit;
  run.Status = process.exitCode();
  run.Out = QString::fromUtf8(process.readAllStandardOutput());
  run.Err = QString::fromUtf8(process.readAllStandardError());
  return run;
}
