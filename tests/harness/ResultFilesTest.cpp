// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <csignal>

#include "HarnessError.h"
#include "ResultFiles.h"

namespace {

// Checks how result files are named, headed, saved, loaded, extended and deleted, mostly by
// comparing exact bytes or exact error messages. Tests that write files do so in a QTemporaryDir
// of their own, which goes away with the test, so none sees what another left. ReadBytes and
// WriteBytes use QFile directly, so that an error in SaveTextLines cannot be hidden by a matching
// one in LoadTextLines. ReadBytes gives empty bytes for a file it cannot open, so a missing file
// and an empty one look the same to it.
QByteArray ReadBytes(const QString& FileName) {
  QFile file(FileName);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// The ASSERT macros need a function that returns void, and on failure they leave only this helper:
// the test is marked failed but runs on. WriteOnly empties a file that is already there.
void WriteBytes(const QString& FileName, const QByteArray& Bytes) {
  QFile file(FileName);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(Bytes), Bytes.size());
}

// Files written while it lives may grow to Limit bytes, no further: a full
// disk that even root cannot write past.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t Limit) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);  // EFBIG instead of a signal
    rlimit limit = saved_;
    // Only the soft limit goes down. The hard limit stays, so the destructor can raise the soft
    // one again without special rights. The limit holds for the whole process, so an object of
    // this class should live only around the write under test.
    limit.rlim_cur = Limit;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    // The limit goes first and the handler second, so no write can meet the limit while SIGXFSZ
    // has its default action, which ends the process.
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit saved_{};
  void (*previousHandler_)(int) = nullptr;
};

// The message of the error that saving Lines to FileName raises.
QString SaveError(const QString& FileName, const QStringList& Lines) {
  try {
    SaveTextLines(FileName, Lines);
  } catch (const HarnessError& error) {
    return QString::fromUtf8(error.what());
  }
  // A save that succeeds gives this text, which matches none of the expected messages, so the
  // comparison fails and shows why.
  return QStringLiteral("no error");
}

TEST(ResultFileNames, CarryVersionKindAndCPUTag) {
  struct Case {
    const char* Tag;
    const char* Validation;
    const char* Benchmark;
    const char* Report;
  };
  const Case cases[] = {
      {"Core_i7", "CompareMem_2.0.1_Validation_Core_i7.txt", "CompareMem_2.0.1_Benchmark_Core_i7.txt",
       "CompareMem_2.0.1_Results_Core_i7.txt"},
      {"Blended_AMD_F23_M49", "CompareMem_2.0.1_Validation_Blended_AMD_F23_M49.txt",
       "CompareMem_2.0.1_Benchmark_Blended_AMD_F23_M49.txt", "CompareMem_2.0.1_Results_Blended_AMD_F23_M49.txt"},
  };
  for (const Case& c : cases) {
    const ResultFileNames names = MakeResultFileNames(QStringLiteral("2.0.1"), QLatin1String(c.Tag));
    EXPECT_EQ(names.Validation, QLatin1String(c.Validation));
    EXPECT_EQ(names.Benchmark, QLatin1String(c.Benchmark));
    EXPECT_EQ(names.Report, QLatin1String(c.Report));
  }
}

TEST(ResultHeaderLines, FollowTheBlockFormat) {
  const QDateTime now(QDate(2024, 3, 9), QTime(7, 5, 3));
  const QLocale locale = QLocale::system();
  // The stamp is built with the system locale instead of being spelled out, so the test holds on
  // machines with other date formats. The date is in the short format and the time in the long
  // one.
  const QString stamp = QStringLiteral("[%1 %2]").arg(locale.toString(now.date(), QLocale::ShortFormat),
                                                     locale.toString(now.time(), QLocale::LongFormat));
  EXPECT_EQ(RunHeaderLine(RunKind::Validation, now, QStringLiteral("tessarine"), QStringLiteral("2.0.1"),
                          QStringLiteral("-O2 -march=x86-64")),
            stamp + QStringLiteral(" Running \"tessarine\" validation version 2.0.1 with compiler settings: "
                                   "\"-O2 -march=x86-64\"."));
  EXPECT_EQ(RunHeaderLine(RunKind::Benchmark, now, QStringLiteral("tessarine"), QStringLiteral("2.0.1"),
                          QStringLiteral("-O2")),
            stamp + QStringLiteral(" Running \"tessarine\" benchmark version 2.0.1 with compiler settings: \"-O2\"."));
  EXPECT_EQ(SystemHeaderLine(QStringLiteral("Debian GNU/Linux 12"), QStringLiteral("Some CPU @ 3000 MHz"),
                             QStringLiteral("MMX SSE SSE2")),
            QStringLiteral("OS: \"Debian GNU/Linux 12\". CPU :\"Some CPU @ 3000 MHz / MMX SSE SSE2\"."));
}

TEST(TextLines, SaveWritesEightBitTextWithCRLFAndLoadReadsItBack) {
  QTemporaryDir folder;
  const QString name = folder.filePath(QStringLiteral("lines.txt"));
  const QStringList lines = {QStringLiteral("first\tline"), QString(), QStringLiteral("caf\u00e9 \u00ff"),
                             QString()};
  SaveTextLines(name, lines);
  // Every line gets its own CR LF, the last one too: four lines, four line breaks, and the empty
  // string at the end is what makes the file end in a blank line. The accented letters take one
  // byte each.
  EXPECT_EQ(ReadBytes(name), QByteArray("first\tline\r\n\r\ncaf\xe9 \xff\r\n\r\n"));
  EXPECT_EQ(LoadTextLines(name), lines);

  // Outside 8 bits there is no byte to write.
  SaveTextLines(name, {QStringLiteral("\u20ac")});
  // The four lines saved before are gone: a save replaces the content and does not append.
  EXPECT_EQ(ReadBytes(name), QByteArray("?\r\n"));
}

TEST(TextLines, LoadSplitsAtEveryLineBreakAndKeepsEveryByte) {
  QTemporaryDir folder;
  const QString name = folder.filePath(QStringLiteral("mixed.txt"));
  // CR LF counts as one break, and a lone LF or CR as one each: a, b, c, d, then an empty line.
  // The 128 high bytes after them have no break and form the sixth line. 0x85, a line break
  // control in Latin-1, is among them and must not split it.
  QByteArray bytes("a\r\nb\nc\rd\r\n\r\n");
  for (int byte = 0x80; byte <= 0xFF; ++byte) bytes += static_cast<char>(byte);
  WriteBytes(name, bytes);
  const QStringList lines = LoadTextLines(name);
  // An ASSERT, because lines[5] below must exist.
  ASSERT_EQ(lines.size(), 6);
  EXPECT_EQ(lines.mid(0, 5), (QStringList{"a", "b", "c", "d", ""}));
  // The text before the high bytes is plain ASCII, so the first 0x80, at offset 12, is where the
  // sixth line starts.
  EXPECT_EQ(lines[5].toLatin1(), bytes.mid(bytes.indexOf('\x80')));

  // A missing file is no error but an empty list, unlike the folder in the next test.
  EXPECT_TRUE(LoadTextLines(folder.filePath(QStringLiteral("missing.txt"))).isEmpty());
  WriteBytes(name, "no line break at the end");
  EXPECT_EQ(LoadTextLines(name), QStringList{"no line break at the end"});
}

TEST(TextLines, LoadOfAnUnreadableFileIsAnError) {
  QTemporaryDir folder;
  const QString name = folder.filePath(QStringLiteral("a folder.txt"));
  // A folder cannot be read as a file by any user, while a file without read permission would
  // still open for root.
  ASSERT_TRUE(QDir().mkdir(name));
  EXPECT_THROW(LoadTextLines(name), HarnessError);
}

TEST(TextLines, AFailedWriteLeavesTheEarlierFileWhole) {
  QTemporaryDir folder;
  const QString name = folder.filePath(QStringLiteral("history.txt"));
  const QByteArray earlier("[1.1.2024 10:00:00] earlier block\r\nline\r\n\r\n");
  WriteBytes(name, earlier);
  QStringList grown = LoadTextLines(name);
  // Each added line takes 38 bytes with its CR LF, so the whole text needs 38043 bytes where the
  // limit below allows 143.
  for (int n = 0; n < 1000; ++n) grown.append(QStringLiteral("a line that does not fit on the disk"));

  {
    // The limit lies 100 bytes above the earlier size, so that writing can begin and then fail
    // part of the way. Written straight into the old file, that would destroy the earlier block.
    // The limit ends with this scope, before the file is checked.
    FileSizeLimit disk(static_cast<rlim_t>(earlier.size() + 100));
    EXPECT_EQ(SaveError(name, grown), QStringLiteral("Cannot write file \"%1\": File too large").arg(name));
  }
  EXPECT_EQ(ReadBytes(name), earlier);
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"history.txt"}) << "no temporary file left";

  // A file in a folder that does not exist cannot be written either.
  const QString lost = folder.filePath(QStringLiteral("no/such/folder.txt"));
  EXPECT_EQ(SaveError(lost, grown), QStringLiteral("Cannot write file \"%1\": No such file or directory").arg(lost));
}

TEST(TextLines, AWriteProtectedFileStaysAsItIs) {
  QTemporaryDir folder;
  const QString name = folder.filePath(QStringLiteral("protected.txt"));
  WriteBytes(name, "kept\r\n");
  ASSERT_TRUE(QFile::setPermissions(name, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
  // Root may write despite the permissions, so for such a user there would be nothing to test.
  if (QFileInfo(name).isWritable()) GTEST_SKIP() << "this user may write any file";
  // Replacing a file by a rename needs write access to its folder only, so the protection of the
  // file itself has to be respected separately.
  EXPECT_THROW(SaveTextLines(name, {QStringLiteral("replaced")}), HarnessError);
  EXPECT_EQ(ReadBytes(name), QByteArray("kept\r\n"));
}

TEST(DeleteFileIfExists, DeletesAFileIgnoresAMissingOneAndSaysWhyOneStays) {
  QTemporaryDir folder;
  const QString name = folder.filePath(QStringLiteral("old.txt"));
  WriteBytes(name, "x");
  DeleteFileIfExists(name);
  EXPECT_FALSE(QFile::exists(name));
  EXPECT_NO_THROW(DeleteFileIfExists(name));

  // The folder takes the name the file had, so mkdir also fails if the file is still there.
  ASSERT_TRUE(QDir().mkdir(name));
  try {
    DeleteFileIfExists(name);
    ADD_FAILURE() << "a folder is no file to delete";
  } catch (const HarnessError& error) {
    EXPECT_EQ(QString::fromUtf8(error.what()), QStringLiteral("Cannot delete file \"%1\": Is a directory").arg(name));
  }
  EXPECT_TRUE(QFileInfo(name).isDir());
}

TEST(TextLines, ANameThatIsNoRegularFileIsRefusedBeforeAnythingIsRead) {
  QTemporaryDir folder;
  const QString directory = folder.filePath(QStringLiteral("folder.txt"));
  ASSERT_TRUE(QDir().mkdir(directory));
  const QString fifo = folder.filePath(QStringLiteral("fifo.txt"));
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  struct Case {
    QString Name;
    const char* Reason;
  };
  // Opening the FIFO would wait for a writer for ever.
  const Case cases[] = {{directory, "Is a directory"},
                        {fifo, "Is a FIFO, not a regular file"},
                        {QStringLiteral("/dev/null"), "Is a device, not a regular file"}};
  // /dev/null would read as an empty file and swallow any write without an error, so success alone
  // proves nothing. Reading and writing have to give the same reason.
  for (const Case& c : cases) {
    try {
      LoadTextLines(c.Name);
      ADD_FAILURE() << c.Reason;
    } catch (const HarnessError& error) {
      EXPECT_EQ(QString::fromUtf8(error.what()), QStringLiteral("Cannot read file \"%1\": %2").arg(c.Name, c.Reason));
    }
    EXPECT_EQ(SaveError(c.Name, {QStringLiteral("line")}),
              QStringLiteral("Cannot write file \"%1\": %2").arg(c.Name, c.Reason));
  }
  EXPECT_TRUE(QFileInfo(directory).isDir());
  // QDir::System is needed for the FIFO to be listed at all. Both entries must still be there,
  // with nothing new beside them.
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
            (QStringList{"fifo.txt", "folder.txt"}));
}

TEST(ResultBlock, AppendKeepsTheEarlierBytesAsTheyAreAndWritesTheBlockInUTF8) {
  QTemporaryDir folder;
  const QString name = folder.filePath(QStringLiteral("history.txt"));
  struct Case {
    QByteArray Earlier;
    QByteArray Joint;  // what comes between the earlier bytes and the block
  };
  // Only the fourth case needs a joint: its last line has no break, so the block's header would
  // otherwise continue that line. The lone LF that ends the third case is enough. The Latin-1 byte
  // in the second must stay one byte, although the block after it is UTF-8.
  const Case cases[] = {
      {"", ""},
      {"[1.2.2023] Latin-1 caf\xe9\r\nline\r\n\r\n", ""},
      {"LF only\nand a lone CR\rend\n", ""},
      {"no line break at the end", "\r\n"},
      {"\xd8\xa7 UTF-8 already\r\n\r\n", ""},
  };
  // An Arabic date and a Thai word: nothing of it may become '?'.
  const QStringList block = {QStringLiteral("[\u0662\u0662/\u0661\u0662/\u0662\u0660\u0662\u0666 \u0669:\u0660\u0665] Running"),
                             QStringLiteral("\u0e44\u0e17\u0e22\t4\tPassed"), QString()};
  const QByteArray blockBytes = "[" "\xd9\xa2\xd9\xa2/\xd9\xa1\xd9\xa2/\xd9\xa2\xd9\xa0\xd9\xa2\xd9\xa6 \xd9\xa9:\xd9\xa0\xd9\xa5] Running\r\n"
                                "\xe0\xb9\x84\xe0\xb8\x97\xe0\xb8\xa2\t4\tPassed\r\n\r\n";
  for (const Case& c : cases) {
    QFile::remove(name);
    // An empty Earlier means no file at all, so the block has to start a new one.
    if (!c.Earlier.isEmpty()) WriteBytes(name, c.Earlier);
    QStringList history;
    AppendResultBlock(name, block, history);
    EXPECT_EQ(ReadBytes(name), c.Earlier + c.Joint + blockBytes) << c.Earlier.toStdString();
    // LoadTextLines reads each byte as one character, so the block's UTF-8 would not come back as
    // the original text. The last 3 lines, the size of the block, are therefore cut off and
    // compared with the block itself. In the second case history has 6 lines: 3 loaded ones and 3
    // of the block.
    EXPECT_EQ(history, LoadTextLines(name).mid(0, history.size() - 3) + block);
  }
  // QDir::Hidden makes files whose names start with a dot count too.
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{"history.txt"}) << "no temporary file, no lock file";
}

}  // namespace
