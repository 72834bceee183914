// SPDX-License-Identifier: MIT
#include "ResultFiles.h"

#include <QFile>
#include <QLocale>
#include <QStringDecoder>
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

// Builds the names and header lines of result files and does their reading, rewriting and
// deleting. Reads go through LoadFileBytes and writes through ReplaceFileBytes; both check the
// kind of file first and turn system errors into FileError. AppendResultBlock joins the two under
// a lock: it loads the present bytes, adds the block and replaces the whole file. WriteOutputFile
// and AppendResultBlock each hold interrupts themselves, since ReplaceFileBytes does not.
QString ResultFileName(const char* Kind, const QString& ProgramVersion, const QString& CPUTag) {
  return QStringLiteral("CompareMem_%1_%2_%3.txt").arg(ProgramVersion, QLatin1String(Kind), CPUTag);
}

// Marked noreturn so that LoadFileBytes may end in its catch block without a return value. The
// reason is passed twice: inside the message and alone for FileError::Reason().
[[noreturn]] void ThrowFileError(const QString& What, const QString& FileName, const QString& Reason) {
  throw FileError(QStringLiteral("%1 \"%2\": %3").arg(What, FileName, Reason), Reason);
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
  // One arg call fills all six places in a single pass, so a "%1" inside the compiler settings
  // stays as it is. ReadRunHeaderLine matches this exact wording; a change here needs one there.
  return QStringLiteral("[%1 %2] Running \"%3\" %4 version %5 with compiler settings: \"%6\".")
      .arg(locale.toString(Now.date(), QLocale::ShortFormat),
           locale.toString(Now.time(), QLocale::LongFormat), ProgramFileName,
           Kind == RunKind::Validation ? QStringLiteral("validation") : QStringLiteral("benchmark"),
           ProgramVersion, CompilerSettings);
}

QString SystemHeaderLine(const QString& OSVersion, const QString& CPUDescription,
                         const QString& InstructionSets) {
  // ReadSystemHeaderLine parses this text back, including the spacing around the colon.
  return QStringLiteral("OS: \"%1\". CPU :\"%2 / %3\".").arg(OSVersion, CPUDescription, InstructionSets);
}

namespace {

std::string NativeName(const QString& FileName) { return QFile::encodeName(FileName).toStdString(); }

QString Reason(const std::system_error& Error) { return QString::fromLocal8Bit(Error.code().message()); }

// A result file must be a plain file: reading a FIFO would wait for ever,
// and a folder or a device is nobody's history; writing over one would put
// a plain file in the place of a device or a pipe.
void RefuseUnlessRegular(const QString& FileName, const char* What) {
  std::string reason;
  try {
    reason = NotRegularReason(KindOfFile(NativeName(FileName)));
  } catch (const std::system_error& error) {
    ThrowFileError(What, FileName, Reason(error));
  }
  if (!reason.empty()) ThrowFileError(What, FileName, QString::fromLocal8Bit(reason));
}

QByteArray LoadFileBytes(const QString& FileName) {
  RefuseUnlessRegular(FileName, "Cannot read file");
  try {
    const std::optional<std::string> bytes = ReadWholeFile(NativeName(FileName));
    // No value becomes an empty array, so a first append starts from an empty history.
    return bytes ? QByteArray::fromStdString(*bytes) : QByteArray();
  } catch (const std::system_error& error) {
    ThrowFileError("Cannot read file", FileName, Reason(error));
  }
}

void ReplaceFileBytes(const QString& FileName, const QByteArray& Bytes) {
  RefuseUnlessRegular(FileName, "Cannot write file");
  try {
    ReplaceWholeFile(NativeName(FileName), std::string_view(Bytes.constData(), static_cast<size_t>(Bytes.size())));
  } catch (const std::system_error& error) {
    ThrowFileError("Cannot write file", FileName, Reason(error));
  }
}

// Works on bytes, before decoding, so that each line can get its own encoding. For example,
// "a\r\n\nb" gives "a", "" and "b".
QStringList SplitLines(const QByteArray& Bytes) {
  QStringList lines;
  qsizetype start = 0;
  for (qsizetype at = 0; at < Bytes.size(); ++at) {
    const char c = Bytes[at];
    if (c != '\r' && c != '\n') continue;
    lines.append(ResultLineText(Bytes.mid(start, at - start)));
    // CR LF is one break; without the skip the LF would add an empty line.
    if (c == '\r' && at + 1 < Bytes.size() && Bytes[at + 1] == '\n') ++at;
    start = at + 1;
  }
  if (start < Bytes.size()) lines.append(ResultLineText(Bytes.mid(start)));
  return lines;
}

}  // namespace

QString ResultLineText(const QByteArray& Bytes) {
  // Stateless makes a sequence cut off at the end of the line count as an error instead of being
  // kept for a next call.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8(Bytes);
  // One invalid byte sends the whole line to Latin-1, where each byte maps to one character: a
  // lone 0xE9 becomes U+00E9.
  return utf8.hasError() ? QString::fromLatin1(Bytes) : text;
}

QStringList LoadTextLines(const QString& FileName) { return SplitLines(LoadFileBytes(FileName)); }

void WriteOutputFile(const QString& FileName, const QByteArray& Bytes) {
  DeferredInterrupts interrupts;
  ReplaceFileBytes(FileName, Bytes);
}

void SaveTextLines(const QString& FileName, const QStringList& Lines) {
  QByteArray bytes;
  for (const QString& line : Lines) {
    bytes += line.toLatin1();
    bytes += "\r\n";
  }
  WriteOutputFile(FileName, bytes);
}

namespace {

// Without a holder the text says "another process"; with a holder whose name is empty, it gives
// just the process number.
QString WaitingText(const QString& LockName, const std::optional<LockHolder>& Holder) {
  QString holder = QStringLiteral("another process");
  if (Holder) {
    holder = QStringLiteral("process %1").arg(Holder->Process);
    if (!Holder->Name.empty()) holder += QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(Holder->Name));
  }
  return QStringLiteral("Waiting for the lock on \"%1\", held by %2...").arg(LockName, holder);
}

}  // namespace

void AppendResultBlock(const QString& FileName, const QStringList& Block, QStringList& ResultHistory,
                       const std::function<void(const QString& Message)>& Waiting) {
  // Declared before the lock and so destroyed after it: interrupts stay held until the lock is
  // gone. The lock's callback also refers to it.
  DeferredInterrupts interrupts;
  const QString lockName = FileName + QStringLiteral(".lock");
  std::optional<FileLock> lock;
  FileLock::WaitingNotice notice;
  if (Waiting)
    notice = [&](const std::optional<LockHolder>& Holder) { Waiting(WaitingText(lockName, Holder)); };
  try {
    lock.emplace(NativeName(lockName), [&interrupts] { return interrupts.Interrupted(); }, notice);
  } catch (const std::system_error& error) {
    ThrowFileError("Cannot lock file", lockName, Reason(error));
  }
  // No rewrite of the file runs while the lock is held: any temporary file
  // beside it is a killed one's.
  RemoveLeftoverTemporaries(NativeName(FileName));

  // Read under the lock, so a block that another instance has just appended is kept by the
  // rewrite.
  QByteArray bytes = LoadFileBytes(FileName);
  // Set before the write: if the replacement throws, ResultHistory already has the block.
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
  // ENOENT counts as success: the file is gone either way.
  if (unlink(NativeName(FileName).c_str()) == 0 || errno == ENOENT) return;
  ThrowFileError("Cannot delete file", FileName, QString::fromLocal8Bit(std::strerror(errno)));
}
