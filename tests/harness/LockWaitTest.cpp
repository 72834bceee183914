// SPDX-License-Identifier: MIT
// A batch run whose result file another process is saving: it says on
// standard error that it waits and who holds the lock, saves once the lock
// is free, and an interrupt while it waits still shows the run's block.
// Real processes: this test holds the lock, the batch save driver waits.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <fstream>

#include "CandidateRegistry.h"
#include "FileBytes.h"

namespace {

// An exclusive flock on a lock file, as another instance saving holds it;
// close-on-exec, or the driver would inherit the lock it waits for.
class HeldLock {
 public:
  explicit HeldLock(const QString& Path) : descriptor_(open(QFile::encodeName(Path).constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644)) {
    EXPECT_EQ(flock(descriptor_, LOCK_EX), 0);
  }
  ~HeldLock() { Release(); }
  void Release() {
    if (descriptor_ >= 0) close(descriptor_);
    descriptor_ = -1;
  }

 private:
  int descriptor_;
};

std::string OwnProgramName() {
  std::ifstream comm("/proc/self/comm");
  std::string name;
  std::getline(comm, name);
  return name;
}

// This test holds the lock on a result file; the batch save driver, started
// on it, has said it waits (ErrorsUntilWaiting: standard error up to that
// whole line, or what came within a minute).
class LockWait : public ::testing::Test {
 protected:
  void SetUp() override {
    driver_.setReadChannel(QProcess::StandardError);
    driver_.start(QStringLiteral(BATCH_SAVE_DRIVER), {file_});
    ASSERT_TRUE(driver_.waitForStarted());
    while (!(errorsUntilWaiting_.contains(QStringLiteral("Waiting")) && errorsUntilWaiting_.endsWith(u'\n')) &&
           driver_.waitForReadyRead(60000))
      errorsUntilWaiting_ += QString::fromLocal8Bit(driver_.readAllStandardError());
  }

  QTemporaryDir folder_;
  const QString file_ = folder_.filePath(QStringLiteral("results.txt"));
  HeldLock lock_{file_ + QStringLiteral(".lock")};
  QProcess driver_;
  QString errorsUntilWaiting_;
};

TEST_F(LockWait, NamesTheHolderAndTheRunSavesWhenTheLockIsFree) {
  const QString waiting = QStringLiteral("Waiting for the lock on \"%1.lock\", held by process %2 (%3)...\n")
                              .arg(file_)
                              .arg(getpid())
                              .arg(QString::fromStdString(OwnProgramName()));
  EXPECT_TRUE(errorsUntilWaiting_.endsWith(waiting)) << errorsUntilWaiting_.toStdString();
  EXPECT_FALSE(QFile::exists(file_)) << "nothing written while the other holds the lock";

  lock_.Release();
  ASSERT_TRUE(driver_.waitForFinished(60000));
  EXPECT_EQ(driver_.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(driver_.exitCode(), 0) << driver_.readAllStandardError().toStdString();
  const QList<QByteArray> lines = ReadBytes(file_).split('\n');
  EXPECT_EQ(lines.size(), CandidateTable().size() + 4) << "two headers, the lines, the empty line";
}

TEST_F(LockWait, AnInterruptWhileWaitingShowsTheBlockBeforeTheRunEnds) {
  ASSERT_TRUE(errorsUntilWaiting_.contains(QStringLiteral("Waiting for the lock on")))
      << errorsUntilWaiting_.toStdString();
  kill(static_cast<pid_t>(driver_.processId()), SIGINT);  // Ctrl-C
  ASSERT_TRUE(driver_.waitForFinished(60000));
  EXPECT_EQ(driver_.exitStatus(), QProcess::CrashExit) << "the interrupt ends the run, after the block";
  const QByteArray block = driver_.readAllStandardOutput();
  const QList<QByteArray> lines = block.split('\n');
  ASSERT_EQ(lines.size(), CandidateTable().size() + 4) << block.toStdString();
  EXPECT_TRUE(lines[0].contains("Running ")) << lines[0].toStdString();
  EXPECT_TRUE(lines[0].endsWith("\r"));
  EXPECT_EQ(lines[2], (CandidateTable().back().DisplayName + QStringLiteral("\t0\tPassed\r")).toUtf8());
  EXPECT_FALSE(QFile::exists(file_));
  // Standard error says what happened to the file and where the block went.
  const QString errors = QString::fromLocal8Bit(driver_.readAllStandardError());
  EXPECT_TRUE(errors.endsWith(QStringLiteral("Interrupted while waiting for the lock. \"%1\" was not updated: the "
                                             "block it would have received follows on standard output.\n")
                                  .arg(file_)))
      << errors.toStdString();
}

}  // namespace
