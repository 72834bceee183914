// SPDX-License-Identifier: MIT
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

#include "HarnessError.h"

// The three bare file names of a run: the result files and the name that Save
// Report proposes. Bare names, so the files live in the current directory.
// A file that cannot be read or written: the message names what failed, the
// file and the reason ("Cannot write file \"x\": No space left on device");
// Reason() is the reason alone.
class FileError : public HarnessError {
 public:
  FileError(const QString& Message, const QString& Reason)
      : HarnessError(Message.toStdString()), reason_(Reason) {}
  const QString& Reason() const { return reason_; }

 private:
  QString reason_;
};

struct ResultFileNames {
  QString Validation;  // "CompareMem_<version>_Validation_<CPU tag>.txt"
  QString Benchmark;   // "CompareMem_<version>_Benchmark_<CPU tag>.txt"
  QString Report;      // "CompareMem_<version>_Results_<CPU tag>.txt"
};

ResultFileNames MakeResultFileNames(const QString& ProgramVersion, const QString& CPUTag);

enum class RunKind { Validation, Benchmark };

// First header line of a result block:
// [date time] Running "program" validation version V with compiler settings: "S".
// The date is the user's short date, the time the user's long time format.
QString RunHeaderLine(RunKind Kind, const QDateTime& Now, const QString& ProgramFileName,
                      const QString& ProgramVersion, const QString& CompilerSettings);

// Second header line: OS: "os". CPU :"cpu / instruction sets".
QString SystemHeaderLine(const QString& OSVersion, const QString& CPUDescription,
                         const QString& InstructionSets);

// The lines of a text file, split at CR LF, LF or CR; a line break at the end
// opens no further line. A missing file gives no lines. Each line is read as
// ResultLineText reads it. Throws HarnessError, naming the system's reason,
// when an existing file cannot be read or is no regular file (a folder, a
// FIFO, a device).
QStringList LoadTextLines(const QString& FileName);

// One line of a result file as text: UTF-8 where its bytes are valid UTF-8
// (new blocks), else 8-bit text (Latin-1), so that every byte of an old
// history comes back as it was written. The one rule for every reader.
QString ResultLineText(const QByteArray& Bytes);

// Replaces FileName's content with Bytes through a temporary file and a
// rename, with interrupts held, so that a failed or interrupted write leaves
// the earlier file whole and no temporary file. A name that is no regular
// file (a folder, a FIFO, a device, a link to one) is refused before
// anything is written. Throws FileError naming the file and the system's
// reason. Every output file of the programs is written through it.
void WriteOutputFile(const QString& FileName, const QByteArray& Bytes);

// Writes Lines as plain 8-bit text (Latin-1; a character outside it becomes
// '?'), each line ended by CR LF. The file is replaced through a temporary file
// and a rename, so a failed or interrupted write leaves the earlier file whole
// and no temporary file. Throws HarnessError, naming the system's reason
// ("No space left on device", "File too large", ...), when the file cannot be
// written.
void SaveTextLines(const QString& FileName, const QStringList& Lines);

// Appends a result block to FileName: under a lock on "<FileName>.lock", so
// that another instance appending to the same file waits for its turn
// (Waiting, when given, is told so first: "Waiting for the lock on
// \"<FileName>.lock\", held by process 4711 (tessarine)..."), removes the
// temporary files that killed rewrites of it left behind, loads
// the file, keeps its bytes exactly as they are, adds the block in the
// system's encoding (UTF-8) with CR LF line ends, and replaces the file as
// SaveTextLines does. ResultHistory gets the earlier lines (read as
// LoadTextLines reads them) and the block. Throws HarnessError as
// LoadTextLines and SaveTextLines do; the earlier file then stays whole.
void AppendResultBlock(const QString& FileName, const QStringList& Block, QStringList& ResultHistory,
                       const std::function<void(const QString& Message)>& Waiting = {});

// Deletes a file if it exists. Throws HarnessError, naming the system's
// reason, when an existing file cannot be deleted.
void DeleteFileIfExists(const QString& FileName);
