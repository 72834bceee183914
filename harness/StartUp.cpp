// SPDX-License-Identifier: MIT
#include "StartUp.h"

#include "KorvanixCPUID.h"
#include "SystemInfoUnit.h"

// Builds the window title and the result-file names from the build's and the machine's
// identification, converting the standard strings to QString on the way.
QString FormatWindowTitle(const QString& DesignCaption, const QString& CompilerName,
                          const QString& CompilerSettings, const QString& TargetName,
                          const QString& InstructionSets) {
  // One arg() call fills all five places in a single pass, so a "%2" inside a caption is not
  // replaced in turn.
  return QStringLiteral("%1   (%2 with %3) (%4 : %5)")
      .arg(DesignCaption, CompilerName, CompilerSettings, TargetName, InstructionSets);
}

QString MainWindowTitle(const QString& DesignCaption) {
  return FormatWindowTitle(DesignCaption, QString::fromStdString(GetCompilerName()),
                           QString::fromStdString(GetCompilerSettings()), QString::fromLatin1(TargetNames[Target]),
                           QString::fromStdString(GetInstructionSetText()));
}

ResultFileNames CurrentResultFileNames() {
  return MakeResultFileNames(QString::fromStdString(GetProgramVersion()), QString::fromStdString(CPUTag()));
}
