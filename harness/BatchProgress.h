// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstdio>
#include <functional>

#include "RunAllObserver.h"

// Batch mode's view of a run-all: progress on one stream (standard error),
// the summary, or the block that could not be saved, on another (standard
// output). On a terminal the progress is one line with a bar, rewritten in
// place, and each failed candidate keeps a line of its own; elsewhere (a log,
// a pipe) it is one plain line per candidate.
class BatchProgress : public RunAllObserver {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  // Live: whether Progress is a terminal; see IsTerminal.
  BatchProgress(std::FILE* Progress, bool Live, std::FILE* Results, Clock Now = std::chrono::steady_clock::now);
  ~BatchProgress() override;
  BatchProgress(const BatchProgress&) = delete;
  BatchProgress& operator=(const BatchProgress&) = delete;

  // Whether Stream is a terminal, where a line can be rewritten.
  static bool IsTerminal(std::FILE* Stream);
  // The columns a rewritten line may fill without wrapping (79 when unknown).
  static int TerminalColumns(std::FILE* Stream);

  void RunStarted(RunKind Kind, int CandidateCount) override;
  void CandidateDone(int Index, const QString& Name, const QString& ReportLine) override;
  void BlockSaved(const QString& FilePath, const QStringList& Block, const HarnessWindow& Window) override;
  void WaitingForLock(const QString& Message) override;
  // Says on the progress stream that the file was not updated and where the
  // block went (the results stream, named by its file where it has one).
  void BlockNotSaved(const QString& FileName, const QStringList& Block, bool Interrupted) override;

 private:
  // Ends a live line, so that what follows starts on a line of its own.
  void EndLiveLine();
  void Write(std::FILE* Stream, const QString& Text);

  std::FILE* progress_;
  bool live_;
  std::FILE* results_;
  Clock now_;
  RunKind kind_ = RunKind::Validation;
  int count_ = 0;
  int done_ = 0;
  bool lineOpen_ = false;
  std::chrono::steady_clock::time_point started_;
};
