// SPDX-License-Identifier: MIT
// The results as data: the rows read from result files, and their CSV and
// JSON forms.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "BenchmarkRun.h"
#include "ChartFilesTest.h"
#include "DataOutput.h"
#include "ResultRows.h"
// After the headers: its RunHeader() would hide the type of that name.
#include "ChartFixtures.h"
#include "QStringPrinting.h"

namespace {

// A validation block and then a benchmark block, as one file of a machine
// would never hold but a pane can: every kind of line once.
QByteArray History() {
  return RunHeader("validation", "24.12.26 22:10:01") + "\r\n" + SystemHeader("AMD EPYC, \"Zen\", 2450.0 MHz") +
         "\r\n" + "CompareMem_TRV_SSE2_1_a\t0\tPassed\r\n" + "CompareMem_TRV_SSE2_1_b\t4\tFailed\r\n" + "\r\n" +
         Block({Line("CompareMem_TRV_SSE2_1_a", '0', 80, 40, 10), FailureLine("CompareMem_TRV_SSE2_1_b", '4'),
                "CompareMem_TRV_SSE2_1_c\t8\tOffset 8 OK", "CompareMemRTL\t0\tPassed"},
               "\r\n", "25.12.26 07:00:00");
}

class ResultData : public ChartFilesTest {};

TEST_F(ResultData, OneRowPerResultLineWithItsBlocksHeaderTexts) {
  const QString file = Write("CompareMem_2.0.1_Benchmark_Blended_SSE2_AMD_F25_M1.txt", History());
  QStringList notes;
  const std::vector<ResultRow> rows = ReadResultRows(file, std::nullopt, notes);
  // Two validation rows and three benchmark rows. The "Offset 8 OK" line becomes a note instead of
  // a row, while the CompareMemRTL line, also of three fields, is kept because its last field is a
  // verdict.
  ASSERT_EQ(rows.size(), 5u);
  ASSERT_EQ(notes.size(), 1);
  EXPECT_TRUE(notes[0].endsWith(QStringLiteral(":10: skipped: 3 tab-separated fields, a benchmark line has 6 "
                                               "(name, digit, small, medium, large, total)")))
      << notes[0].toStdString();

  struct Expected {
    int Block;
    const char* Kind;
    const char* Name;
    char Digit;
    // The timed row's 130 is 80 + 40 + 10.
    qint64 Total;  // -1: no scores
    const char* Verdict;
  };
  const Expected expected[] = {{1, "validation", "CompareMem_TRV_SSE2_1_a", '0', -1, "Passed"},
                               {1, "validation", "CompareMem_TRV_SSE2_1_b", '4', -1, "Failed"},
                               {2, "benchmark", "CompareMem_TRV_SSE2_1_a", '0', 130, ""},
                               {2, "benchmark", "CompareMem_TRV_SSE2_1_b", '4', -1, "Failed"},
                               {2, "benchmark", "CompareMemRTL", '0', -1, "Passed"}};
  // The ASSERT on five rows above keeps expected[n] within its five entries.
  for (size_t n = 0; n < rows.size(); ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(rows[n].Block, expected[n].Block);
    EXPECT_EQ(rows[n].Kind, QLatin1String(expected[n].Kind));
    EXPECT_EQ(rows[n].Name, QLatin1String(expected[n].Name));
    EXPECT_EQ(rows[n].Digit, QChar(expected[n].Digit));
    EXPECT_EQ(rows[n].Scores ? rows[n].Scores->Total : -1, expected[n].Total);
    EXPECT_EQ(rows[n].Verdict, QLatin1String(expected[n].Verdict));
    // The tag comes from the file name, the part after "Benchmark_", so rows of both blocks carry
    // the same one.
    EXPECT_EQ(rows[n].CPUTag, QStringLiteral("Blended_SSE2_AMD_F25_M1"));
    EXPECT_EQ(rows[n].Run.ProgramVersion, QStringLiteral("2.0.1"));
  }
  // Date and system texts belong to the block: rows 0 and 2 come from different blocks and must
  // not share them.
  EXPECT_EQ(rows[0].Run.DateTime, QStringLiteral("24.12.26 22:10:01"));
  EXPECT_EQ(rows[2].Run.DateTime, QStringLiteral("25.12.26 07:00:00"));
  EXPECT_EQ(rows[0].System->CPUDescription, QStringLiteral("AMD EPYC, \"Zen\", 2450.0 MHz"));
  EXPECT_EQ(rows[2].System->InstructionSets, QStringLiteral("MMX SSE SSE2"));

  // --block 1 is the newest; the data count blocks from the oldest.
  notes.clear();
  const std::vector<ResultRow> newest = ReadResultRows(file, 1, notes);
  ASSERT_EQ(newest.size(), 3u);
  EXPECT_EQ(newest[0].Block, 2);
  // Counted from the newest, 2 is the validation block with its two rows. The file has two blocks,
  // so asking for a third throws instead of returning an empty list.
  EXPECT_EQ(ReadResultRows(file, 2, notes).size(), 2u);
  EXPECT_THROW(ReadResultRows(file, 3, notes), ChartInputError);
}

TEST_F(ResultData, TextsAreReadAsTheToolWroteThem) {
  // UTF-8 as the tool writes its blocks, and an older block in an 8-bit code
  // page, which is kept as it is.
  const QByteArray utf8 = Block({Line("CompareMem_TRV_SSE2_1_a", '0', 1, 2, 3)}, "\r\n", "2026/12/24 午後10:10:01");
  // The escape ends before the t, which is no hex digit, so the text holds the single byte E9.
  // That byte followed by a t is not valid UTF-8, which marks the text as 8-bit.
  const QByteArray latin1 = Block({Line("CompareMem_TRV_SSE2_1_a", '0', 1, 2, 3)}, "\r\n", "24.12.26 22:10:01",
                                  "Processeur \xe9tendu");
  QStringList notes;
  // Both encodings go into one file, so a single decoding chosen for the whole file would spoil
  // one of the two texts.
  const std::vector<ResultRow> rows = ReadResultRows(Write("renamed.txt", latin1 + utf8), std::nullopt, notes);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].System->CPUDescription, QStringLiteral("Processeur étendu"));
  EXPECT_EQ(rows[1].Run.DateTime, QStringLiteral("2026/12/24 午後10:10:01"));
  EXPECT_EQ(rows[0].CPUTag, QString()) << "a name the tool does not make has no tag";
}

TEST_F(ResultData, FilesThatAreNoResultFilesAreRefused) {
  QStringList notes;
  // An empty file, one of line ends alone, and a result line with no block header before it. All
  // three throw, so a caller never takes them for a file with zero rows.
  for (const QByteArray& bytes : {QByteArray(), QByteArray("\r\n\r\n"), QByteArray("name\t0\tPassed\r\n")})
    EXPECT_THROW(ReadResultRows(Write("bad.txt", bytes), std::nullopt, notes), ChartInputError);
  EXPECT_THROW(ReadResultRows(folder_.filePath("missing.txt"), std::nullopt, notes), ChartInputError);
  // A folder's path exists but cannot be read as a file; it is refused with the same exception as
  // a missing one.
  EXPECT_THROW(ReadResultRows(folder_.path(), std::nullopt, notes), ChartInputError);
}

TEST_F(ResultData, CsvQuotesWhatNeedsItAndLeavesEmptyWhatDoesNotApply) {
  QStringList notes;
  const std::vector<ResultRow> rows =
      ReadResultRows(Write("CompareMem_2.0.1_Benchmark_Dothan.txt", History()), std::nullopt, notes);
  // Splitting at the line ends gives one piece more than there are lines: the header, five rows
  // and an empty piece after the final line end.
  const QStringList lines = QString::fromUtf8(ResultRowsCsv(rows)).split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), 7) << "a header, five rows, nothing after the last line end";
  EXPECT_EQ(lines[0], QStringLiteral("file,block,tag,kind,date,program,version,compiler_settings,os,cpu,"
                                     "instruction_sets,name,digit,small,medium,large,total,verdict"));
  // Taken from the row, so the expected line does not depend on how FileName is formed from the
  // path.
  const QString file = rows[0].FileName;
  // The CPU text holds commas and quotes, so the field is quoted and its inner quotes are doubled;
  // the settings "R- Q- O+" need none. Between digit and verdict the four score fields stay empty,
  // so the columns keep their places.
  EXPECT_EQ(lines[1], file + QStringLiteral(",1,Dothan,validation,24.12.26 22:10:01,tessarine,2.0.1,R- Q- O+,"
                                            "Linux,\"AMD EPYC, \"\"Zen\"\", 2450.0 MHz\",MMX SSE SSE2,"
                                            "CompareMem_TRV_SSE2_1_a,0,,,,,Passed"));
  // The closing comma belongs to the empty verdict of a timed row.
  EXPECT_TRUE(lines[3].endsWith(QStringLiteral(",CompareMem_TRV_SSE2_1_a,0,80,40,10,130,"))) << lines[3].toStdString();
  // A failed benchmark line has a verdict and no scores, so it is laid out like a validation row.
  EXPECT_TRUE(lines[4].endsWith(QStringLiteral(",CompareMem_TRV_SSE2_1_b,4,,,,,Failed"))) << lines[4].toStdString();
  EXPECT_EQ(lines[6], QString());
}

TEST_F(ResultData, JsonHasOneObjectPerRowWithNumbersAndNulls) {
  QStringList notes;
  const std::vector<ResultRow> rows = ReadResultRows(Write("r.txt", History()), std::nullopt, notes);
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(ResultRowsJson(rows), &error);
  ASSERT_EQ(error.error, QJsonParseError::NoError);
  const QJsonArray array = document.array();
  ASSERT_EQ(array.size(), 5);
  // Row 2 is the first of the benchmark block, the one row with scores.
  const QJsonObject timed = array[2].toObject();
  // 18 is also the number of CSV columns: fields that do not apply are still present.
  EXPECT_EQ(timed.size(), 18);
  EXPECT_EQ(timed[QLatin1String("small")].toInt(), 80);
  EXPECT_EQ(timed[QLatin1String("total")].toInt(), 130);
  // A missing key would read as undefined, for which isNull() is false, so this asks for an
  // explicit null.
  EXPECT_TRUE(timed[QLatin1String("verdict")].isNull());
  EXPECT_TRUE(timed[QLatin1String("tag")].isNull()) << "r.txt carries no tag";
  EXPECT_EQ(timed[QLatin1String("cpu")].toString(), QStringLiteral("Test CPU, 2000.0 MHz"));
  EXPECT_EQ(timed[QLatin1String("block")].toInt(), 2);
  const QJsonObject validated = array[0].toObject();
  EXPECT_TRUE(validated[QLatin1String("total")].isNull());
  EXPECT_EQ(validated[QLatin1String("verdict")].toString(), QStringLiteral("Passed"));
}

}  // namespace
