// SPDX-License-Identifier: MIT
#include "ProgramFile.h"

#include <QFileInfo>

namespace {

QFileInfo RunningExecutable() { return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()); }

// Read once, when the program is loaded: the executable may be rebuilt while
// the program runs, and /proc then names it "tessarine (deleted)".
const QFileInfo programFile = RunningExecutable();

}  // namespace

QString ProgramFileName() { return programFile.fileName(); }

QString ProgramFolder() { return programFile.absolutePath(); }
