// SPDX-License-Identifier: MIT
// The benchmark of tessarine-check on the C library's memcmp beside the
// reference: the table of the text output and the JSON result.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "CheckProgram.h"

namespace {

// Runs the real program on the C library's memcmp and checks its report as text and as JSON.
// Timings differ from run to run, so the tests compare the figures with each other: parts with
// totals, best and worst with the rounds, and the ratio with the totals. Both tests start from
// these arguments, and the JSON test adds two rounds and --json.
const QStringList Memcmp = {"libc.so.6", "memcmp", "--memcmp-style", "--benchmark-only"};

TEST(CheckBenchmark, TextTableAndRatioOfTheTotals) {
  const ProgramRun run = RunCheckProgram(Memcmp);
  ASSERT_TRUE(run.Exited);
  EXPECT_EQ(run.Status, 0) << run.Err.toStdString();
  const QStringList lines = run.Out.split(u'\n', Qt::SkipEmptyParts);
  // Blank lines are dropped first, so the indexes below count printed lines: 3 is the column
  // heading, 4 and 5 the two routines, 6 the ratio and 7 the result.
  ASSERT_EQ(lines.size(), 8) << run.Out.toStdString();
  EXPECT_EQ(lines[1], QStringLiteral("ABI check: Passed"));
  EXPECT_EQ(lines[2], QStringLiteral("Benchmark: scores as the tool's, smaller is faster"));
  EXPECT_EQ(lines[3].simplified(), QStringLiteral("routine small medium large total"));
  // Anchored at both ends, so a row must have its two-space indent, a name and exactly four whole
  // numbers.
  const QRegularExpression row(QStringLiteral("^  (\\w+) +(\\d+) +(\\d+) +(\\d+) +(\\d+)$"));
  int64_t totals[2] = {};
  for (int n = 0; n < 2; ++n) {
    const QRegularExpressionMatch match = row.match(lines[4 + n]);
    // Has to stop the test: without a match the captures are empty and would read as zeros.
    ASSERT_TRUE(match.hasMatch()) << lines[4 + n].toStdString();
    EXPECT_EQ(match.captured(1), n == 0 ? QStringLiteral("memcmp") : QStringLiteral("CompareMem"));
    EXPECT_EQ(match.captured(2).toLongLong() + match.captured(3).toLongLong() + match.captured(4).toLongLong(),
              match.captured(5).toLongLong());
    totals[n] = match.captured(5).toLongLong();
    // Also keeps the ratio below from dividing by zero.
    EXPECT_GT(totals[n], 0);
  }
  // Recomputed from the printed totals and compared as text, so the program must divide the same
  // whole numbers, routine by reference, and round to two decimals.
  EXPECT_EQ(lines[6], QStringLiteral("Ratio of the totals, memcmp / CompareMem: ") +
                          QString::number(double(totals[0]) / double(totals[1]), 'f', 2));
  EXPECT_EQ(lines.last(), QStringLiteral("Result: Passed"));
  // With a single round the progress lines carry no "round 1 of 1".
  EXPECT_TRUE(run.Err.contains(QStringLiteral("Benchmarking memcmp...\nBenchmarking CompareMem...\n")))
      << run.Err.toStdString();
}

TEST(CheckBenchmark, JsonRoundsBestSpreadRatioAndSystem) {
  const ProgramRun run = RunCheckProgram(Memcmp + QStringList{"--repeat", "2", "--json"});
  ASSERT_TRUE(run.Exited);
  EXPECT_EQ(run.Status, 0) << run.Err.toStdString();
  // Alternately: the routine, then the reference, in every round.
  EXPECT_TRUE(run.Err.contains(QStringLiteral(
      "Benchmarking memcmp, round 1 of 2...\nBenchmarking CompareMem, round 1 of 2...\n"
      "Benchmarking memcmp, round 2 of 2...\nBenchmarking CompareMem, round 2 of 2...\n")))
      << run.Err.toStdString();
  QJsonParseError error{};
  // A failed parse gives an empty object, so the error is checked before any value is read.
  const QJsonObject result = QJsonDocument::fromJson(run.Out.toUtf8(), &error).object();
  ASSERT_EQ(error.error, QJsonParseError::NoError) << run.Out.toStdString();
  EXPECT_EQ(result["symbol"].toString(), QStringLiteral("memcmp"));
  EXPECT_TRUE(result["memcmpStyle"].toBool());
  EXPECT_EQ(result["verdict"].toString(), QStringLiteral("Passed"));
  EXPECT_EQ(result["abiCheck"].toObject()["verdict"].toString(), QStringLiteral("Passed"));
  // With --benchmark-only the key is left out altogether, not written as null.
  EXPECT_FALSE(result.contains("validation"));

  const QJsonObject benchmark = result["benchmark"].toObject();
  EXPECT_EQ(benchmark["rounds"].toInt(), 2);
  // Index 0 is the routine and 1 the reference, in the order of the loop, for the ratio at the
  // end.
  double best[2] = {};
  int n = 0;
  for (const char* side : {"routine", "reference"}) {
    SCOPED_TRACE(side);
    const QJsonObject routine = benchmark[side].toObject();
    const QJsonArray rounds = routine["rounds"].toArray();
    ASSERT_EQ(rounds.size(), 2);
    const double first = rounds[0].toObject()["total"].toDouble();
    const double second = rounds[1].toObject()["total"].toDouble();
    best[n] = routine["best"].toObject()["total"].toDouble();
    // The totals are whole numbers that a double holds exactly, so plain equality is enough.
    EXPECT_EQ(best[n], std::min(first, second));
    EXPECT_EQ(routine["worstTotal"].toDouble(), std::max(first, second));
    // With two rounds, best and worst are the two rounds themselves. Totals of 100 and 110 would
    // give 100 * 10 / 105, about 9.5 percent.
    EXPECT_DOUBLE_EQ(routine["spreadPercent"].toDouble(), 100 * std::abs(first - second) / ((first + second) / 2));
    ++n;
  }
  EXPECT_EQ(benchmark["routine"].toObject()["name"].toString(), QStringLiteral("memcmp"));
  EXPECT_EQ(benchmark["reference"].toObject()["name"].toString(), QStringLiteral("CompareMem"));
  // Best total over best total, whichever rounds they came from. Smaller is faster, so a value
  // below 1 means memcmp won.
  EXPECT_DOUBLE_EQ(benchmark["ratio"].toDouble(), best[0] / best[1]);

  // The context of the figures: the system-description texts.
  const QJsonObject system = result["system"].toObject();
  for (const char* text : {"programVersion", "compiler", "compilerSettings", "os", "cpu", "instructionSets", "cpuTag"}) {
    EXPECT_FALSE(system[text].toString().isEmpty()) << text;
    // A text that starts with "error: " is not empty and would pass the check above, so it is
    // ruled out separately.
    EXPECT_FALSE(system[text].toString().startsWith(QStringLiteral("error: "))) << text;
  }
  EXPECT_EQ(system["programVersion"].toString(), QStringLiteral("2.0.1"));
  EXPECT_TRUE(system["cpu"].toString().contains(QStringLiteral(" MHz"))) << system["cpu"].toString().toStdString();
}

}  // namespace
