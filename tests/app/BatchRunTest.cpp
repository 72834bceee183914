// SPDX-License-Identifier: MIT
// The real program from the command line, in folders of its own, mostly
// without a display.
//
// NOTE: a validation of every candidate takes minutes; the suite makes only
// two such runs (FullBatchRun), and CTest can run them side by side: one
// whose result file name is taken by a folder, one that appends to an
// earlier history.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <unistd.h>

#include "CandidateRegistry.h"
#include "FileBytes.h"
#include "KorvanixCPUID.h"

namespace {

constexpr int FullRunMilliseconds = 60 * 60 * 1000;

QString ValidationFileName() {
  DetectCPU();
  DetectTarget();
  return QStringLiteral("CompareMem_2.0.1_Validation_%1.txt").arg(QString::fromStdString(CPUTag()));
}

QString BenchmarkFileName() {
  return QString(ValidationFileName()).replace(QStringLiteral("_Validation_"), QStringLiteral("_Benchmark_"));
}

// The program, started in Folder with Arguments, without a display unless
// Display names one, and without a runtime folder, as over SSH.
// Its settings folder is one of its own (Config), empty at the start.
struct Program {
  QTemporaryDir Config;
  QProcess Process;
  Program(const QString& Folder, const QStringList& Arguments, const QString& Display = QString()) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"})
      environment.remove(name);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Config.path());
    if (!Display.isEmpty()) environment.insert(QStringLiteral("DISPLAY"), Display);
    Process.setProcessEnvironment(environment);
    Process.setWorkingDirectory(Folder);
    Process.start(QStringLiteral(TESSARINE_EXECUTABLE), Arguments);
    Process.waitForStarted();
  }
  ~Program() {
    if (Process.state() != QProcess::NotRunning) {
      Process.kill();
      Process.waitForFinished();
    }
  }
};

// A real X display of our own for tests of the window's behaviour (Xvfb).
class VirtualDisplay {
 public:
  VirtualDisplay() {
    server_.start(QStringLiteral("Xvfb"), {"-displayfd", "1", "-screen", "0", "1280x800x24", "-nolisten", "tcp"});
    // Xvfb writes its display number once it accepts clients.
    while (server_.waitForReadyRead(10000) && !server_.canReadLine()) {
    }
    const QByteArray number = server_.readLine().trimmed();
    if (!number.isEmpty()) name_ = u':' + QString::fromLatin1(number);
  }
  ~VirtualDisplay() {
    server_.terminate();
    server_.waitForFinished();
  }
  QString Name() const { return name_; }

 private:
  QProcess server_;
  QString name_;
};

// Checks batch progress in plain lines: one per candidate, from the last to
// CompareMemRTL, with its verdict, and nothing else. On a loaded machine the
// time left of the first candidates may run past an hour (H:MM:SS).
void ExpectValidationProgress(const QByteArray& Progress) {
  const QStringList lines = QString::fromUtf8(Progress).split(u'\n');
  const auto& table = CandidateTable();
  const int count = static_cast<int>(table.size());
  ASSERT_EQ(lines.size(), count + 1) << Progress.left(600).toStdString();
  const QRegularExpression format(QStringLiteral(R"(^\[ *(\d+)/%1\] (\S+)  Passed  (\d+:)?\d+:\d\d so far(, about (\d+:)?\d+:\d\d left)?$)").arg(count));
  for (int n = 0; n < count; ++n) {
    const QRegularExpressionMatch match = format.match(lines[n]);
    ASSERT_TRUE(match.hasMatch()) << lines[n].toStdString();
    EXPECT_EQ(match.captured(1).toInt(), n + 1);
    EXPECT_EQ(match.captured(2), table[static_cast<size_t>(count - 1 - n)].DisplayName);
  }
  EXPECT_TRUE(lines[count].isEmpty());
}

// Processor seconds the process has used so far, from /proc.
double ProcessorSeconds(const QProcess& Process) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(Process.processId()));
  if (!stat.open(QIODevice::ReadOnly)) return -1;
  const QByteArray text = stat.readAll();
  // Fields after the parenthesised name: state is field 3, utime 14, stime 15.
  const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
  return (fields.value(11).toDouble() + fields.value(12).toDouble()) / sysconf(_SC_CLK_TCK);
}

// Checks one block of a validation file: both header lines, one line per
// candidate from the last to CompareMemRTL, all passed, and an empty line.
void ExpectValidationBlock(const QByteArray& Block, const QDate& Started) {
  ASSERT_TRUE(Block.endsWith("\r\n\r\n"));
  EXPECT_EQ(Block.count('\n'), Block.count("\r\n")) << "every line ends with CR LF";
  EXPECT_EQ(Block.count('\r'), Block.count("\r\n"));
  const QStringList lines = QString::fromUtf8(Block).split(QStringLiteral("\r\n"));
  const auto& table = CandidateTable();
  const int count = static_cast<int>(table.size());
  ASSERT_EQ(lines.size(), count + 4) << Block.left(400).toStdString();

  const QLocale locale = QLocale::system();
  const QRegularExpression runHeader(QStringLiteral(
      R"(^\[.+\] Running "tessarine" validation version 2\.0\.1 with compiler settings: ".+"\.$)"));
  EXPECT_TRUE(runHeader.match(lines[0]).hasMatch()) << lines[0].toStdString();
  // The run may pass midnight; the date is in the user's short format.
  const bool dated = lines[0].startsWith(u'[' + locale.toString(Started, QLocale::ShortFormat) + u' ') ||
                     lines[0].startsWith(u'[' + locale.toString(QDate::currentDate(), QLocale::ShortFormat) + u' ');
  EXPECT_TRUE(dated) << lines[0].toStdString();
  EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^OS: ".+"\. CPU :".+ / .*"\.$)")).match(lines[1]).hasMatch())
      << lines[1].toStdString();

  for (int n = 0; n < count; ++n) {
    const CandidateEntry& entry = table[static_cast<size_t>(count - 1 - n)];
    const QStringList fields = lines[2 + n].split(u'\t');
    ASSERT_EQ(fields.size(), 3) << lines[2 + n].toStdString();
    EXPECT_EQ(fields[0], entry.DisplayName);
    // Copies sit at fixed offsets in every build; the reference anywhere.
    if (entry.DisplayName == QLatin1String("CompareMemRTL"))
      EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]$")).match(fields[1]).hasMatch());
    else
      EXPECT_EQ(fields[1], QString(AlignmentDigitOf(entry.Routine))) << entry.DisplayName.toStdString();
    EXPECT_EQ(fields[2], QStringLiteral("Passed")) << entry.DisplayName.toStdString();
  }
  EXPECT_EQ(lines[count + 2], QString());
  EXPECT_EQ(lines[count + 3], QString());  // after the last line break
}

TEST(FullBatchRun, WithTheResultFileNameTakenByAFolderTheBlockGoesToStandardOutput) {
  QTemporaryDir folder;
  ASSERT_TRUE(QDir(folder.path()).mkdir(ValidationFileName()));
  WriteBytes(folder.filePath(BenchmarkFileName()), "benchmark history\r\n");
  const QDate started = QDate::currentDate();
  Program program(folder.path(), {"-c", "-v"});
  ASSERT_TRUE(program.Process.waitForFinished(FullRunMilliseconds));
  EXPECT_EQ(program.Process.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.Process.exitCode(), 1);

  // The block as the file would have held it, for a redirection to keep.
  ExpectValidationBlock(program.Process.readAllStandardOutput(), started);
  const QStringList errors = QString::fromUtf8(program.Process.readAllStandardError()).split(u'\n');
  const int count = static_cast<int>(CandidateTable().size());
  ASSERT_EQ(errors.size(), count + 4) << errors.join(u'\n').toStdString();
  EXPECT_EQ(errors[0], QStringLiteral("tessarine: Cannot delete file \"%1\": Is a directory").arg(ValidationFileName()));
  EXPECT_TRUE(errors[1].startsWith(QStringLiteral("[  1/%1] ").arg(count))) << "then the run goes on";
  EXPECT_EQ(errors[count + 1], QStringLiteral("\"%1\" was not updated: the block it would have received follows on "
                                              "standard output.")
                                   .arg(ValidationFileName()));
  EXPECT_EQ(errors[count + 2], QStringLiteral("tessarine: Cannot read file \"%1\": Is a directory").arg(ValidationFileName()));
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{ValidationFileName()}) << "-c deleted the benchmark file, the folder stays";
}

TEST(FullBatchRun, ValidateAppendsABlockAndLeavesTheHistoryAsItWas) {
  QTemporaryDir folder;
  // An earlier block, with bytes of an 8-bit text that must come back as they
  // were, and a benchmark file that a validation does not touch.
  const QByteArray earlier =
      "[01.02.2023 09:08:07] Running \"tessarine\" validation version 2.0.1 with compiler settings: \"-O2\".\r\n"
      "OS: \"Caf\xe9 OS 1\". CPU :\"Some CPU / SSE2\".\r\n"
      "CompareMemRTL\t4\tPassed\r\n"
      "\r\n";
  WriteBytes(folder.filePath(ValidationFileName()), earlier);
  WriteBytes(folder.filePath(BenchmarkFileName()), "benchmark history\r\n");

  const QDate started = QDate::currentDate();
  Program program(folder.path(), {"/V"});
  ASSERT_TRUE(program.Process.waitForFinished(FullRunMilliseconds));
  const QByteArray progress = program.Process.readAllStandardError();
  EXPECT_EQ(program.Process.exitCode(), 0) << progress.toStdString();

  const QByteArray history = ReadBytes(folder.filePath(ValidationFileName()));
  ASSERT_TRUE(history.startsWith(earlier));
  ExpectValidationBlock(history.mid(earlier.size()), started);
  EXPECT_EQ(ReadBytes(folder.filePath(BenchmarkFileName())), QByteArray("benchmark history\r\n"));
  // Standard error holds the progress and nothing else; standard output the
  // summary.
  ExpectValidationProgress(progress);
  const int count = static_cast<int>(CandidateTable().size());
  EXPECT_EQ(QString::fromUtf8(program.Process.readAllStandardOutput()),
            QStringLiteral("Validation: %1 Passed, 0 Failed.\nResult file: %2 (%3 lines in the new block)\n")
                .arg(count)
                .arg(QDir(folder.path()).canonicalPath() + u'/' + ValidationFileName())
                .arg(count + 3));
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 2)
      << "no lock file or temporary file left";
  EXPECT_EQ(QDir(program.Config.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList()) << "a batch run writes no settings file";
}

TEST(BatchRun, WithADisplayArgumentsThatAreNoRunSwitchLeaveTheWindowOpen) {
  VirtualDisplay display;
  ASSERT_FALSE(display.Name().isEmpty()) << "Xvfb did not start";
  struct Case {
    QStringList Arguments;
    bool DeletesResultFiles;
  };
  const Case cases[] = {{{"-X"}, false}, {{"v"}, false}, {{"-cv"}, false}, {{"/C"}, true}, {{"-style", "-C"}, true}};
  std::vector<std::unique_ptr<QTemporaryDir>> folders;
  std::vector<std::unique_ptr<Program>> programs;
  for (const Case& c : cases) {
    folders.push_back(std::make_unique<QTemporaryDir>());
    WriteBytes(folders.back()->filePath(ValidationFileName()), "old\r\n");
    WriteBytes(folders.back()->filePath(BenchmarkFileName()), "old\r\n");
    programs.push_back(std::make_unique<Program>(folders.back()->path(), c.Arguments, display.Name()));
  }
  // After start-up an idle program uses no processor time; a run would.
  QThread::sleep(3);
  std::vector<double> before;
  for (const auto& program : programs) before.push_back(ProcessorSeconds(program->Process));
  QThread::sleep(3);
  for (size_t n = 0; n < std::size(cases); ++n) {
    const std::string arguments = cases[n].Arguments.join(u' ').toStdString();
    EXPECT_LT(ProcessorSeconds(programs[n]->Process) - before[n], 0.2) << arguments << ": nothing runs";
    EXPECT_EQ(programs[n]->Process.state(), QProcess::Running) << arguments;
    EXPECT_EQ(QFile::exists(folders[n]->filePath(ValidationFileName())), !cases[n].DeletesResultFiles) << arguments;
    EXPECT_EQ(QFile::exists(folders[n]->filePath(BenchmarkFileName())), !cases[n].DeletesResultFiles) << arguments;
    EXPECT_EQ(QDir(folders[n]->path()).entryList(QDir::Files).size(), cases[n].DeletesResultFiles ? 0 : 2) << arguments;
  }
}

// A short program run: its status, standard output and standard error.
struct Ended {
  int Status = -1;
  QString Output;
  QString Error;
};

Ended RunBriefly(const QString& Folder, const QStringList& Arguments, const QString& Display = QString()) {
  Program program(Folder, Arguments, Display);
  // Start-up measures nothing long: seconds, not the minutes of a run.
  if (!program.Process.waitForFinished(60000)) return {};
  return {program.Process.exitStatus() == QProcess::NormalExit ? program.Process.exitCode() : -1,
          QString::fromUtf8(program.Process.readAllStandardOutput()),
          QString::fromUtf8(program.Process.readAllStandardError())};
}

TEST(BatchRun, WithoutADisplayAnythingButARunOrClearEndsWithStatus2) {
  struct Case {
    QStringList Arguments;
    const char* Start;  // of standard error
  };
  const Case cases[] = {
      {{}, "tessarine: the window needs a display"},
      {{"-platform", "offscreen"}, "tessarine: the window needs a display"},
      {{"-X"}, "tessarine: unknown argument \"-X\"; without a display only -V, -B and -C run.\n"
               "Try 'tessarine --help'.\n"},
      {{"v"}, "tessarine: unknown argument \"v\";"},
      {{"-C", "-X", "-style", "fusion"}, "tessarine: unknown argument \"-X\";"},
  };
  for (const Case& c : cases) {
    QTemporaryDir folder;
    WriteBytes(folder.filePath(ValidationFileName()), "old\r\n");
    const Ended ended = RunBriefly(folder.path(), c.Arguments);
    const std::string shown = c.Arguments.join(u' ').toStdString();
    EXPECT_EQ(ended.Status, 2) << shown;
    EXPECT_TRUE(ended.Output.isEmpty()) << shown;
    EXPECT_TRUE(ended.Error.startsWith(QString::fromUtf8(c.Start))) << ended.Error.toStdString();
    EXPECT_TRUE(QFile::exists(folder.filePath(ValidationFileName()))) << shown << ": nothing deleted";
  }
  const Ended none = RunBriefly(QDir::tempPath(), {});
  EXPECT_TRUE(none.Error.contains(QStringLiteral("\nUsage: tessarine [-C] [-V | -B]\n"))) << none.Error.toStdString();
}

// Runs Arguments without a display: the usage on standard error after a
// first line that starts with Why, status 2, nothing deleted.
void ExpectUsageWithStatus2(const QStringList& Arguments, const QString& Why) {
  QTemporaryDir folder;
  WriteBytes(folder.filePath(ValidationFileName()), "old\r\n");
  const Ended ended = RunBriefly(folder.path(), Arguments);
  const std::string shown = Arguments.join(u' ').toStdString();
  EXPECT_EQ(ended.Status, 2) << shown;
  EXPECT_TRUE(ended.Output.isEmpty()) << shown;
  EXPECT_TRUE(ended.Error.startsWith(Why)) << ended.Error.toStdString();
  EXPECT_TRUE(ended.Error.contains(QStringLiteral("\nUsage: tessarine [-C] [-V | -B]\n"))) << shown;
  EXPECT_TRUE(QFile::exists(folder.filePath(ValidationFileName()))) << shown << ": nothing deleted";
}

// Qt would take the next argument as the platform's name and abort.
TEST(BatchRun, PlatformWithoutItsValuePrintsTheUsageWithStatus2) {
  for (const QStringList& arguments :
       {QStringList{"-platform", "-V"}, QStringList{"-V", "-platform"}, QStringList{"--platform", "/c"}})
    ExpectUsageWithStatus2(arguments, QStringLiteral("tessarine: -platform needs the name of a display platform"));
}

// Qt aborts on a platform it does not have; the program names the ones it
// has instead, whether the name comes from -platform or QT_QPA_PLATFORM.
TEST(BatchRun, AnUnknownPlatformIsNamedWithTheAvailableOnesAndStatus2) {
  QTemporaryDir folder;
  const Ended ended = RunBriefly(folder.path(), {"-platform", "nosuch", "-V"});
  EXPECT_EQ(ended.Status, 2);
  EXPECT_TRUE(ended.Output.isEmpty());
  const QRegularExpression message(
      QStringLiteral("^tessarine: unknown display platform \"nosuch\"; available: [a-z, ]*offscreen[a-z, ]*\n$"));
  EXPECT_TRUE(message.match(ended.Error).hasMatch()) << ended.Error.toStdString();
  EXPECT_FALSE(QFile::exists(folder.filePath(ValidationFileName()))) << "nothing ran";

  QProcess program;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("bogus"));
  program.setProcessEnvironment(environment);
  program.setWorkingDirectory(folder.path());
  program.start(QStringLiteral(TESSARINE_EXECUTABLE), {"-C"});
  ASSERT_TRUE(program.waitForFinished(60000));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 2);
  EXPECT_TRUE(program.readAllStandardError().startsWith("tessarine: unknown display platform \"bogus\"; available: "));
}

TEST(BatchRun, AFailedWriteToStandardOutputEndsWithStatus1) {
  QProcess program;
  program.setStandardOutputFile(QStringLiteral("/dev/full"));
  program.start(QStringLiteral(TESSARINE_EXECUTABLE), {"--help"});
  ASSERT_TRUE(program.waitForFinished(60000));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 1);
  EXPECT_EQ(QString::fromUtf8(program.readAllStandardError()),
            QStringLiteral("tessarine: cannot write to standard output: No space left on device\n"));
}

TEST(BatchRun, HelpAndVersionGoToStandardOutputWithOrWithoutADisplayAndWinOverRuns) {
  QTemporaryDir folder;
  WriteBytes(folder.filePath(ValidationFileName()), "old\r\n");
  struct Case {
    QStringList Arguments;
    const char* Start;  // of standard output
  };
  const Case cases[] = {
      {{"--help"}, "Usage: tessarine [-C] [-V | -B]\n"},
      {{"-h"}, "Usage: tessarine [-C] [-V | -B]\n"},
      {{"-C", "-V", "--help", "--version"}, "Usage: tessarine [-C] [-V | -B]\n"},
      {{"--version"}, "tessarine 2.0.1\n"},
      {{"-C", "-B", "-X", "--version"}, "tessarine 2.0.1\n"},
  };
  // A display that does not answer: neither needs one.
  for (const QString& display : {QString(), QStringLiteral(":99999")}) {
    for (const Case& c : cases) {
      const std::string shown = c.Arguments.join(u' ').toStdString() + " " + display.toStdString();
      const Ended ended = RunBriefly(folder.path(), c.Arguments, display);
      EXPECT_EQ(ended.Status, 0) << shown;
      EXPECT_TRUE(ended.Output.startsWith(QString::fromUtf8(c.Start))) << shown << ": " << ended.Output.toStdString();
      EXPECT_TRUE(ended.Error.isEmpty()) << ended.Error.toStdString();
    }
  }
  EXPECT_TRUE(QFile::exists(folder.filePath(ValidationFileName()))) << "-C did not run";
}

TEST(BatchRun, WithoutADisplayClearAloneDeletesBothFilesWhereverQtsOptionsStand) {
  struct Case {
    QStringList Arguments;
    QString Display;
  };
  // With -platform offscreen Qt does not try the display that does not
  // answer: its options work as before, beside the tool's switches.
  const Case cases[] = {{{"-C"}, {}},
                        {{"/c"}, {}},
                        {{"-style", "-C"}, {}},
                        {{"-C", "-style", "fusion"}, {}},
                        {{"-platform", "offscreen", "-C"}, QStringLiteral(":99999")}};
  for (const Case& c : cases) {
    QTemporaryDir folder;
    WriteBytes(folder.filePath(ValidationFileName()), "old\r\n");
    WriteBytes(folder.filePath(BenchmarkFileName()), "old\r\n");
    const Ended ended = RunBriefly(folder.path(), c.Arguments, c.Display);
    const std::string shown = c.Arguments.join(u' ').toStdString();
    EXPECT_EQ(ended.Status, 0) << shown << ": " << ended.Error.toStdString();
    EXPECT_TRUE(ended.Output.isEmpty()) << shown;
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty()) << shown;
  }
}

}  // namespace
