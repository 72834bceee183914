// SPDX-License-Identifier: MIT
// Result files under several instances of the program at once, an interrupt
// and a file-size limit: real processes (the append driver) on real files.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <memory>
#include <vector>

#include "FileBytes.h"

namespace {

// The driver's block number N.
QByteArray Block(const QString& Tag, int N) {
  // This must match the driver's own format. Six digits give each block of a tag the same size,
  // and the size checks below count on that.
  const QString number = QStringLiteral("%1").arg(N, 6, 10, QLatin1Char('0'));
  // The two-argument arg fills both places of %1 at once. With the tag "run" a block has 35 bytes:
  // 21 for the header line, 12 for the number line and 2 for the empty one.
  return QStringLiteral("[%1 %2] header\r\n%1\t%2\r\n\r\n").arg(Tag, number).toUtf8();
}

// A driver that appends Count blocks tagged Tag to FileName once started.
std::unique_ptr<QProcess> StartDriver(const QString& FileName, const QString& Tag, int Count) {
  auto driver = std::make_unique<QProcess>();
  driver->start(QStringLiteral(APPEND_DRIVER), {FileName, Tag, QString::number(Count)});
  EXPECT_TRUE(driver->waitForStarted());
  return driver;
}

// A history long enough that every rewrite takes a while.
QByteArray LongHistory(int Lines) {
  QByteArray history;
  // One line is 63 bytes, so 20000 lines make about 1.26 MB.
  for (int n = 0; n < Lines; ++n) history += "CompareMem_TRV_SSE2_3_a\t0\t1234\t2345\t3456\t7035 an earlier line\r\n";
  return history;
}

QStringList EntriesIn(const QString& Folder) {
  // Hidden and system entries are listed too, so that a leftover temporary or lock file does not
  // escape the comparisons.
  return QDir(Folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

TEST(ResultFileInstances, TwoInstancesSavingAtOnceBothFindTheirBlocks) {
  QTemporaryDir folder;
  const QString name = folder.filePath(QStringLiteral("CompareMem_2.0.1_Validation_X.txt"));
  const QByteArray earlier = LongHistory(20000);
  WriteBytes(name, earlier);
  constexpr int Blocks = 30;
  std::vector<std::unique_ptr<QProcess>> drivers;
  for (const char* tag : {"first", "second"}) drivers.push_back(StartDriver(name, QLatin1String(tag), Blocks));
  // Written at once: QProcess writes only while it waits.
  for (auto& driver : drivers) {
    driver->write("go\n");
    ASSERT_TRUE(driver->waitForBytesWritten());
  }
  for (auto& driver : drivers) {
    ASSERT_TRUE(driver->waitForFinished(120000));
    EXPECT_EQ(driver->exitCode(), 0) << driver->readAllStandardError().toStdString();
  }

  const QByteArray bytes = ReadBytes(name);
  ASSERT_TRUE(bytes.startsWith(earlier));
  // The size and the counts below together rule out a lost or doubled block: the history plus 30
  // blocks of each tag, whose sizes differ because the tags do.
  EXPECT_EQ(bytes.size(), earlier.size() + Blocks * (Block(QStringLiteral("first"), 0).size() +
                                                      Block(QStringLiteral("second"), 0).size()));
  for (const char* tag : {"first", "second"})
    for (int n = 0; n < Blocks; ++n)
      EXPECT_EQ(bytes.count(Block(QLatin1String(tag), n)), 1) << tag << " block " << n;
  EXPECT_EQ(EntriesIn(folder.path()), QStringList{"CompareMem_2.0.1_Validation_X.txt"}) << "the lock file is gone";
}

TEST(ResultFileInstances, AnInterruptDuringTheRewriteLeavesTheFileWholeAndNoTemporaryFile) {
  QTemporaryDir folder;
  const QString name = folder.filePath(QStringLiteral("history.txt"));
  const QByteArray earlier = LongHistory(20000);
  // Interrupts at different moments of the rewrites.
  for (int delay : {30, 75, 140, 260}) {
    WriteBytes(name, earlier);
    // The count is large so that the driver is still at work when the signal arrives; numbers up
    // to 99999 still fit the six digits.
    auto driver = StartDriver(name, QStringLiteral("run"), 100000);
    driver->write("go\n");
    // The driver prints only after a finished append, so at least one block is in the file before
    // the signal, and the check for one block below relies on that.
    ASSERT_TRUE(driver->waitForReadyRead(30000)) << "the first block";
    QThread::msleep(static_cast<unsigned long>(delay));
    kill(static_cast<pid_t>(driver->processId()), SIGTERM);
    ASSERT_TRUE(driver->waitForFinished(30000));
    EXPECT_EQ(driver->exitStatus(), QProcess::CrashExit) << "ended by the interrupt itself";

    const QByteArray bytes = ReadBytes(name);
    ASSERT_TRUE(bytes.startsWith(earlier));
    const qsizetype blockSize = Block(QStringLiteral("run"), 0).size();
    ASSERT_EQ((bytes.size() - earlier.size()) % blockSize, 0) << "whole blocks only";
    const int blocks = static_cast<int>((bytes.size() - earlier.size()) / blockSize);
    EXPECT_GE(blocks, 1);
    for (int n = 0; n < blocks; ++n) EXPECT_EQ(bytes.count(Block(QStringLiteral("run"), n)), 1);
    EXPECT_EQ(EntriesIn(folder.path()), QStringList{"history.txt"}) << "after " << delay << " ms";
  }
}

TEST(ResultFileInstances, BeyondTheFileSizeLimitTheWriteFailsWithItsReason) {
  QTemporaryDir folder;
  const QString name = folder.filePath(QStringLiteral("history.txt"));
  const QByteArray earlier = LongHistory(100);
  WriteBytes(name, earlier);
  QProcess driver;
  // The limit of a full quota; SIGXFSZ keeps its default action, which ends
  // a process that writes past the limit.
  driver.setChildProcessModifier([size = earlier.size()] {
    // The limit is exactly the size of the present history, so the old bytes fit and the new block
    // goes beyond. It is set in the child before the driver program starts, so the test's own
    // writes are unaffected.
    rlimit limit{static_cast<rlim_t>(size), static_cast<rlim_t>(size)};
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, SIG_DFL);
  });
  driver.start(QStringLiteral(APPEND_DRIVER), {name, QStringLiteral("big"), QStringLiteral("1")});
  driver.write("go\n");
  ASSERT_TRUE(driver.waitForFinished(30000));
  // A normal exit with status 1 means that the driver caught the error and reported it; had
  // SIGXFSZ ended the process, the exit status would be CrashExit.
  EXPECT_EQ(driver.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(driver.exitCode(), 1);
  EXPECT_EQ(driver.readAllStandardError(), QStringLiteral("Cannot write file \"%1\": File too large\n").arg(name).toUtf8());
  EXPECT_EQ(ReadBytes(name), earlier);
  EXPECT_EQ(EntriesIn(folder.path()), QStringList{"history.txt"});
}

}  // namespace
