#include "ResultFiles.h"

#include <QFile>
#include <QLocale>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>

#include "DeferredInterrupts.h"
#include "FileLock.h"
#include "HarnessError.h"
#include "WholeFiles.h"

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

namespace {

std::string NativeName(const QString& FileName) { return QFile::encodeName(FileName).toStdString(); }

QString Reason(const std::system_error& Error) { return QString::fromLocal8Bit(Error.code().message()); }

// A result file must be a plain file: reading a FIFO would wait for ever,
// and a folder or a device is nobody's history.
void RefuseUnlessRegular(const QString& FileName) {
  QString kind;
  try {
    switch (KindOfFile(NativeName(FileName))) {
      case FileKind::Missing:
      case FileKind::Regular: return;
      case FileKind::Directory: kind = QString::fromLocal8Bit(std::strerror(EISDIR)); break;
      case FileKind::Fifo: kind = QStringLiteral("Is a FIFO, not a regular file"); break;
      case FileKind::Device: kind = QStringLiteral("Is a device, not a regular file"); break;
      case FileKind::Socket: kind = QStringLiteral("Is a socket, not a regular file"); break;
    }
  } catch (const std::system_error& error) {
    ThrowFileError("Cannot read file", FileName, Reason(error));
  }
  ThrowFileError("Cannot read file", FileName, kind);
}

QByteArray LoadFileBytes(const QString& FileName) {
  RefuseUnlessRegular(FileName);
  try {
    const std::optional<std::string> bytes = ReadWholeFile(NativeName(FileName));
    return bytes ? QByteArray::fromStdString(*bytes) : QByteArray();
  } catch (const std::system_error& error) {
    ThrowFileError("Cannot read file", FileName, Reason(error));
  }
}

void ReplaceFileBytes(const QString& FileName, const QByteArray& Bytes) {
  RefuseUnlessRegular(FileName);
  try {
    ReplaceWholeFile(NativeName(FileName), std::string_view(Bytes.constData(), static_cast<size_t>(Bytes.size())));
  } catch (const std::system_error& error) {
    ThrowFileError("Cannot write file", FileName, Reason(error));
  }
}

QStringList SplitLines(const QByteArray& Bytes) {
  QStringList lines;
  qsizetype start = 0;
  for (qsizetype at = 0; at < Bytes.size(); ++at) {
    const char c = Bytes[at];
    if (c != '\r' && c != '\n') continue;
    lines.append(QString::fromLatin1(Bytes.mid(start, at - start)));
    if (c == '\r' && at + 1 < Bytes.size() && Bytes[at + 1] == '\n') ++at;
    start = at + 1;
  }
  if (start < Bytes.size()) lines.append(QString::fromLatin1(Bytes.mid(start)));
  return lines;
}

}  // namespace

QStringList LoadTextLines(const QString& FileName) { return SplitLines(LoadFileBytes(FileName)); }

void SaveTextLines(const QString& FileName, const QStringList& Lines) {
  QByteArray bytes;
  for (const QString& line : Lines) {
    bytes += line.toLatin1();
    bytes += "\r\n";
  }
  DeferredInterrupts interrupts;
  ReplaceFileBytes(FileName, bytes);
}

void AppendResultBlock(const QString& FileName, const QStringList& Block, QStringList& ResultHistory) {
  DeferredInterrupts interrupts;
  const QString lockName = FileName + QStringLiteral(".lock");
  std::optional<FileLock> lock;
  try {
    lock.emplace(NativeName(lockName), [&interrupts] { return interrupts.Interrupted(); });
  } catch (const std::system_error& error) {
    ThrowFileError("Cannot lock file", lockName, Reason(error));
  }

  QByteArray bytes = LoadFileBytes(FileName);
  ResultHistory = SplitLines(bytes) + Block;
  // The earlier history stays byte for byte; only a missing last line break
  // is added, so that the block starts on a line of its own.
  if (!bytes.isEmpty() && !bytes.endsWith('\n') && !bytes.endsWith('\r')) bytes += "\r\n";
  for (const QString& line : Block) {
    bytes += line.toLocal8Bit();
    bytes += "\r\n";
  }
  ReplaceFileBytes(FileName, bytes);
}

void DeleteFileIfExists(const QString& FileName) {
  if (unlink(NativeName(FileName).c_str()) == 0 || errno == ENOENT) return;
  ThrowFileError("Cannot delete file", FileName, QString::fromLocal8Bit(std::strerror(errno)));
}
