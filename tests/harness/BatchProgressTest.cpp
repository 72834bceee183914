// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdio>

#include "BatchProgress.h"
#include "BatchProgressText.h"
#include "CandidateRegistry.h"
#include "FakeWindow.h"
#include "HarnessError.h"
#include "QStringPrinting.h"
#include "RunAllCommands.h"

namespace {

using std::chrono::seconds;

// Hours appear only once they are reached: 750 s is 12 * 60 + 30, while 3723 s is 3600 + 2 * 60 +
// 3. Minutes are padded to two digits only behind hours, and a negative duration reads as zero.
TEST(BatchProgressText, DurationsReadAsMinutesAndSeconds) {
  EXPECT_EQ(DurationText(seconds(0)), QStringLiteral("0:00"));
  EXPECT_EQ(DurationText(seconds(7)), QStringLiteral("0:07"));
  EXPECT_EQ(DurationText(seconds(750)), QStringLiteral("12:30"));
  EXPECT_EQ(DurationText(seconds(3723)), QStringLiteral("1:02:03"));
  EXPECT_EQ(DurationText(seconds(-5)), QStringLiteral("0:00"));
}

// The input is a tab-separated report line whose first two fields are skipped. A verdict in the
// third field is the whole outcome, even with the 9999 fields behind it; four numbers become a sum
// with its total, and a line that ends after two fields gives an empty text.
TEST(BatchProgressText, TheOutcomeIsTheVerdictOrTheScoresAndTheTotal) {
  EXPECT_EQ(OutcomeText(QStringLiteral("CompareMemRTL\t4\tPassed")), QStringLiteral("Passed"));
  EXPECT_EQ(OutcomeText(QStringLiteral("CompareMem_TRV_SSE2_3_a\t0\tFailed")), QStringLiteral("Failed"));
  EXPECT_EQ(OutcomeText(QStringLiteral("CompareMemRTL\t4\t120\t340\t560\t1020")),
            QStringLiteral("120 + 340 + 560 = 1020"));
  EXPECT_EQ(OutcomeText(QStringLiteral("CompareMemRTL\t4\tFailed\t9999\t9999\t9999")), QStringLiteral("Failed"));
  EXPECT_EQ(OutcomeText(QStringLiteral("CompareMemRTL\t4")), QString());
}

TEST(BatchProgressText, ALineHasThePositionTheNameTheOutcomeAndTheTimes) {
  // The time left is the mean time per finished candidate times the number still to run: 4 s for 1
  // of 101 leaves 100 * 4 = 400 s, or 6:40. The position is padded to the width of the total, so
  // the lines align.
  EXPECT_EQ(ProgressText(1, 101, QStringLiteral("CompareMem_TRV_SSE2_12_d"), QStringLiteral("Passed"), seconds(4)),
            QStringLiteral("[  1/101] CompareMem_TRV_SSE2_12_d  Passed  0:04 so far, about 6:40 left"));
  EXPECT_EQ(ProgressText(50, 100, QStringLiteral("X"), QStringLiteral("Passed"), seconds(90)),
            QStringLiteral("[ 50/100] X  Passed  1:30 so far, about 1:30 left"));
  EXPECT_EQ(ProgressText(101, 101, QStringLiteral("CompareMemRTL"), QStringLiteral("Passed"), seconds(200)),
            QStringLiteral("[101/101] CompareMemRTL  Passed  3:20 so far"))
      << "nothing is left after the last";

  // The last two arguments are the bar's cells and the terminal's columns: 5 of 10 fills five of
  // ten cells, and 200 columns leave the text uncut.
  const QString bar = ProgressBarText(5, 10, QStringLiteral("X"), QStringLiteral("Passed"), seconds(10), 10, 200);
  EXPECT_EQ(bar, QStringLiteral("[#####.....] [ 5/10] X  Passed  0:10 so far, about 0:10 left"));
  EXPECT_EQ(ProgressBarText(10, 10, QStringLiteral("X"), QString(), seconds(1), 4, 200).left(6), QStringLiteral("[####]"));
  EXPECT_EQ(ProgressBarText(5, 10, QStringLiteral("X"), QStringLiteral("Passed"), seconds(10), 10, 20).size(), 20)
      << "cut to the terminal's width";
}

// The expected lines all describe 26 of 101 after 100 s: 20 * 26 / 101 gives five full cells, and
// 100 * 75 / 26 is about 288 s, or 4:48. At 80 columns the bar, position and times take 61,
// leaving 19: "Passed" with its spaces uses 8 and the name gets the rest, but the 26-character
// benchmark outcome does not fit at all. At 20 columns even the shortest form is cut.
TEST(BatchProgressText, OnANarrowTerminalTheNameGivesWayBeforeTheTimeLeft) {
  const QString name = QStringLiteral("CompareMem_TRV_SSE2_12_d");
  const QString benchmark = QStringLiteral("1234 + 5678 + 9012 = 15924");
  const struct {
    QString Outcome;
    int Columns;
    QString Expected;
  } cases[] = {
      // The outcome fits beside a shortened name.
      {QStringLiteral("Passed"), 80,
       QStringLiteral("[#####...............] [ 26/101] Compar...  Passed  1:40 so far, about 4:48 left")},
      // A benchmark's long outcome leaves too little of the name: it goes.
      {benchmark, 80, QStringLiteral("[#####...............] [ 26/101] CompareMem_TRV...  1:40 so far, about 4:48 left")},
      // Then the bar goes, then the time so far.
      {benchmark, 50, QStringLiteral("[ 26/101] 1:40 so far, about 4:48 left")},
      {benchmark, 30, QStringLiteral("[ 26/101] about 4:48 left")},
      {benchmark, 20, QStringLiteral("[ 26/101] about 4:48")},
  };
  for (const auto& item : cases) {
    const QString line = ProgressBarText(26, 101, name, item.Outcome, seconds(100), 20, item.Columns);
    EXPECT_EQ(line, item.Expected) << item.Columns;
    EXPECT_LE(line.size(), item.Columns);
  }
}

// What a stream received, read back after the run.
class CapturedStream {
 public:
  // The object owns the temporary file; closing it in the destructor also removes it.
  CapturedStream() : file_(std::tmpfile()) {}
  ~CapturedStream() { std::fclose(file_); }
  std::FILE* File() const { return file_; }
  QString Text() const {
    // Output still in the stream's buffer has to be flushed, and the position set back to the
    // start, before the same stream can be read. Each call therefore returns the whole text so
    // far.
    std::fflush(file_);
    std::rewind(file_);
    QByteArray bytes;
    char buffer[4096];
    for (size_t count; (count = std::fread(buffer, 1, sizeof buffer, file_)) > 0;) bytes.append(buffer, count);
    return QString::fromUtf8(bytes);
  }

 private:
  std::FILE* file_;
};

// RunAll over the whole list with a stand-in command whose outcome a test
// picks per candidate, on a clock that moves two seconds per candidate.
class BatchProgressRun : public ::testing::Test {
 protected:
  // Failing names must be in failing_ before this is called. The clock gives 0 s on its first read
  // and 2 s more on each later one, so the expected times hold only if progress reads it once at
  // the start and once per candidate; an extra read would shift every later time.
  void Run(bool Live, const QString& FileName) {
    BatchProgress progress(progress_.File(), Live, results_.File(), [this] {
      return std::chrono::steady_clock::time_point(seconds(2 * ticks_++));
    });
    RunAll(window_, RunKind::Validation, [this] {
      const QString name = window_.SelectedCandidateCaption();
      const QString line = name + QStringLiteral("\t0\t") + (failing_.contains(name) ? "Failed" : "Passed");
      window_.AppendReportLine(line);
      return line;
    }, FileName, history_, &progress);
  }

  QTemporaryDir folder_;
  FakeWindow window_;
  QStringList history_;
  QStringList failing_;
  CapturedStream progress_;
  CapturedStream results_;
  long ticks_ = 0;
};

TEST_F(BatchProgressRun, PlainLinesNameEveryCandidateAndTheSummaryNamesTheFile) {
  failing_ = {QStringLiteral("CompareMem_TRV_SSE2_3_b")};
  const QString file = folder_.filePath(QStringLiteral("validation.txt"));
  Run(false, file);

  // The newline after the last line makes split return one empty element more, hence count + 1.
  const QStringList lines = progress_.Text().split(u'\n');
  const int count = static_cast<int>(CandidateTable().size());
  ASSERT_EQ(lines.size(), count + 1) << "one line per candidate, each ended";
  for (int n = 0; n < count; ++n) {
    // The run goes through the table from its end to its start: the first line names the last
    // entry, and entry 0 comes last.
    const CandidateEntry& entry = CandidateTable()[static_cast<size_t>(count - 1 - n)];
    const QString expected = ProgressText(n + 1, count, entry.DisplayName,
                                          failing_.contains(entry.DisplayName) ? "Failed" : "Passed", seconds(2 * (n + 1)));
    EXPECT_EQ(lines[n], expected);
  }
  // The new block has count + 3 lines: two headers, one line per candidate and an empty line.
  EXPECT_EQ(results_.Text(), QStringLiteral("Validation: %1 Passed, 1 Failed: CompareMem_TRV_SSE2_3_b.\n"
                                            "Result file: %2 (%3 lines in the new block)\n")
                                 .arg(count - 1)
                                 .arg(file)
                                 .arg(count + 3));
  EXPECT_FALSE(window_.Report.join(u'\n').contains(QStringLiteral("so far"))) << "nothing of it in the report";
}

TEST_F(BatchProgressRun, OnATerminalOneLineIsRewrittenAndAFailureKeepsALine) {
  failing_ = {QStringLiteral("CompareMem_TRV_SSE2_3_b")};
  Run(true, folder_.filePath(QStringLiteral("validation.txt")));
  const QString text = progress_.Text();
  const QStringList kept = text.split(u'\n');
  ASSERT_EQ(kept.size(), 3) << "the failure's line, the live line ended before the summary, nothing after";
  // The earlier live lines share this element, since they end in no newline, so only its end is
  // checked. The carriage return goes back to the line's start, and the escape sequence erases
  // what a longer live line left behind.
  EXPECT_TRUE(kept[0].endsWith(QStringLiteral("\rCompareMem_TRV_SSE2_3_b Failed\x1b[K"))) << kept[0].right(80).toStdString();
  // One carriage return for each candidate's live line and one for the failure's own line.
  EXPECT_EQ(text.count(u'\r'), static_cast<int>(CandidateTable().size()) + 1);
  const int count = static_cast<int>(CandidateTable().size());
  EXPECT_TRUE(kept[1].contains(QStringLiteral("[####################] [%1/%1] CompareMemRTL  Passed").arg(count)));
  EXPECT_TRUE(kept[2].isEmpty());
}

TEST_F(BatchProgressRun, ABlockThatCannotBeSavedGoesToTheResultsStreamBeforeTheError) {
  // A directory under the result file's name makes opening it fail whatever the user's permissions
  // are.
  const QString folderAsFile = folder_.filePath(QStringLiteral("validation.txt"));
  ASSERT_TRUE(QDir().mkdir(folderAsFile));
  try {
    Run(false, folderAsFile);
    FAIL() << "the run ends with the file's error";
  } catch (const HarnessError& error) {
    EXPECT_STREQ(error.what(), QStringLiteral("Cannot read file \"%1\": Is a directory").arg(folderAsFile).toUtf8().constData());
  }
  // The block uses CRLF line ends. Its count + 3 lines split into count + 4 elements, the last
  // being the empty rest after the final line end.
  const QStringList block = results_.Text().split(QStringLiteral("\r\n"));
  const int count = static_cast<int>(CandidateTable().size());
  ASSERT_EQ(block.size(), count + 4) << "two headers, the lines, an empty line, and after it nothing";
  EXPECT_TRUE(block[0].contains(QStringLiteral(" validation version ")));
  EXPECT_TRUE(block[1].startsWith(QStringLiteral("OS: ")));
  // Behind the two headers the block repeats the report line for line, in the order of the run.
  EXPECT_EQ(block.mid(2, count), window_.Report);
  EXPECT_EQ(block[count + 2], QString());
}

}  // namespace
