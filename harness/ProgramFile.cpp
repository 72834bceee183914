#include "ProgramFile.h"

#include <QFileInfo>

namespace {

QFileInfo RunningExecutable() { return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()); }

}  // namespace

QString ProgramFileName() { return RunningExecutable().fileName(); }

QString ProgramFolder() { return RunningExecutable().absolutePath(); }
