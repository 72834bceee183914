// SPDX-License-Identifier: MIT
// The real tessarine-chart program, without a display: what it writes, its
// messages and its exit status.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "ChartFixtures.h"
#include "ProfileFixtures.h"
#include "QStringPrinting.h"

namespace {

// Starts the built tessarine-chart program as a separate process and checks its exit status, its
// two output streams and the files it leaves. The fixture gives each test a fresh folder, which is
// also the program's working directory, so tests write their input with File and WriteFile, call
// Run and compare the Outcome. Across the tests status 0 means the output was written, even if
// lines were skipped, 2 that the arguments or the input were refused, and 1 that the output could
// not be written.
struct Outcome {
  int Status = -1;
  QString Output;
  QString Errors;
};

// GoogleTest makes a new object for each test, so both folders start empty and are removed with
// it; no test sees the files of another.
class ChartProgramTest : public ::testing::Test {
 protected:
  // Runs the program to its end and collects both streams. Relative names in Arguments are
  // resolved in folder_, which keeps the names in the expected messages short.
  Outcome Run(const QStringList& Arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With these gone the program can neither reach a display nor inherit a platform choice from
    // the shell that runs the tests.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
    // As in a desktop session; without it Qt warns on standard error.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder_.path());
    process.start(QStringLiteral(CHART_EXECUTABLE), Arguments);
    process.waitForFinished(60000);
    // A crash is reported as -1, because the exit code means something only after a normal exit.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
  }
  QString File(const char* Name) const { return folder_.filePath(QLatin1String(Name)); }

  QTemporaryDir folder_;
  // Kept apart from folder_, so whatever is put there cannot upset a test that counts the entries
  // of the working folder.
  QTemporaryDir runtime_;
};

TEST_F(ChartProgramTest, DrawsAPngNamedAfterTheResultFileAndOnlyReadsIt) {
  const QString results = File("CompareMem_2.0.1_Benchmark_Test.txt");
  WriteFile(results, SmallRun());
  // Taken before the program runs, to show later that the input was not even rewritten with the
  // same bytes.
  const QDateTime modified = QFileInfo(results).lastModified();

  // The input is given by its full path, the picture is expected under its bare name in the
  // working folder.
  const Outcome outcome = Run({results});
  EXPECT_EQ(outcome.Status, 0) << outcome.Errors.toStdString();
  EXPECT_EQ(outcome.Output, QStringLiteral("CompareMem_2.0.1_Benchmark_Test.png\n"));
  EXPECT_FALSE(QImage(File("CompareMem_2.0.1_Benchmark_Test.png"), "PNG").isNull())
      << "in the current folder";
  EXPECT_EQ(ReadFile(results), SmallRun());
  // A new QFileInfo asks the file system again; a kept one could answer from its cache.
  EXPECT_EQ(QFileInfo(results).lastModified(), modified);

  // Slowdown 300 makes one copy clearly slower, so the two runs differ.
  WriteFile(File("after.txt"), SmallRun("2.1.26 10:00:00", 300));
  const Outcome two = Run({"-o", "both.svg", results, "after.txt"});
  EXPECT_EQ(two.Status, 0) << two.Errors.toStdString();
  // SVG is text, so the name of the second source can be looked for directly.
  EXPECT_TRUE(ReadFile(File("both.svg")).contains("after.txt"));
}

TEST_F(ChartProgramTest, ReportsSkippedLinesAndStillDraws) {
  WriteFile(File("r.txt"),
            Block({Line("CompareMem_A_1_a", '0', 1, 2, 3), "CompareMem_A_1_b\t4\t1\t2\t3\t7"}));
  const Outcome outcome = Run({"-o", "c.png", "r.txt"});
  // A skipped line is only reported; the line that is left is enough for a chart.
  EXPECT_EQ(outcome.Status, 0);
  EXPECT_EQ(
      outcome.Errors,
      QStringLiteral("tessarine-chart: r.txt:4: skipped: total 7 is not the sum of the three scores (6)\n"));
}

TEST_F(ChartProgramTest, BadInputIsNamedWithFileAndLineAndGivesStatus2) {
  struct Case {
    const char* What;
    QByteArray Bytes;
    QStringList Extra;
    const char* Message;
  };
  // The JSON rows are written to in.txt like the others, so the kind of input must be told from
  // the content. The damaged one is 51 bytes long with its two trailing spaces, and the missing
  // brace is noticed at its end. Errors in the arguments are followed by the hint to try --help,
  // errors in a file are not.
  const Case cases[] = {
      {"empty", "", {}, "tessarine-chart: in.txt: empty file, no benchmark block to draw\n"},
      {"no result file",
       "just text\r\n",
       {},
       "tessarine-chart: in.txt:1: not a benchmark result file: it does not start with a line "
       "\"[date time] Running \"...\" benchmark version ...\"\n"},
      {"a validation file",
       RunHeader("validation") + "\r\n" + SystemHeader() + "\r\nCompareMemRTL\t0\tPassed\r\n\r\n",
       {},
       "tessarine-chart: in.txt:1: a validation result file, not a benchmark result file\n"},
      {"nothing to draw",
       Block({"CompareMem_A_1_a\t0\t1\t2"}),
       {},
       "tessarine-chart: in.txt:3: skipped: 4 tab-separated fields, a benchmark line has 6 (name, digit, "
       "small, "
       "medium, large, total)\ntessarine-chart: in.txt:1: the block has no benchmark line that can be "
       "drawn\n"},
      {"no such block",
       SmallRun(),
       {"--block", "2"},
       "tessarine-chart: in.txt: --block 2 asks for the 2nd newest block, the file has 1 benchmark block\n"},
      {"no such option",
       SmallRun(),
       {"--colour"},
       "tessarine-chart: unknown option \"--colour\"\nTry 'tessarine-chart --help'.\n"},
      {"an option of Qt's, as typed",
       SmallRun(),
       {"-platform", "xcb"},
       "tessarine-chart: unknown option \"-platform\"\nTry 'tessarine-chart --help'.\n"},
      {"damaged JSON",
       R"({"program": "tessarine-profile", "points": [1, 2]  )",
       {},
       "tessarine-chart: in.txt: not valid JSON at byte 51 of 51: unterminated object\n"},
      {"JSON of another program",
       R"({"program": "tessarine-cpu"})",
       {},
       "tessarine-chart: in.txt: a JSON object, but neither a profile of tessarine-profile --json nor a ranking "
       "of tessarine-rank --json (its \"program\" is \"tessarine-cpu\")\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    WriteFile(File("in.txt"), c.Bytes);
    // The output is named explicitly, so the check below knows which file must not appear.
    const Outcome outcome = Run(QStringList{"-o", "out.png", "in.txt"} + c.Extra);
    EXPECT_EQ(outcome.Status, 2);
    // All of standard error is compared, so a stray warning from Qt would fail the row as well.
    EXPECT_EQ(outcome.Errors, QLatin1String(c.Message));
    EXPECT_TRUE(outcome.Output.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(File("out.png")));
    // Refused input must be left byte for byte as it was.
    EXPECT_EQ(ReadFile(File("in.txt")), c.Bytes);
  }

  const Outcome missing = Run({"missing.txt"});
  EXPECT_EQ(missing.Status, 2);
  EXPECT_EQ(missing.Errors, QStringLiteral("tessarine-chart: missing.txt: no such file\n"));
  const Outcome none = Run({});
  EXPECT_EQ(none.Status, 2);
  // Only the start is compared; the text after the first line is left open.
  EXPECT_TRUE(none.Errors.startsWith(QStringLiteral("tessarine-chart: no result file given\n")));
}

TEST_F(ChartProgramTest, NeverReplacesAResultFile) {
  // A result file whose name ends in .png would be the default output.
  WriteFile(File("odd.png"), SmallRun());
  // The default output takes the base name and adds .png, which leads back to odd.png itself.
  const Outcome outcome = Run({"odd.png"});
  EXPECT_EQ(outcome.Status, 2);
  EXPECT_EQ(
      outcome.Errors,
      QStringLiteral(
          "tessarine-chart: odd.png: the output would replace this result file; name another with -o\n"));
  EXPECT_EQ(ReadFile(File("odd.png")), SmallRun());
  // One name is relative and the other absolute, so comparing the two as text would miss that they
  // are the same file.
  EXPECT_EQ(Run({"-o", "./odd.png", File("odd.png")}).Status, 2);
}

TEST_F(ChartProgramTest, AChartThatCannotBeWrittenGivesStatus1) {
  WriteFile(File("r.txt"), SmallRun());
  const Outcome outcome = Run({"-o", "no/such/folder/c.png", "r.txt"});
  EXPECT_EQ(outcome.Status, 1);
  // The reason after the prefix is not compared, only that the message names the output and what
  // failed.
  EXPECT_TRUE(outcome.Errors.startsWith(
      QStringLiteral("tessarine-chart: no/such/folder/c.png: cannot write the chart: ")))
      << outcome.Errors.toStdString();
}

TEST_F(ChartProgramTest, WritesTheResultsAsDataToAFileOrToStandardOutput) {
  // Two blocks of 11 results each. Without --block the data hold both blocks, while a picture
  // shows one.
  WriteFile(File("CompareMem_2.0.1_Benchmark_Test.txt"), SmallRun() + SmallRun("2.1.26 10:00:00"));
  const Outcome csv = Run({"--format", "csv", "CompareMem_2.0.1_Benchmark_Test.txt"});
  EXPECT_EQ(csv.Status, 0) << csv.Errors.toStdString();
  EXPECT_TRUE(csv.Output.startsWith(QStringLiteral("file,block,tag,kind,date,"))) << csv.Output.left(200).toStdString();
  EXPECT_EQ(csv.Output.count(QStringLiteral("\r\n")), 1 + 2 * 11) << "a header and every line of both blocks";
  // The block column counts from the top of the file: the later run of 2.1.26 is 2 here, although
  // --block 1 would select it. The tag "Test" is the last part of the file name.
  EXPECT_TRUE(csv.Output.contains(QStringLiteral(",2,Test,benchmark,2.1.26 10:00:00,tessarine,2.0.1,")));

  // With --block the data are limited to that block, hence 11 rows and not 22.
  const Outcome json = Run({"-o", "rows.json", "--block", "1", "CompareMem_2.0.1_Benchmark_Test.txt"});
  EXPECT_EQ(json.Status, 0) << json.Errors.toStdString();
  // Standard output carries the data only when no file is named; otherwise it tells the name of
  // the file written.
  EXPECT_EQ(json.Output, QStringLiteral("rows.json\n"));
  EXPECT_EQ(QJsonDocument::fromJson(ReadFile(File("rows.json"))).array().size(), 11);
}

TEST_F(ChartProgramTest, DataThatCannotBeWrittenGiveTheSystemsReasonAndStatus1) {
  WriteFile(File("r.txt"), SmallRun());
  // No run below names this file, and the last check makes sure it is untouched.
  WriteFile(File("kept.csv"), "earlier\n");
  // A folder under the name of the output, which no file can take over.
  ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("taken.json")));
  // A FIFO in the name's place stays a FIFO: nothing waits on it, nothing replaces it.
  ASSERT_EQ(mkfifo(QFile::encodeName(File("pipe.csv")).constData(), 0600), 0);
  struct Case {
    QStringList Arguments;
    const char* Errors;
  };
  const Case cases[] = {
      {{"-o", "no/such/folder/d.csv", "r.txt"}, "tessarine-chart: no/such/folder/d.csv: cannot write the data: "},
      {{"-o", "taken.json", "r.txt"}, "tessarine-chart: taken.json: cannot write the data: "},
      {{"-o", "pipe.csv", "r.txt"}, "tessarine-chart: pipe.csv: cannot write the data: Is a FIFO"},
  };
  for (const Case& c : cases) {
    const Outcome outcome = Run(c.Arguments);
    EXPECT_EQ(outcome.Status, 1);
    EXPECT_TRUE(outcome.Errors.startsWith(QLatin1String(c.Errors))) << outcome.Errors.toStdString();
    // The prefix and a line end alone would have exactly this length, so something longer must
    // stand between them.
    EXPECT_GT(outcome.Errors.size(), qsizetype(qstrlen(c.Errors)) + 1) << "the reason follows";
  }
  EXPECT_TRUE(QFileInfo(File("taken.json")).isDir());
  struct stat pipe {};
  // Asks the system directly, since opening the FIFO to look at it could block.
  ASSERT_EQ(stat(QFile::encodeName(File("pipe.csv")).constData(), &pipe), 0);
  EXPECT_TRUE(S_ISFIFO(pipe.st_mode));

  // A full disk on standard output.
  QProcess process;
  process.setWorkingDirectory(folder_.path());
  // Writing to this Linux device always fails as if the disk were full.
  process.setStandardOutputFile(QStringLiteral("/dev/full"));
  process.start(QStringLiteral(CHART_EXECUTABLE), {"--format", "json", "r.txt"});
  ASSERT_TRUE(process.waitForFinished(60000));
  // The program must notice that its data were not taken; ending with 0 would let a script go on
  // with a truncated file.
  EXPECT_EQ(process.exitCode(), 1);
  EXPECT_EQ(QString::fromLocal8Bit(process.readAllStandardError()),
            QStringLiteral("tessarine-chart: cannot write to standard output: No space left on device\n"));
  EXPECT_EQ(ReadFile(File("kept.csv")), "earlier\n");
}

// The picture is written as the result files are: what is no regular file
// keeps its place, and the message gives the reason.
TEST_F(ChartProgramTest, APictureNeverReplacesAFifoOrADevice) {
  WriteFile(File("r.txt"), SmallRun());
  const QString fifo = File("fifo.png");
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString link = File("device.svg");
  // The output is a symbolic link to a device, so the program has to look at what the link leads
  // to.
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), link));
  struct Case {
    QString Output;
    const char* Reason;
  };
  for (const Case& c : {Case{fifo, "Is a FIFO, not a regular file"}, Case{link, "Is a device, not a regular file"}}) {
    const Outcome outcome = Run({"-o", c.Output, "r.txt"});
    EXPECT_EQ(outcome.Status, 1) << c.Reason;
    EXPECT_EQ(outcome.Errors,
              QStringLiteral("tessarine-chart: %1: cannot write the chart: %2\n").arg(c.Output, QLatin1String(c.Reason)));
    EXPECT_EQ(outcome.Output, QString());
  }
  struct stat status = {};
  EXPECT_EQ(stat(QFile::encodeName(fifo).constData(), &status), 0);
  EXPECT_TRUE(S_ISFIFO(status.st_mode));
  // The link itself must survive too: a picture moved into its place would leave a regular file
  // here.
  EXPECT_EQ(QFileInfo(link).symLinkTarget(), QStringLiteral("/dev/null"));
  // The three are r.txt, fifo.png and device.svg. QDir::System is needed because a FIFO is not
  // listed without it.
  EXPECT_EQ(QDir(folder_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size(), 3)
      << "no temporary file left";
}

// A name of 100,000 characters and a block of 100,000 lines: drawn in
// seconds (tests/bench/chart-large.sh measures them), the slower
// algorithms left out with a note.
TEST_F(ChartProgramTest, DrawsAHugeNameAndAHugeBlock) {
  // One algorithm name far longer than a picture is wide, to show that the layout copes with it.
  const QByteArray huge = "CompareMem_" + QByteArray(100000, 'X') + "_a";
  WriteFile(File("long.txt"), Block({Line("CompareMemRTL", '8', 90, 70, 20), Line(huge.constData(), '4', 80, 40, 20)}));
  const Outcome longName = Run({"-o", "long.png", "long.txt"});
  EXPECT_EQ(longName.Status, 0) << longName.Errors.toStdString();
  EXPECT_FALSE(QImage(File("long.png")).isNull());

  QByteArray lines;
  // Four lines make one algorithm, so 100,000 lines give 25,000 of them. For n = 5 the name is
  // CompareMem_Many_1_b and the small score 50 + 5 = 55.
  for (int n = 0; n < 100000; ++n)
    lines += Line(QByteArray("CompareMem_Many_" + QByteArray::number(n / 4) + '_' + "abcd"[n % 4]).constData(), '0',
                  50 + n % 37, 40, 10) +
             "\r\n";
  // Block takes a fixed list of lines, so this block is joined by hand: both headers, the lines,
  // the empty line.
  WriteFile(File("many.txt"), RunHeader() + "\r\n" + SystemHeader() + "\r\n" + lines + "\r\n");
  const Outcome many = Run({"-o", "many.png", "--top", "30", "many.txt"});
  EXPECT_EQ(many.Status, 0) << many.Errors.toStdString();
  // Leaving out algorithms is worth a note but is no error, so the status stays 0.
  EXPECT_EQ(many.Errors,
            QStringLiteral("tessarine-chart: the 30 fastest of 25000 algorithms drawn (--top N draws more)\n"));
  EXPECT_FALSE(QImage(File("many.png")).isNull());
}

// Reading a FIFO would wait for a writer for ever, a device would never end:
// both are refused before anything is read, for a picture and for data.
TEST_F(ChartProgramTest, AFifoOrADeviceAsInputIsRefusedAtOnce) {
  // Nothing ever opens the other end, so a program that tried to read it would hang until Run
  // gives up after a minute.
  ASSERT_EQ(mkfifo(QFile::encodeName(File("pipe.txt")).constData(), 0600), 0);
  const struct {
    QStringList Arguments;
    const char* Message;
  } cases[] = {
      {{"pipe.txt"}, "tessarine-chart: pipe.txt: Is a FIFO, not a regular file\n"},
      {{"--format", "csv", "pipe.txt"}, "tessarine-chart: pipe.txt: Is a FIFO, not a regular file\n"},
      {{"-o", "zero.png", "/dev/zero"}, "tessarine-chart: /dev/zero: Is a device, not a regular file\n"},
      {{"--format", "json", "/dev/zero"}, "tessarine-chart: /dev/zero: Is a device, not a regular file\n"},
  };
  for (const auto& item : cases) {
    const Outcome outcome = Run(item.Arguments);
    // Status 2, as for other unusable input; the same refusal is expected whether a picture or
    // data were asked for.
    EXPECT_EQ(outcome.Status, 2) << item.Message;
    EXPECT_EQ(outcome.Errors, QLatin1String(item.Message));
  }
}

TEST_F(ChartProgramTest, HelpPrintsUsage) {
  const Outcome outcome = Run({"--help"});
  EXPECT_EQ(outcome.Status, 0);
  // Help that was asked for goes to standard output, and standard error stays empty.
  EXPECT_TRUE(outcome.Output.startsWith(
      QStringLiteral("Usage: tessarine-chart [-o FILE.png|FILE.svg] [--block N] [--top N] FILE...")));
  EXPECT_TRUE(outcome.Errors.isEmpty());
}

TEST_F(ChartProgramTest, DrawsAProfileAndItsHeatMap) {
  WriteFile(File("profile.json"), SmallProfile());
  // The input is recognised as a profile without any option, and the default output again swaps
  // the extension for .png.
  const Outcome lines = Run({"profile.json"});
  EXPECT_EQ(lines.Status, 0) << lines.Errors.toStdString();
  EXPECT_EQ(lines.Output, QStringLiteral("profile.png\n"));
  EXPECT_FALSE(QImage(File("profile.png"), "PNG").isNull());

  // The value is a routine and a length joined by a colon; both must show up in the title of the
  // picture.
  const Outcome heat = Run({"-o", "heat.svg", "--heat-map", "CompareMem_B:4", "profile.json"});
  EXPECT_EQ(heat.Status, 0) << heat.Errors.toStdString();
  EXPECT_TRUE(ReadFile(File("heat.svg")).contains("CompareMem_B, length 4"));

  // An unknown routine is found only by reading the profile, so that message begins with the file
  // name. The other two concern the option itself: its missing length, and an input that is no
  // profile.
  const struct {
    QStringList Arguments;
    const char* Expected;
  } refused[] = {
      {{"--heat-map", "C:4", "profile.json"}, "profile.json: the profile has no routine \"C\""},
      {{"--heat-map", "CompareMem_B", "profile.json"}, "--heat-map needs ROUTINE:LENGTH"},
      {{"--heat-map", "A:4", "results.txt"}, "--heat-map draws one tessarine-profile JSON file"},
  };
  // Needed by the last row, whose input must exist so that the refusal is about its kind and not
  // about a missing file.
  WriteFile(File("results.txt"), SmallRun());
  for (const auto& item : refused) {
    const Outcome outcome = Run(item.Arguments);
    EXPECT_EQ(outcome.Status, 2) << item.Arguments.join(u' ').toStdString();
    // The expected text may stand anywhere, because the program's name comes before it.
    EXPECT_TRUE(outcome.Errors.contains(QLatin1String(item.Expected))) << outcome.Errors.toStdString();
  }
}

}  // namespace
