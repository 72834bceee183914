// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>

#include "CandidateRegistry.h"
#include "FakeWindow.h"
#include "HarnessError.h"
#include "RunAllCommands.h"

namespace {

// Checks what RunAll does to the window, the result file and the history when it runs a command
// over the whole candidate list. The command here does no real work: it notes the selected index,
// adds a line to the FakeWindow and returns that line. The tests then compare the file with the
// window's Report, byte by byte or split into lines. Window and history belong to the fixture, so
// a second Run in the same test starts from what the first one left.
QByteArray ReadBytes(const QString& FileName) {
  QFile file(FileName);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// RunAll with a stand-in command that appends "name<TAB>digit<TAB>ran" for
// the selected candidate and records the index it ran for.
class RunAllTest : public ::testing::Test {
 protected:
  void Run(RunKind Kind, const QString& FileName) {
    RunAll(window_, Kind, [this] {
      ran_.push_back(window_.SelectedCandidateIndex());
      const QString line = window_.SelectedCandidateCaption() + u'\t' + AlignmentDigit() + QStringLiteral("\tran");
      // The line goes to the window as well as back to RunAll, since the tests compare the block
      // in the file with window_.Report.
      window_.AppendReportLine(line);
      return line;
    }, FileName, history_);
  }
  QString File(const char* Name) const { return folder_.filePath(QLatin1String(Name)); }

  QTemporaryDir folder_;
  FakeWindow window_;
  QStringList history_;
  std::vector<int> ran_;
};

// Date and time depend on the system locale, so only their place is checked. The .+ lets the time
// contain spaces, as in 7:05:03 AM.
const QRegularExpression ValidationHeader(
    QStringLiteral(R"(^\[\S+ .+\] Running "[^"]+" validation version \d+\.\d+\.\d+ with compiler settings: ".*"\.$)"));
const QRegularExpression BenchmarkHeader(
    QStringLiteral(R"(^\[\S+ .+\] Running "[^"]+" benchmark version \d+\.\d+\.\d+ with compiler settings: ".*"\.$)"));
const QRegularExpression SystemHeader(QStringLiteral(R"(^OS: ".*"\. CPU :".* / .*"\.$)"));

TEST_F(RunAllTest, RunsEveryCandidateFromTheLastToTheFirstAndWritesOneBlock) {
  const int count = static_cast<int>(CandidateTable().size());
  window_.Selected = 0;
  Run(RunKind::Validation, File("validation.txt"));

  std::vector<int> expected;
  for (int index = count - 1; index >= 0; --index) expected.push_back(index);
  EXPECT_EQ(ran_, expected);
  EXPECT_EQ(window_.Selected, 0);
  EXPECT_EQ(window_.CaptionHistory[CommandButton::ValidateAllButton],
            (std::vector<QString>{"Running", "Validate All"}));
  EXPECT_EQ(window_.Repaints, count + 1) << "once with the caption, once after each candidate";

  const QByteArray bytes = ReadBytes(File("validation.txt"));
  ASSERT_TRUE(bytes.endsWith("\r\n\r\n"));
  EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n")) << "every line ends with CR LF";
  const QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
  // Splitting after the final CR LF gives one more, empty, piece. With 3 candidates there are 7:
  // headers at 0 and 1, results at 2 to 4, the empty line at 5 and the rest at 6. An ASSERT,
  // because the indices below rely on it.
  ASSERT_EQ(lines.size(), count + 4) << "two headers, the lines, an empty line, and after it nothing";
  EXPECT_TRUE(ValidationHeader.match(lines[0]).hasMatch()) << lines[0].toStdString();
  EXPECT_TRUE(SystemHeader.match(lines[1]).hasMatch()) << lines[1].toStdString();
  EXPECT_EQ(lines.mid(2, count), window_.Report);
  // The run goes backwards, so the first result line belongs to the last table entry and line
  // count + 1 to the first entry, CompareMemRTL.
  EXPECT_TRUE(lines[2].startsWith(CandidateTable().back().DisplayName + u'\t'));
  EXPECT_TRUE(lines[count + 1].startsWith(QStringLiteral("CompareMemRTL\t")));
  EXPECT_EQ(lines[count + 2], QString());
  // The history holds the block's count + 3 lines, without the extra piece that the split adds.
  EXPECT_EQ(history_, lines.mid(0, count + 3));
}

TEST_F(RunAllTest, ASecondRunAppendsABlockAndLeavesTheFirstAsItWas) {
  const QString name = File("validation.txt");
  Run(RunKind::Validation, name);
  const QByteArray first = ReadBytes(name);
  // With 3 candidates the Report grows to 3 + 1 + 3 = 7 lines, this one included, and the second
  // block splits into 11 pieces.
  window_.Report.append(QStringLiteral("a line from before the run"));
  Run(RunKind::Validation, name);

  const QByteArray both = ReadBytes(name);
  ASSERT_TRUE(both.startsWith(first));
  const QStringList second = QString::fromLatin1(both.mid(first.size())).split(QStringLiteral("\r\n"));
  EXPECT_TRUE(ValidationHeader.match(second[0]).hasMatch());
  EXPECT_EQ(second.mid(2, window_.Report.size()), window_.Report)
      << "the pane is not emptied: the second block repeats the first run's lines";
  EXPECT_EQ(second.size(), window_.Report.size() + 4);
}

TEST_F(RunAllTest, ABenchmarkFileStartsWithItsOwnBlockAfterAValidationRun) {
  Run(RunKind::Validation, File("validation.txt"));
  Run(RunKind::Benchmark, File("benchmark.txt"));
  const QStringList lines = QString::fromLatin1(ReadBytes(File("benchmark.txt"))).split(QStringLiteral("\r\n"));
  EXPECT_TRUE(BenchmarkHeader.match(lines[0]).hasMatch()) << lines[0].toStdString();
  // The pane still holds the validation lines, so they do appear in this block: with 3 candidates
  // 6 lines and 10 pieces. What must not appear is the earlier block with its headers, though
  // history_ still carries it into this run.
  EXPECT_EQ(lines.size(), window_.Report.size() + 4) << "nothing of the validation file is carried over";
  EXPECT_EQ(window_.CaptionHistory[CommandButton::BenchmarkAllButton],
            (std::vector<QString>{"Running", "Benchmark All"}));
}

TEST_F(RunAllTest, AFileThatCannotBeWrittenIsAnErrorAndLeavesTheOldFileWhole) {
  const QString name = File("validation.txt");
  Run(RunKind::Validation, name);
  const QByteArray earlier = ReadBytes(name);

  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  auto* previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit full = saved;
  // The old content just fits, and a single byte more does not.
  full.rlim_cur = static_cast<rlim_t>(earlier.size());  // a disk with no room for more
  setrlimit(RLIMIT_FSIZE, &full);
  EXPECT_THROW(Run(RunKind::Validation, name), HarnessError);
  // EXPECT_THROW goes on even if the exception is missing, so the limit is always lifted here. An
  // ASSERT_THROW could return early and leave all later tests under it.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);

  EXPECT_EQ(ReadBytes(name), earlier);
  // The candidates ran before the write failed, so the lines of both runs are in the pane.
  EXPECT_EQ(window_.Report.size(), 2 * static_cast<int>(CandidateTable().size())) << "the run's lines stay";
  EXPECT_EQ(window_.Captions[CommandButton::ValidateAllButton], "Validate All");
}

}  // namespace
