// SPDX-License-Identifier: MIT
// What a rewrite of a result file keeps and cleans up besides the bytes:
// owner, group and mode, the temporary files of killed rewrites, a lock file
// another user left; and how the lines of old and new blocks read back.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "FileBytes.h"
#include "ResultFiles.h"

namespace {

QStringList EntriesIn(const QString& Folder) {
  return QDir(Folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

struct stat StatusOf(const QString& Name) {
  struct stat status = {};
  EXPECT_EQ(stat(QFile::encodeName(Name).constData(), &status), 0);
  return status;
}

TEST(ResultLineText, UTF8WhereTheLineIsValidUTF8AndEightBitTextOtherwise) {
  struct Case {
    QByteArray Bytes;
    QString Text;
  };
  const Case cases[] = {
      {"plain ASCII", QStringLiteral("plain ASCII")},
      {"[2026/12/24 \xe5\x8d\x88\xe5\xbe\x8c 10:00:00]", QStringLiteral("[2026/12/24 \u5348\u5f8c 10:00:00]")},
      {"caf\xe9 in Latin-1", QStringLiteral("caf\u00e9 in Latin-1")},
      {"\xc3", QStringLiteral("\u00c3")},  // a sequence cut short is no UTF-8
      {"\xef\xbb\xbfmark", QStringLiteral("mark")},  // a byte-order mark says UTF-8 and is no text
  };
  for (const Case& c : cases) EXPECT_EQ(ResultLineText(c.Bytes), c.Text) << c.Bytes.toStdString();

  // One file, one rule per line: a new UTF-8 block after an 8-bit history.
  QTemporaryDir folder;
  const QString name = folder.filePath(QStringLiteral("history.txt"));
  WriteBytes(name, "old caf\xe9\r\nnew \xe5\x8d\x88\xe5\xbe\x8c\r\n");
  EXPECT_EQ(LoadTextLines(name), (QStringList{QStringLiteral("old caf\u00e9"), QStringLiteral("new \u5348\u5f8c")}));
}

TEST(ResultFileRewrite, ASaveRemovesTheTemporaryFilesOfKilledRewritesAndNothingElse) {
  QTemporaryDir folder;
  const QString name = folder.filePath(QStringLiteral("history.txt"));
  WriteBytes(name, "earlier\r\n");
  for (const char* other : {"history.txt.partial-a1B2c3", "history.txt.partial-zzzzzz", "history.txt.backup",
                            "history.txt.partial-short", "other.txt.partial-a1B2c3"})
    WriteBytes(folder.filePath(QLatin1String(other)), "kept?");
  ASSERT_TRUE(QDir().mkdir(folder.filePath(QStringLiteral("history.txt.partial-folder"))));
  QStringList history;
  AppendResultBlock(name, {QStringLiteral("block"), QString()}, history);
  EXPECT_EQ(EntriesIn(folder.path()), (QStringList{"history.txt", "history.txt.backup", "history.txt.partial-folder",
                                                   "history.txt.partial-short", "other.txt.partial-a1B2c3"}));
}

TEST(ResultFileRewrite, KeepsOwnerGroupAndModeWherePermitted) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may give a file to another owner";
  QTemporaryDir folder;
  const QString name = folder.filePath(QStringLiteral("history.txt"));
  WriteBytes(name, "earlier\r\n");
  const QByteArray native = QFile::encodeName(name);
  ASSERT_EQ(chown(native.constData(), 4321, 8765), 0);
  ASSERT_EQ(chmod(native.constData(), 0640), 0);
  QStringList history;
  AppendResultBlock(name, {QStringLiteral("block"), QString()}, history);
  const struct stat status = StatusOf(name);
  EXPECT_EQ(status.st_uid, 4321u);
  EXPECT_EQ(status.st_gid, 8765u);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  EXPECT_EQ(ReadBytes(name), QByteArray("earlier\r\nblock\r\n\r\n"));
}

// A lock file that root left behind, readable by all: another user still
// saves, since the lock needs read access only.
TEST(ResultFileRewrite, ALockFileOfAnotherUserDoesNotStandInTheWay) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  QTemporaryDir folder;
  ASSERT_TRUE(QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                       QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                       QFileDevice::WriteOther | QFileDevice::ExeOther));
  const QString name = folder.filePath(QStringLiteral("history.txt"));
  const QString lock = name + QStringLiteral(".lock");
  WriteBytes(lock, "");
  ASSERT_EQ(chmod(QFile::encodeName(lock).constData(), 0644), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
    QStringList history;
    try {
      AppendResultBlock(name, {QStringLiteral("block"), QString()}, history);
    } catch (...) {
      _exit(1);
    }
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "3: could not become another user, 1: the save failed";
  EXPECT_EQ(ReadBytes(name), QByteArray("block\r\n\r\n"));
}

}  // namespace
