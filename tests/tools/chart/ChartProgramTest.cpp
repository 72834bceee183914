// The real tessarine-chart program, without a display: what it writes, its
// messages and its exit status.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "ChartFixtures.h"
#include "ProfileFixtures.h"
#include "QStringPrinting.h"

namespace {

struct Outcome {
  int Status = -1;
  QString Output;
  QString Errors;
};

class ChartProgramTest : public ::testing::Test {
 protected:
  Outcome Run(const QStringList& Arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
    // As in a desktop session; without it Qt warns on standard error.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder_.path());
    process.start(QStringLiteral(CHART_EXECUTABLE), Arguments);
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
  }
  QString File(const char* Name) const { return folder_.filePath(QLatin1String(Name)); }

  QTemporaryDir folder_;
  QTemporaryDir runtime_;
};

TEST_F(ChartProgramTest, DrawsAPngNamedAfterTheResultFileAndOnlyReadsIt) {
  const QString results = File("CompareMem_2.0.1_Benchmark_Test.txt");
  WriteFile(results, SmallRun());
  const QDateTime modified = QFileInfo(results).lastModified();

  const Outcome outcome = Run({results});
  EXPECT_EQ(outcome.Status, 0) << outcome.Errors.toStdString();
  EXPECT_EQ(outcome.Output, QStringLiteral("CompareMem_2.0.1_Benchmark_Test.png\n"));
  EXPECT_FALSE(QImage(File("CompareMem_2.0.1_Benchmark_Test.png"), "PNG").isNull())
      << "in the current folder";
  EXPECT_EQ(ReadFile(results), SmallRun());
  EXPECT_EQ(QFileInfo(results).lastModified(), modified);

  WriteFile(File("after.txt"), SmallRun("2.1.26 10:00:00", 300));
  const Outcome two = Run({"-o", "both.svg", results, "after.txt"});
  EXPECT_EQ(two.Status, 0) << two.Errors.toStdString();
  EXPECT_TRUE(ReadFile(File("both.svg")).contains("after.txt"));
}

TEST_F(ChartProgramTest, ReportsSkippedLinesAndStillDraws) {
  WriteFile(File("r.txt"),
            Block({Line("CompareMem_A_1_a", '0', 1, 2, 3), "CompareMem_A_1_b\t4\t1\t2\t3\t7"}));
  const Outcome outcome = Run({"-o", "c.png", "r.txt"});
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
       "tessarine-chart: unknown option \"--colour\"\nTry \"tessarine-chart --help\".\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    WriteFile(File("in.txt"), c.Bytes);
    const Outcome outcome = Run(QStringList{"-o", "out.png", "in.txt"} + c.Extra);
    EXPECT_EQ(outcome.Status, 2);
    EXPECT_EQ(outcome.Errors, QLatin1String(c.Message));
    EXPECT_TRUE(outcome.Output.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(File("out.png")));
    EXPECT_EQ(ReadFile(File("in.txt")), c.Bytes);
  }

  const Outcome missing = Run({"missing.txt"});
  EXPECT_EQ(missing.Status, 2);
  EXPECT_EQ(missing.Errors, QStringLiteral("tessarine-chart: missing.txt: no such file\n"));
  const Outcome none = Run({});
  EXPECT_EQ(none.Status, 2);
  EXPECT_TRUE(none.Errors.startsWith(QStringLiteral("tessarine-chart: no result file given\n")));
}

TEST_F(ChartProgramTest, NeverReplacesAResultFile) {
  // A result file whose name ends in .png would be the default output.
  WriteFile(File("odd.png"), SmallRun());
  const Outcome outcome = Run({"odd.png"});
  EXPECT_EQ(outcome.Status, 2);
  EXPECT_EQ(
      outcome.Errors,
      QStringLiteral(
          "tessarine-chart: odd.png: the picture would replace this result file; name another with -o\n"));
  EXPECT_EQ(ReadFile(File("odd.png")), SmallRun());
  EXPECT_EQ(Run({"-o", "./odd.png", File("odd.png")}).Status, 2);
}

TEST_F(ChartProgramTest, AChartThatCannotBeWrittenGivesStatus1) {
  WriteFile(File("r.txt"), SmallRun());
  const Outcome outcome = Run({"-o", "no/such/folder/c.png", "r.txt"});
  EXPECT_EQ(outcome.Status, 1);
  EXPECT_TRUE(outcome.Errors.startsWith(
      QStringLiteral("tessarine-chart: no/such/folder/c.png: cannot write the chart: ")))
      << outcome.Errors.toStdString();
}

TEST_F(ChartProgramTest, HelpPrintsUsage) {
  const Outcome outcome = Run({"--help"});
  EXPECT_EQ(outcome.Status, 0);
  EXPECT_TRUE(outcome.Output.startsWith(
      QStringLiteral("Usage: tessarine-chart [-o FILE.png|FILE.svg] [--block N] RESULTFILE...")));
  EXPECT_TRUE(outcome.Errors.isEmpty());
}

TEST_F(ChartProgramTest, DrawsAProfileAndItsHeatMap) {
  WriteFile(File("profile.json"), SmallProfile());
  const Outcome lines = Run({"profile.json"});
  EXPECT_EQ(lines.Status, 0) << lines.Errors.toStdString();
  EXPECT_EQ(lines.Output, QStringLiteral("profile.png\n"));
  EXPECT_FALSE(QImage(File("profile.png"), "PNG").isNull());

  const Outcome heat = Run({"-o", "heat.svg", "--heat-map", "CompareMem_B:4", "profile.json"});
  EXPECT_EQ(heat.Status, 0) << heat.Errors.toStdString();
  EXPECT_TRUE(ReadFile(File("heat.svg")).contains("CompareMem_B, length 4"));

  const struct {
    QStringList Arguments;
    const char* Expected;
  } refused[] = {
      {{"--heat-map", "C:4", "profile.json"}, "profile.json: the profile has no routine \"C\""},
      {{"--heat-map", "CompareMem_B", "profile.json"}, "--heat-map needs ROUTINE:LENGTH"},
      {{"--heat-map", "A:4", "results.txt"}, "--heat-map draws one tessarine-profile JSON file"},
  };
  WriteFile(File("results.txt"), SmallRun());
  for (const auto& item : refused) {
    const Outcome outcome = Run(item.Arguments);
    EXPECT_EQ(outcome.Status, 2) << item.Arguments.join(u' ').toStdString();
    EXPECT_TRUE(outcome.Errors.contains(QLatin1String(item.Expected))) << outcome.Errors.toStdString();
  }
}

}  // namespace
