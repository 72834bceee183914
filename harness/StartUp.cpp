#include "StartUp.h"

#include "KorvanixCPUID.h"
#include "SystemInfoUnit.h"

namespace {

QString Text(const std::string& Value) { return QString::fromStdString(Value); }

}  // namespace

QString FormatWindowTitle(const QString& DesignCaption, const QString& CompilerName,
                          const QString& CompilerSettings, const QString& TargetName,
                          const QString& InstructionSets) {
  return QStringLiteral("%1   (%2 with %3) (%4 : %5)")
      .arg(DesignCaption, CompilerName, CompilerSettings, TargetName, InstructionSets);
}

QString MainWindowTitle(const QString& DesignCaption) {
  return FormatWindowTitle(DesignCaption, Text(GetCompilerName()), Text(GetCompilerSettings()),
                           QString::fromLatin1(TargetNames[Target]), Text(GetInstructionSetText()));
}

ResultFileNames CurrentResultFileNames() {
  return MakeResultFileNames(Text(GetProgramVersion()), Text(CPUTag()));
}
