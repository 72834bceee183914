// SPDX-License-Identifier: MIT
// Another instance of the program at its save step: appends Count blocks
// "[<tag> <n>] header", "<tag><TAB><n>", "" to a result file with AppendResultBlock, once a line arrives on
// standard input (so that several drivers start together). Prints "appended"
// after each block; a failed append prints its message on standard error and
// ends with status 1.
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "ResultFiles.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s FILE TAG COUNT\n", argv[0]);
    return 2;
  }
  const QString file = QString::fromLocal8Bit(argv[1]);
  const QString tag = QString::fromLocal8Bit(argv[2]);
  const int count = std::atoi(argv[3]);
  char go[16];
  if (std::fgets(go, sizeof go, stdin) == nullptr) return 2;
  try {
    for (int n = 0; n < count; ++n) {
      QStringList history;
      // Numbers of one width: every block has the same size.
      const QString number = QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
      AppendResultBlock(file, {QStringLiteral("[%1 %2] header").arg(tag, number), tag + u'\t' + number, QString()},
                        history);
      std::printf("appended\n");
      std::fflush(stdout);
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
