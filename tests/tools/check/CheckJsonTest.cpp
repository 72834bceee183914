// SPDX-License-Identifier: MIT
// The JSON result of failed checks: each check's verdict, what failed, and
// why a later check did not run.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include "CheckProgram.h"

namespace {

// Runs the checker with --json added and compares chosen fields of the object it prints with what
// a failing routine must give. Both tests go through JsonResult, which checks the exit and the
// status and parses standard output before a field is read. Its checks are EXPECTs, since ASSERT
// cannot be used in a function that returns a value. A failed parse is therefore recorded and the
// caller goes on with an empty object.
QJsonObject JsonResult(const QStringList& Arguments, int Status) {
  const ProgramRun run = RunCheckProgram(Arguments + QStringList{"--json"});
  EXPECT_TRUE(run.Exited);
  EXPECT_EQ(run.Status, Status) << run.Err.toStdString();
  QJsonParseError error{};
  const QJsonObject result = QJsonDocument::fromJson(run.Out.toUtf8(), &error).object();
  EXPECT_EQ(error.error, QJsonParseError::NoError) << run.Out.toStdString();
  return result;
}

TEST(CheckJson, BrokenConventionAndTheChecksItStopped) {
  const QJsonObject result = JsonResult({FIXTURE_ClobbersRbx, "ClobbersRbx"}, 1);
  EXPECT_EQ(result["verdict"].toString(), QStringLiteral("Failed"));
  const QJsonObject abi = result["abiCheck"].toObject();
  EXPECT_EQ(abi["verdict"].toString(), QStringLiteral("Failed"));
  EXPECT_EQ(abi["problem"].toString(),
            QStringLiteral("rbx clobbered, with Length -10, P1 offset 0, P2 offset 0, equal blocks"));
  // A missing key would read as an empty object and then as an empty string, so the comparisons
  // also prove that both entries are there.
  for (const char* check : {"validation", "benchmark"}) {
    const QJsonObject object = result[check].toObject();
    EXPECT_EQ(object["verdict"].toString(), QStringLiteral("Not run")) << check;
    EXPECT_EQ(object["reason"].toString(), QStringLiteral("the ABI check failed")) << check;
  }
}

TEST(CheckJson, FailedValidationNamesTestAndLengthAndOnlyWhatWasAsked) {
  const QJsonObject result = JsonResult({FIXTURE_MemcmpStyle, "MemcmpStyle", "--validate-only"}, 1);
  EXPECT_EQ(result["verdict"].toString(), QStringLiteral("Failed"));
  EXPECT_EQ(result["abiCheck"].toObject()["verdict"].toString(), QStringLiteral("Passed"));
  const QJsonObject validation = result["validation"].toObject();
  EXPECT_EQ(validation["verdict"].toString(), QStringLiteral("Failed"));
  // toInt gives 0 for a missing or non-numeric value, so neither of these two numbers can match by
  // default.
  EXPECT_EQ(validation["test"].toInt(), 1);
  EXPECT_EQ(validation["length"].toInt(), 2);
  EXPECT_FALSE(validation.contains("fault"));
  // The benchmark was not asked for, so its key is absent; it is not listed as "Not run".
  EXPECT_FALSE(result.contains("benchmark"));
  EXPECT_FALSE(result["memcmpStyle"].toBool());
}

}  // namespace
