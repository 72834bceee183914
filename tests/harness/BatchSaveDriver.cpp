// SPDX-License-Identifier: MIT
// A batch run at its save step, as the tool's -V ends: RunAll over the
// candidate list with a quick stand-in command (one "Passed" line each), the
// batch progress on standard error and the summary, or the block that could
// not be saved, on standard output. For the tests of waiting for another
// instance's lock.
#include <cstdio>
#include <exception>

#include "BatchProgress.h"
#include "FakeWindow.h"
#include "KorvanixCPUID.h"
#include "RunAllCommands.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
    return 2;
  }
  DetectCPU();
  DetectTarget();
  FakeWindow window;
  BatchProgress progress(stderr, false, stdout);
  QStringList history;
  try {
    RunAll(
        window, RunKind::Validation,
        [&window] {
          const QString line = window.SelectedCandidateCaption() + QStringLiteral("\t0\tPassed");
          window.AppendReportLine(line);
          return line;
        },
        QString::fromLocal8Bit(argv[1]), history, &progress);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
