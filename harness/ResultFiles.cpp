#include "ResultFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>

#include "HarnessError.h"

namespace {

QString ResultFileName(const char* Kind, const QString& ProgramVersion, const QString& CPUTag) {
  return QStringLiteral("CompareMem_%1_%2_%3.txt").arg(ProgramVersion, QLatin1String(Kind), CPUTag);
}

[[noreturn]] void ThrowFileError(const QString& What, const QString& FileName, const QString& Reason) {
  throw HarnessError(QStringLiteral("%1 \"%2\": %3").arg(What, FileName, Reason).toStdString());
}

}  // namespace

ResultFileNames MakeResultFileNames(const QString& ProgramVersion, const QString& CPUTag) {
  return {ResultFileName("Validation", ProgramVersion, CPUTag),
          ResultFileName("Benchmark", ProgramVersion, CPUTag),
          ResultFileName("Results", ProgramVersion, CPUTag)};
}

QString RunHeaderLine(RunKind Kind, const QDateTime& Now, const QString& ProgramFileName,
                      const QString& ProgramVersion, const QString& CompilerSettings) {
  const QLocale locale = QLocale::system();
  return QStringLiteral("[%1 %2] Running \"%3\" %4 version %5 with compiler settings: \"%6\".")
      .arg(locale.toString(Now.date(), QLocale::ShortFormat),
           locale.toString(Now.time(), QLocale::LongFormat), ProgramFileName,
           Kind == RunKind::Validation ? QStringLiteral("validation") : QStringLiteral("benchmark"),
           ProgramVersion, CompilerSettings);
}

QString SystemHeaderLine(const QString& OSVersion, const QString& CPUDescription,
                         const QString& InstructionSets) {
  return QStringLiteral("OS: \"%1\". CPU :\"%2 / %3\".").arg(OSVersion, CPUDescription, InstructionSets);
}

QStringList LoadTextLines(const QString& FileName) {
  QFile file(FileName);
  if (!QFileInfo::exists(FileName)) return {};
  if (!file.open(QIODevice::ReadOnly)) ThrowFileError("Cannot open file", FileName, file.errorString());
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) ThrowFileError("Cannot read file", FileName, file.errorString());

  QStringList lines;
  qsizetype start = 0;
  for (qsizetype at = 0; at < bytes.size(); ++at) {
    const char c = bytes[at];
    if (c != '\r' && c != '\n') continue;
    lines.append(QString::fromLatin1(bytes.mid(start, at - start)));
    if (c == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n') ++at;
    start = at + 1;
  }
  if (start < bytes.size()) lines.append(QString::fromLatin1(bytes.mid(start)));
  return lines;
}

void SaveTextLines(const QString& FileName, const QStringList& Lines) {
  // The rename would replace a write-protected file too; keep the protection.
  const QFileInfo existing(FileName);
  if (existing.exists() && !existing.isWritable())
    ThrowFileError("Cannot create file", FileName, QStringLiteral("Permission denied"));

  QByteArray bytes;
  for (const QString& line : Lines) {
    bytes += line.toLatin1();
    bytes += "\r\n";
  }
  // NOTE: unbuffered, so that a short write (a full disk) shows in write's
  // count; through the buffer a short flush can still commit a cut file.
  QSaveFile file(FileName);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
    ThrowFileError("Cannot create file", FileName, file.errorString());
  if (file.write(bytes) != bytes.size()) {
    const QString reason = file.errorString();
    file.cancelWriting();  // the temporary file goes with the object
    ThrowFileError("Cannot write file", FileName, reason);
  }
  if (!file.commit()) ThrowFileError("Cannot write file", FileName, file.errorString());
}

void DeleteFileIfExists(const QString& FileName) {
  if (QFileInfo::exists(FileName)) QFile::remove(FileName);
}
