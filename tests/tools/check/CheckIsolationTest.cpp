// SPDX-License-Identifier: MIT
// What a routine's library does to the process it is loaded into never
// reaches the checker: the ends of a library's initialisation are named on
// standard error with status 1, and what a routine prints stays out of the
// report.
#include <gtest/gtest.h>

#include <signal.h>

#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QThread>

#include "CheckProgram.h"

namespace {

TEST(CheckIsolation, ALibraryWhoseInitialisationEndsTheProcessFailsTheCheck) {
  struct Case {
    const char* Library;
    const char* Message;
  };
  // The first case is the treacherous one: a process that ends with status 0 looks like success,
  // yet the check never took place and must fail.
  const Case cases[] = {
      {FIXTURE_ExitsInConstructor, "the library's initialisation ended the process with exit status 0"},
      {FIXTURE_CrashesInConstructor, "the library's initialisation crashed: Segmentation fault"},
  };
  for (const Case& c : cases) {
    // The loader runs a library's constructors before dlopen returns, so the process ends before
    // the symbol is looked up, and its name does not matter.
    const ProgramRun run = RunCheckProgram({c.Library, "NeverCalled", "--validate-only"});
    ASSERT_TRUE(run.Exited) << c.Library;
    EXPECT_EQ(run.Status, 1) << c.Library;
    EXPECT_EQ(run.Out, QString()) << c.Library;
    EXPECT_EQ(run.Err, QStringLiteral("tessarine-check: %1\n").arg(QLatin1String(c.Message))) << c.Library;
  }
}

TEST(CheckIsolation, WhatTheRoutinePrintsGoesToStandardErrorAndTheJsonStaysWhole) {
  const ProgramRun run = RunCheckProgram({FIXTURE_Prints, "Prints", "--json", "--validate-only"});
  ASSERT_TRUE(run.Exited);
  EXPECT_EQ(run.Status, 0) << run.Err.toStdString();
  QJsonParseError error{};
  const QJsonDocument json = QJsonDocument::fromJson(run.Out.toUtf8(), &error);
  // The routine prints an opening brace and more. Were that to reach standard output, the document
  // would no longer parse.
  ASSERT_EQ(error.error, QJsonParseError::NoError) << run.Out.toStdString();
  EXPECT_EQ(json.object().value(QStringLiteral("verdict")).toString(), QStringLiteral("Passed"));
  EXPECT_TRUE(run.Err.contains(QStringLiteral("{ not JSON: printed by the routine\n"))) << run.Err.toStdString();
}

TEST(CheckIsolation, AFailedWriteToStandardOutputIsReportedWithStatusOne) {
  QProcess process;
  // On Linux every write to /dev/full fails with "No space left on device", which stands in for a
  // full disk.
  process.setStandardOutputFile(QStringLiteral("/dev/full"));
  process.start(QStringLiteral(CHECK_EXECUTABLE), {FIXTURE_CorrectCompare, "CorrectCompare", "--validate-only"});
  ASSERT_TRUE(process.waitForFinished(10 * 60 * 1000));
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  // The check of this routine itself has nothing to report, so status 1 comes from the lost output
  // alone.
  EXPECT_EQ(process.exitCode(), 1);
  EXPECT_TRUE(process.readAllStandardError().contains(
      "tessarine-check: cannot write to standard output: No space left on device\n"));
}

// A process the routine starts belongs to the check's child: it ends with
// it instead of spinning on after the checker is gone.
TEST(CheckIsolation, WhatTheRoutineStartsEndsWithTheCheck) {
  QTemporaryDir folder;
  const QString pidFile = folder.filePath(QStringLiteral("spinner.pid"));
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("SPINNER_PID_FILE"), pidFile);
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(CHECK_EXECUTABLE), {FIXTURE_Lingers, "ForksASpinner", "--validate-only"});
  ASSERT_TRUE(process.waitForFinished(10 * 60 * 1000));
  EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  QFile file(pidFile);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the routine forked no spinner";
  const pid_t spinner = file.readAll().trimmed().toInt();
  ASSERT_GT(spinner, 0);
  // Killed before the check ended; init reaps it a moment later.
  QElapsedTimer waited;
  waited.start();
  while (kill(spinner, 0) == 0 && waited.elapsed() < 5000) QThread::msleep(20);
  EXPECT_NE(kill(spinner, 0), 0) << "process " << spinner << " still runs";
  if (kill(spinner, 0) == 0) kill(spinner, SIGKILL);
}

// With --json the output is one JSON object also when there is no report:
// the library could not be loaded, or its initialisation ended the process.
TEST(CheckIsolation, WithJsonAFailureIsAJsonObjectToo) {
  const struct {
    QStringList Arguments;
    int Status;
    const char* Verdict;
    const char* Error;
  } cases[] = {
      {{"./no-such-library.so", "f", "--json"}, 2, "Error", "no-such-library.so"},
      {{FIXTURE_ExitsInConstructor, "NeverCalled", "--json"}, 1, "Failed",
       "the library's initialisation ended the process with exit status 0"},
  };
  for (const auto& item : cases) {
    const ProgramRun run = RunCheckProgram(item.Arguments);
    ASSERT_TRUE(run.Exited);
    EXPECT_EQ(run.Status, item.Status) << run.Err.toStdString();
    QJsonParseError error{};
    const QJsonObject json = QJsonDocument::fromJson(run.Out.toUtf8(), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << run.Out.toStdString();
    EXPECT_EQ(json.value(QStringLiteral("verdict")).toString(), QLatin1String(item.Verdict));
    EXPECT_TRUE(json.value(QStringLiteral("error")).toString().contains(QLatin1String(item.Error)))
        << run.Out.toStdString();
    EXPECT_EQ(json.value(QStringLiteral("symbol")).toString(), item.Arguments[1]);
    EXPECT_TRUE(run.Err.contains(QLatin1String(item.Error))) << "and the message on standard error";
  }
}

// Ctrl-C reaches only the checker (the routine's process has a group of its
// own): it ends the routine's process, says so, and ends by the signal.
TEST(CheckIsolation, AnInterruptEndsTheRoutinesProcessToo) {
  QProcess process;
  process.start(QStringLiteral(CHECK_EXECUTABLE), {FIXTURE_LoopsForever, "LoopsAtEleven", "--validate-only"});
  ASSERT_TRUE(process.waitForStarted());
  QByteArray errors;
  QElapsedTimer waited;
  waited.start();
  while (!errors.contains("Checking the calling convention...") && waited.elapsed() < 60000) {
    process.waitForReadyRead(100);
    errors += process.readAllStandardError();
  }
  QThread::msleep(300);
  kill(static_cast<pid_t>(process.processId()), SIGINT);
  ASSERT_TRUE(process.waitForFinished(10000)) << "the checker waited on";
  errors += process.readAllStandardError();
  EXPECT_EQ(process.exitStatus(), QProcess::CrashExit);
  EXPECT_TRUE(errors.contains("tessarine-check: interrupted; the routine's process and what it started were ended\n"))
      << errors.toStdString();
}

}  // namespace
