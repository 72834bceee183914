// SPDX-License-Identifier: MIT
// Reading benchmark result files for the chart: a table of file snippets,
// then the details of what a good block gives.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <vector>

#include "BenchmarkLine.h"
#include "BenchmarkRun.h"
#include "ChartFixtures.h"
#include "QStringPrinting.h"

namespace {

struct ReadCase {
  const char* What;
  // Written to the file unchanged, so each row decides its own line ends and 8-bit bytes.
  QByteArray Bytes;
  // Counted from the end of the file: 1 is the newest block, the one appended last.
  int BlockNumber;
  const char* Error;               // a part of the error message; none when the file reads
  // Rows with Error hold 0 here and in Failed; the test skips both counts for them.
  int Results;                     // results kept
  int Failed;                      // of which failure lines
  std::vector<const char*> Notes;  // a part of each note, in order
};

const QByteArray Good1 = Line("CompareMem_TRV_SSE2_1_a", '0', 80, 40, 10);
const QByteArray Good2 = Line("CompareMem_TRV_SSE2_1_b", '4', 82, 40, 10);

std::vector<ReadCase> ReadCases() {
  return {
      {"a good block, CR LF", SmallRun(), 1, nullptr, 11, 1, {}},
      {"a good block, LF",
       Block({Good1, Good2, FailureLine("CompareMemRTL", '0')}, "\n"),
       1,
       nullptr,
       3,
       1,
       {}},
      {"a good block, CR", Block({Good1, Good2}, "\r"), 1, nullptr, 2, 0, {}},
      {"the newest of several blocks", SmallRun("1.1.26 10:00:00") + Block({Good1}), 1, nullptr, 1, 0, {}},
      {"an older block by number", SmallRun("1.1.26 10:00:00") + Block({Good1}), 2, nullptr, 11, 1, {}},
      {"a block number beyond the file",
       SmallRun() + SmallRun(),
       3,
       "f.txt: --block 3 asks for the 3rd newest block, the file has 2 benchmark blocks",
       0,
       0,
       {}},
      {"malformed lines are skipped with their line numbers",
       Block({Good1, "CompareMem_X_1_a\t0\t1\t2", "CompareMem_X_1_b\tg\t1\t1\t1\t3",
              "CompareMem_X_1_c\t0\tabc\t1\t1\t3", "CompareMem_X_1_d\t0\t1\t1\t1\t4",
              "CompareMem_Y_1_a\t0\tPassed", "CompareMem_Y_1_b\t0\tFailed\t9999\t0\t9999", "\t0\t1\t1\t1\t3",
              "CompareMem_Y_1_c\t0\t-1\t1\t1\t1", "CompareMem_Y_1_d\t0\t 1\t1\t1\t3", Good2}),
       1,
       nullptr,
       2,
       0,
       {"f.txt:4: skipped: 4 tab-separated fields, a benchmark line has 6",
        "f.txt:5: skipped: alignment digit \"g\" is not one hexadecimal digit",
        "f.txt:6: skipped: small score \"abc\" is not a whole number",
        "f.txt:7: skipped: total 4 is not the sum of the three scores (3)",
        "f.txt:8: skipped: a validation line, not a benchmark line",
        "f.txt:9: skipped: a failure line ends in 9999, 9999, 9999, not \"0\"",
        "f.txt:10: skipped: the name is empty", "f.txt:11: skipped: small score \"-1\" is not a whole number",
        "f.txt:12: skipped: small score \" 1\" is not a whole number"}},
      {"a repeated result: the faster one is drawn",
       Block({Line("CompareMem_TRV_SSE2_1_a", '0', 90, 40, 10), Good2, Good1,
              FailureLine("CompareMem_TRV_SSE2_1_b", '4')}),
       1,
       nullptr,
       2,
       0,
       {"f.txt:5: CompareMem_TRV_SSE2_1_a again (also at line 3); the faster result is drawn",
        "f.txt:6: CompareMem_TRV_SSE2_1_b again (also at line 4)"}},
      {"a block without its system header",
       RunHeader() + "\r\n" + Good1 + "\r\n\r\n",
       1,
       nullptr,
       1,
       0,
       {"f.txt:2: no system header line after the run header; the processor is unknown"}},
      {"lines outside any block and a validation block",
       SmallRun() + "stray line\r\n" + RunHeader("validation") + "\r\n" + SystemHeader() +
           "\r\nx\t0\tPassed\r\n\r\n" + Block({Good1}),
       1,
       nullptr,
       1,
       0,
       {"f.txt:16: skipped: a validation block in a benchmark file",
        "f.txt:15: skipped: a line outside any block"}},
      {"an 8-bit byte in a malformed line",
       Block({Good1, "CompareMem_\xff_1_a\t0\tx"}),
       1,
       nullptr,
       1,
       0,
       {"f.txt:4: skipped: 3 tab-separated fields"}},
      {"an empty file", "", 1, "f.txt: empty file, no benchmark block to draw", 0, 0, {}},
      {"a file of empty lines", "\r\n\r\n", 1, "f.txt: empty file, no benchmark block to draw", 0, 0, {}},
      {"a file that is no result file",
       "Dear diary,\r\ntoday I benchmarked.\r\n",
       1,
       "f.txt:1: not a benchmark result file: it does not start with a line \"[date time] Running",
       0,
       0,
       {}},
      {"a report saved by hand",
       Good1 + "\r\n" + Good2 + "\r\n",
       1,
       "f.txt:1: not a benchmark result file",
       0,
       0,
       {}},
      {"a validation file given by mistake",
       RunHeader("validation") + "\r\n" + SystemHeader() + "\r\nCompareMemRTL\t0\tPassed\r\n\r\n",
       1,
       "f.txt:1: a validation result file, not a benchmark result file",
       0,
       0,
       {}},
      {"a block of nothing but malformed lines",
       SmallRun() + Block({"CompareMem_X_1_a\t0\t1"}),
       1,
       "f.txt:15: the block has no benchmark line that can be drawn",
       0,
       0,
       {}},
      {"an older block that is fine while the newest is not",
       SmallRun() + Block({"CompareMem_X_1_a\t0\t1"}),
       2,
       nullptr,
       11,
       1,
       {}},
  };
}

TEST(BenchmarkReading, TableOfResultFiles) {
  QTemporaryDir folder;
  // The reader gets the bare name f.txt, which therefore has to resolve in this folder; the
  // expected messages start with that same short name.
  ASSERT_TRUE(QDir::setCurrent(folder.path()));
  const QString name = QStringLiteral("f.txt");
  for (const ReadCase& c : ReadCases()) {
    SCOPED_TRACE(c.What);
    WriteFile(name, c.Bytes);
    // A new list for each row, so the count and positions checked below belong to one file only.
    QStringList notes;
    if (c.Error) {
      try {
        ReadBenchmarkRun(name, c.BlockNumber, notes);
        // Reached only when nothing was thrown. It records the failure and lets the remaining rows
        // run.
        ADD_FAILURE() << "no error";
      } catch (const ChartInputError& error) {
        // A substring is enough, so a row may give just the start of a long message; the full text
        // is printed when it does not match.
        EXPECT_NE(std::string(error.what()).find(c.Error), std::string::npos) << error.what();
      }
      continue;
    }
    const BenchmarkRun run = ReadBenchmarkRun(name, c.BlockNumber, notes);
    EXPECT_EQ(run.Results.size(), size_t(c.Results));
    EXPECT_EQ(std::count_if(run.Results.begin(), run.Results.end(),
                            [](const BenchmarkResult& r) { return r.Failed; }),
              c.Failed);
    // The loop below indexes notes by the positions in c.Notes, so the sizes must agree first. A
    // mismatch ends the whole test, not just this row.
    ASSERT_EQ(notes.size(), qsizetype(c.Notes.size())) << notes.join(u'\n').toStdString();
    for (size_t n = 0; n < c.Notes.size(); ++n)
      EXPECT_TRUE(notes[n].contains(QString::fromLatin1(c.Notes[n]))) << notes[n].toStdString();
  }
}

TEST(BenchmarkReading, AGoodBlockGivesScoresHeadersAndBlockPosition) {
  QTemporaryDir folder;
  const QString name = folder.filePath(QStringLiteral("results.txt"));
  // The second block is the newest. The bytes \xe9 and \xae are followed by characters that are no
  // hexadecimal digits; a digit there would become part of the escape.
  WriteFile(name, SmallRun("1.1.26 10:00:00") + Block({Good1, FailureLine("CompareMemRTL", 'A')}, "\r\n",
                                                      "2.1.26 11:00:00", "Proc\xe9ssor\xae, 3 GHz"));
  QStringList notes;
  const BenchmarkRun newest = ReadBenchmarkRun(name, 1, notes);
  EXPECT_EQ(newest.BlockNumber, 1);
  EXPECT_EQ(newest.BlockCount, 2);
  EXPECT_EQ(newest.Run.DateTime, QStringLiteral("2.1.26 11:00:00"));
  // System is empty when a block has no system header, so it is checked before it is dereferenced.
  ASSERT_TRUE(newest.System);
  EXPECT_EQ(newest.System->CPUDescription, QStringLiteral("Proc\u00e9ssor\u00ae, 3 GHz"))
      << "8-bit bytes as Latin-1";
  ASSERT_EQ(newest.Results.size(), 2u);
  const BenchmarkResult& first = newest.Results[0];
  EXPECT_EQ(first.Name, QStringLiteral("CompareMem_TRV_SSE2_1_a"));
  EXPECT_EQ(first.Digit, u'0');
  EXPECT_FALSE(first.Failed);
  EXPECT_EQ(first.Small, 80);
  EXPECT_EQ(first.Medium, 40);
  EXPECT_EQ(first.Large, 10);
  // 80 + 40 + 10.
  EXPECT_EQ(first.Total, 130);
  EXPECT_TRUE(newest.Results[1].Failed);
  EXPECT_EQ(newest.Results[1].Digit, u'A');

  // Block 2 is the run at the top of the file, with the 11 results of SmallRun.
  const BenchmarkRun older = ReadBenchmarkRun(name, 2, notes);
  EXPECT_EQ(older.Run.DateTime, QStringLiteral("1.1.26 10:00:00"));
  EXPECT_EQ(older.Results.size(), 11u);
  // Both reads were given this list, and neither block holds anything to skip.
  EXPECT_TRUE(notes.isEmpty());
}

TEST(BenchmarkReading, MissingFilesAndFoldersAreNamed) {
  QTemporaryDir folder;
  QStringList notes;
  const QString missing = folder.filePath(QStringLiteral("missing.txt"));
  // The inner handler checks the message and EXPECT_THROW the type, so the error has to pass
  // through both.
  EXPECT_THROW(
      {
        try {
          ReadBenchmarkRun(missing, 1, notes);
        } catch (const ChartInputError& error) {
          EXPECT_EQ(QString::fromLocal8Bit(error.what()), missing + QStringLiteral(": no such file"));
          // Without rethrowing, EXPECT_THROW would see a statement that threw nothing and fail.
          throw;
        }
      },
      ChartInputError);
  // A folder exists but is no file to read; only the type of the error is checked here, not its
  // words.
  EXPECT_THROW(ReadBenchmarkRun(folder.path(), 1, notes), ChartInputError);
}

}  // namespace
