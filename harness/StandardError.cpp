// SPDX-License-Identifier: MIT
#include "StandardError.h"

#include <QCoreApplication>
#include <cstdio>

// Prints one error line, prefixed with the application's name, and flushes it immediately.
void WriteErrorToStandardError(const QString& Message) {
  std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), qPrintable(Message));
  std::fflush(stderr);
}
