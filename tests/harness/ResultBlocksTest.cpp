// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QDateTime>

#include "QStringPrinting.h"
#include "ResultBlocks.h"
#include "ResultFiles.h"

namespace {

// The reader is checked against the writer: what RunHeaderLine and SystemHeaderLine put together
// must come apart into the same values, so a change to one side needs the matching change to the
// other.
TEST(ResultHeaderReading, ReadsBackWhatTheRunAllWrites) {
  const QDateTime now(QDate(2024, 3, 9), QTime(7, 5, 3));
  for (RunKind kind : {RunKind::Validation, RunKind::Benchmark}) {
    const QString line = RunHeaderLine(kind, now, QStringLiteral("tessarine"), QStringLiteral("2.0.1"),
                                       QStringLiteral("R- Q- O+ \"quoted\""));
    const std::optional<RunHeader> header = ReadRunHeaderLine(line);
    ASSERT_TRUE(header) << line.toStdString();
    EXPECT_EQ(header->Kind, kind);
    // The date is compared with the start of the line itself, so the test fixes no particular way
    // of writing it.
    EXPECT_TRUE(line.startsWith(u'[' + header->DateTime + QStringLiteral("] ")));
    EXPECT_EQ(header->ProgramFileName, QStringLiteral("tessarine"));
    EXPECT_EQ(header->ProgramVersion, QStringLiteral("2.0.1"));
    // The settings hold quotation marks of their own, so the reader cannot stop at the first mark
    // inside them; only the closing mark with its full stop ends them.
    EXPECT_EQ(header->CompilerSettings, QStringLiteral("R- Q- O+ \"quoted\""));
  }

  // The processor text may hold " / " itself; the instruction sets never do.
  const std::optional<SystemHeader> system = ReadSystemHeaderLine(
      SystemHeaderLine(QStringLiteral("Linux (6.1) Debian"), QStringLiteral("Dual / Quad CPU, 2.4 GHz"),
                       QStringLiteral("MMX SSE SSE2")));
  ASSERT_TRUE(system);
  EXPECT_EQ(system->OSVersion, QStringLiteral("Linux (6.1) Debian"));
  // The split has to fall at the last " / ": the first one would leave "Dual" as the processor and
  // put the rest among the instruction sets.
  EXPECT_EQ(system->CPUDescription, QStringLiteral("Dual / Quad CPU, 2.4 GHz"));
  EXPECT_EQ(system->InstructionSets, QStringLiteral("MMX SSE SSE2"));
}

TEST(ResultHeaderReading, RefusesLinesThatAreNoHeaders) {
  // Three of the texts miss the format by one detail: "benchmarks" for "benchmark", no final full
  // stop, no opening bracket. The last one has the form of a system header, which must not pass
  // for a run header.
  const char* const notRunHeaders[] = {
      "",
      "CompareMem_TRV_SSE2_1_a\t0\t1\t2\t3\t6",
      "[1.1.24 10:00:00] Running \"tessarine\" benchmarks version 2.0.1 with compiler settings: \"\".",
      "[1.1.24 10:00:00] Running \"tessarine\" benchmark version 2.0.1 with compiler settings: \"\"",
      "1.1.24 10:00:00] Running \"tessarine\" benchmark version 2.0.1 with compiler settings: \"\".",
      "OS: \"Linux\". CPU :\"x / MMX\".",
  };
  for (const char* line : notRunHeaders) EXPECT_FALSE(ReadRunHeaderLine(QLatin1String(line))) << line;
  const char* const notSystemHeaders[] = {
      "OS: \"Linux\". CPU :\"no slash\".",
      "OS: \"Linux\". CPU: \"x / MMX\".",
      "OS: \"Linux\". CPU :\"x / MMX\"",
  };
  for (const char* line : notSystemHeaders) EXPECT_FALSE(ReadSystemHeaderLine(QLatin1String(line))) << line;
}

const QString RunLine = QStringLiteral(
    "[9.3.24 07:05:03] Running \"tessarine\" benchmark version 2.0.1 with compiler settings: \"O+\".");
const QString SystemLine = QStringLiteral("OS: \"Linux\". CPU :\"Some CPU / MMX\".");

TEST(SplitResultBlocks, CutsAFileIntoItsBlocksWithLineNumbers) {
  const QStringList lines = {RunLine, SystemLine, "first\t0\t1\t2\t3\t6",  "",
                             RunLine, SystemLine, "second\t4\t1\t1\t1\t3", ""};
  const ResultBlocks split = SplitResultBlocks(lines);
  ASSERT_EQ(split.Blocks.size(), 2);
  EXPECT_TRUE(split.StrayLines.isEmpty());
  EXPECT_EQ(split.Blocks[0].FirstLine, 1);
  EXPECT_EQ(split.Blocks[1].FirstLine, 5);
  ASSERT_TRUE(split.Blocks[1].System);
  EXPECT_EQ(split.Blocks[1].System->CPUDescription, QStringLiteral("Some CPU"));
  ASSERT_EQ(split.Blocks[1].ReportLines.size(), 1);
  EXPECT_EQ(split.Blocks[1].ReportLines[0].Number, 7);
  EXPECT_EQ(split.Blocks[1].ReportLines[0].Text, QStringLiteral("second\t4\t1\t1\t1\t3"));
}

TEST(SplitResultBlocks, KeepsBlocksCutShortAndSetsStrayLinesApart) {
  // No empty line before the second header, stray lines after the empty
  // line, a block without a system header, and a last block without its
  // empty line.
  const QStringList lines = {RunLine,
                             "no system header",
                             "a\t0\t1\t1\t1\t3",
                             RunLine,
                             SystemLine,
                             "b\t0\t1\t1\t1\t3",
                             "",
                             "stray",
                             "",
                             RunLine,
                             SystemLine,
                             "c\t0\t1\t1\t1\t3"};
  const ResultBlocks split = SplitResultBlocks(lines);
  ASSERT_EQ(split.Blocks.size(), 3);
  EXPECT_FALSE(split.Blocks[0].System);
  ASSERT_EQ(split.Blocks[0].ReportLines.size(), 2) << "the line that is no system header is a report line";
  EXPECT_EQ(split.Blocks[0].ReportLines[0].Number, 2);
  EXPECT_EQ(split.Blocks[1].ReportLines.size(), 1);
  EXPECT_EQ(split.Blocks[2].ReportLines.size(), 1);
  ASSERT_EQ(split.StrayLines.size(), 1);
  EXPECT_EQ(split.StrayLines[0].Number, 8);
  EXPECT_EQ(split.StrayLines[0].Text, QStringLiteral("stray"));

  EXPECT_TRUE(SplitResultBlocks({}).Blocks.isEmpty());
  // Without a header no block is opened; both texts are stray, while the empty line between them
  // is not counted.
  EXPECT_EQ(SplitResultBlocks({"text", "", "more"}).StrayLines.size(), 2);
}

}  // namespace
