// The real program in batch mode, in empty folders, without a display.
//
// NOTE: a validation of every candidate takes minutes; the suite makes only
// two such runs, and CTest can run them side by side: one in an empty
// folder, one that appends to an earlier history.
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

// The program, started in Folder with Arguments and no display.
struct Program {
  QProcess Process;
  Program(const QString& Folder, const QStringList& Arguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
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

// Processor seconds the process has used so far, from /proc.
double ProcessorSeconds(const QProcess& Process) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(Process.processId()));
  if (!stat.open(QIODevice::ReadOnly)) return -1;
  const QByteArray text = stat.readAll();
  // Fields after the parenthesised name: state is field 3, utime 14, stime 15.
  const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
  return (fields.value(11).toDouble() + fields.value(12).toDouble()) / sysconf(_SC_CLK_TCK);
}

QByteArray ReadBytes(const QString& FileName) {
  QFile file(FileName);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteBytes(const QString& FileName, const QByteArray& Bytes) {
  QFile file(FileName);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(Bytes);
}

// Checks one block of a validation file: both header lines, one line per
// candidate from the last to CompareMemRTL, all passed, and an empty line.
void ExpectValidationBlock(const QByteArray& Block, const QDate& Started) {
  ASSERT_TRUE(Block.endsWith("\r\n\r\n"));
  EXPECT_EQ(Block.count('\n'), Block.count("\r\n")) << "every line ends with CR LF";
  EXPECT_EQ(Block.count('\r'), Block.count("\r\n"));
  const QStringList lines = QString::fromLatin1(Block).split(QStringLiteral("\r\n"));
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

TEST(BatchRun, ClearAndValidateWriteOneBlockIntoAnEmptyFolder) {
  QTemporaryDir folder;
  const QDate started = QDate::currentDate();
  Program program(folder.path(), {"-c", "-v"});
  ASSERT_TRUE(program.Process.waitForFinished(FullRunMilliseconds));
  EXPECT_EQ(program.Process.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.Process.exitCode(), 0) << program.Process.readAllStandardError().toStdString();

  EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{ValidationFileName()});
  ExpectValidationBlock(ReadBytes(folder.filePath(ValidationFileName())), started);
}

TEST(BatchRun, ValidateAppendsABlockAndLeavesTheHistoryAsItWas) {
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
  EXPECT_EQ(program.Process.exitCode(), 0) << program.Process.readAllStandardError().toStdString();

  const QByteArray history = ReadBytes(folder.filePath(ValidationFileName()));
  ASSERT_TRUE(history.startsWith(earlier));
  ExpectValidationBlock(history.mid(earlier.size()), started);
  EXPECT_EQ(ReadBytes(folder.filePath(BenchmarkFileName())), QByteArray("benchmark history\r\n"));
}

TEST(BatchRun, ArgumentsThatAreNoRunSwitchLeaveTheWindowOpen) {
  struct Case {
    QStringList Arguments;
    bool DeletesResultFiles;
  };
  const Case cases[] = {{{"-X"}, false}, {{"v"}, false}, {{"-cv"}, false}, {{"/C"}, true}};
  std::vector<std::unique_ptr<QTemporaryDir>> folders;
  std::vector<std::unique_ptr<Program>> programs;
  for (const Case& c : cases) {
    folders.push_back(std::make_unique<QTemporaryDir>());
    WriteBytes(folders.back()->filePath(ValidationFileName()), "old\r\n");
    WriteBytes(folders.back()->filePath(BenchmarkFileName()), "old\r\n");
    programs.push_back(std::make_unique<Program>(folders.back()->path(), c.Arguments));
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

}  // namespace
