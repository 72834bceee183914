// SPDX-License-Identifier: MIT
// What a routine's library does to the process it is loaded into never
// reaches the checker: the ends of a library's initialisation are named on
// standard error with status 1, and what a routine prints stays out of the
// report.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include "CheckProgram.h"

namespace {

TEST(CheckIsolation, ALibraryWhoseInitialisationEndsTheProcessFailsTheCheck) {
  struct Case {
    const char* Library;
    const char* Message;
  };
  const Case cases[] = {
      {FIXTURE_ExitsInConstructor, "the library's initialisation ended the process with exit status 0"},
      {FIXTURE_CrashesInConstructor, "the library's initialisation crashed: Segmentation fault"},
  };
  for (const Case& c : cases) {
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
  ASSERT_EQ(error.error, QJsonParseError::NoError) << run.Out.toStdString();
  EXPECT_EQ(json.object().value(QStringLiteral("verdict")).toString(), QStringLiteral("Passed"));
  EXPECT_TRUE(run.Err.contains(QStringLiteral("{ not JSON: printed by the routine\n"))) << run.Err.toStdString();
}

TEST(CheckIsolation, AFailedWriteToStandardOutputIsReportedWithStatusOne) {
  QProcess process;
  process.setStandardOutputFile(QStringLiteral("/dev/full"));
  process.start(QStringLiteral(CHECK_EXECUTABLE), {FIXTURE_CorrectCompare, "CorrectCompare", "--validate-only"});
  ASSERT_TRUE(process.waitForFinished(10 * 60 * 1000));
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(process.exitCode(), 1);
  EXPECT_TRUE(process.readAllStandardError().contains(
      "tessarine-check: cannot write to standard output: No space left on device\n"));
}

}  // namespace
