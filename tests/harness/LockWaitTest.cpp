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

// Starts the batch save driver on File and reads its standard error until
// the run says it waits (a whole line), or a minute has gone.
QString StartAndReadUntilWaiting(QProcess& Driver, const QString& File) {
  Driver.setReadChannel(QProcess::StandardError);
  Driver.start(QStringLiteral(BATCH_SAVE_DRIVER), {File});
  EXPECT_TRUE(Driver.waitForStarted());
  QString errors;
  while (!(errors.contains(QStringLiteral("Waiting")) && errors.endsWith(u'\n')) && Driver.waitForReadyRead(60000))
    errors += QString::fromLocal8Bit(Driver.readAllStandardError());
  return errors;
}

TEST(LockWait, NamesTheHolderAndTheRunSavesWhenTheLockIsFree) {
  QTemporaryDir folder;
  const QString file = folder.filePath(QStringLiteral("results.txt"));
  HeldLock lock(file + QStringLiteral(".lock"));
  QProcess driver;
  const QString errors = StartAndReadUntilWaiting(driver, file);
  const QString waiting = QStringLiteral("Waiting for the lock on \"%1.lock\", held by process %2 (%3)...\n")
                              .arg(file)
                              .arg(getpid())
                              .arg(QString::fromStdString(OwnProgramName()));
  EXPECT_TRUE(errors.endsWith(waiting)) << errors.toStdString();
  EXPECT_FALSE(QFile::exists(file)) << "nothing written while the other holds the lock";

  lock.Release();
  ASSERT_TRUE(driver.waitForFinished(60000));
  EXPECT_EQ(driver.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(driver.exitCode(), 0) << driver.readAllStandardError().toStdString();
  const QList<QByteArray> lines = ReadBytes(file).split('\n');
  EXPECT_EQ(lines.size(), CandidateTable().size() + 4) << "two headers, the lines, the empty line";
}

TEST(LockWait, AnInterruptWhileWaitingShowsTheBlockBeforeTheRunEnds) {
  QTemporaryDir folder;
  const QString file = folder.filePath(QStringLiteral("results.txt"));
  HeldLock lock(file + QStringLiteral(".lock"));
  QProcess driver;
  const QString errors = StartAndReadUntilWaiting(driver, file);
  ASSERT_TRUE(errors.contains(QStringLiteral("Waiting for the lock on"))) << errors.toStdString();

  kill(static_cast<pid_t>(driver.processId()), SIGINT);  // Ctrl-C
  ASSERT_TRUE(driver.waitForFinished(60000));
  EXPECT_EQ(driver.exitStatus(), QProcess::CrashExit) << "the interrupt ends the run, after the block";
  const QByteArray block = driver.readAllStandardOutput();
  const QList<QByteArray> lines = block.split('\n');
  ASSERT_EQ(lines.size(), CandidateTable().size() + 4) << block.toStdString();
  EXPECT_TRUE(lines[0].contains("Running ")) << lines[0].toStdString();
  EXPECT_TRUE(lines[0].endsWith("\r"));
  EXPECT_EQ(lines[2], (CandidateTable().back().DisplayName + QStringLiteral("\t0\tPassed\r")).toUtf8());
  EXPECT_FALSE(QFile::exists(file));
}

}  // namespace
