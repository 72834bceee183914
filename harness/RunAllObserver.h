// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

#include "ResultFiles.h"

class HarnessWindow;

// What a run-all command tells whoever follows it (batch mode's progress and
// summary). Every call has a default that does nothing.
class RunAllObserver {
 public:
  virtual ~RunAllObserver() = default;

  // Before the first candidate runs: how many will.
  virtual void RunStarted(RunKind /*Kind*/, int /*CandidateCount*/) {}
  // Each time a candidate's line has been added to the report, in report
  // order: its list index, its name and the line.
  virtual void CandidateDone(int /*Index*/, const QString& /*Name*/, const QString& /*ReportLine*/) {}
  // The block is in the result file (FilePath, absolute). Window shows the
  // analyses of the report.
  virtual void BlockSaved(const QString& /*FilePath*/, const QStringList& /*Block*/,
                          const HarnessWindow& /*Window*/) {}
  // Another instance holds the result file's lock: the run waits for it.
  // Message says so and names the holder when the system can tell.
  virtual void WaitingForLock(const QString& /*Message*/) {}
  // The result file (FileName, as given) could not be read or written; the
  // error follows. Also after an interrupt while waiting for the lock
  // (Interrupted), which takes effect after and is followed by nothing.
  virtual void BlockNotSaved(const QString& /*FileName*/, const QStringList& /*Block*/, bool /*Interrupted*/) {}
};
