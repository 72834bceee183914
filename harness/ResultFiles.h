#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// The three bare file names of a run: the result files and the name that Save
// Report proposes. Bare names, so the files live in the current directory.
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
// opens no further line. A missing file gives no lines. Bytes are read as
// Latin-1, so every 8-bit byte comes back as it was written. Throws
// HarnessError, naming the system's reason, when an existing file cannot be
// read or is no regular file (a folder, a FIFO, a device).
QStringList LoadTextLines(const QString& FileName);

// Writes Lines as plain 8-bit text (Latin-1; a character outside it becomes
// '?'), each line ended by CR LF. The file is replaced through a temporary file
// and a rename, so a failed or interrupted write leaves the earlier file whole
// and no temporary file. Throws HarnessError, naming the system's reason
// ("No space left on device", "File too large", ...), when the file cannot be
// written.
void SaveTextLines(const QString& FileName, const QStringList& Lines);

// Appends a result block to FileName: under a lock on "<FileName>.lock", so
// that another instance appending to the same file waits for its turn, loads
// the file, keeps its bytes exactly as they are, adds the block in the
// system's encoding (UTF-8) with CR LF line ends, and replaces the file as
// SaveTextLines does. ResultHistory gets the earlier lines (read as
// LoadTextLines reads them) and the block. Throws HarnessError as
// LoadTextLines and SaveTextLines do; the earlier file then stays whole.
void AppendResultBlock(const QString& FileName, const QStringList& Block, QStringList& ResultHistory);

// Deletes a file if it exists. Throws HarnessError, naming the system's
// reason, when an existing file cannot be deleted.
void DeleteFileIfExists(const QString& FileName);
