// SPDX-License-Identifier: MIT
// No program loses a result silently: with standard output on a full disk
// (/dev/full) every program, its --help and --version included, says so
// with the system's reason and ends with status 1.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <ostream>

namespace {

// Starts each installed program as a child process with its standard output on /dev/full, where
// every write fails for lack of space, and looks at its exit status and standard error. A
// FullDiskCase names the program and its arguments, and PathOf turns the installed name into the
// built file. Each case runs in its own temporary folder with a small result file, which the chart
// cases read by its relative name.
struct FullDiskCase {
  const char* Name;
  const char* Program;  // the installed name
  QStringList Arguments;
};

// Lets GoogleTest print a case by its name instead of its raw bytes.
void PrintTo(const FullDiskCase& Case, std::ostream* Stream) { *Stream << Case.Name; }

// PROGRAMS: "name=path|name=path...", every program the build installs.
QString PathOf(const QString& Name) {
  // The equals sign belongs to the match: without it "tessarine" would also match the entry of
  // "tessarine-cpu".
  for (const QString& entry : QStringLiteral(PROGRAMS).split(u'|'))
    if (entry.startsWith(Name + u'=')) return entry.mid(Name.size() + 1);
  // An unknown name gives an empty path; the process then does not start, and the test stops at
  // waitForFinished.
  return {};
}

// A benchmark result file for the chart to read.
constexpr char ResultFile[] =
    "[24.12.26 10:00:00] Running \"tessarine\" benchmark version 2.0.1 with compiler settings: \"R- Q- O+\".\r\n"
    "OS: \"Linux\". CPU :\"Test CPU / MMX SSE SSE2\".\r\n"
    "CompareMem_TRV_SSE2_1_a\t0\t80\t40\t10\t130\r\n"
    "CompareMemRTL\t0\t120\t60\t20\t200\r\n\r\n";

class FullDisk : public ::testing::TestWithParam<FullDiskCase> {};

TEST_P(FullDisk, AFailedWriteToStandardOutputIsNamedWithStatus1) {
  const FullDiskCase& c = GetParam();
  QTemporaryDir folder;
  QFile results(folder.filePath(QStringLiteral("results.txt")));
  ASSERT_TRUE(results.open(QIODevice::WriteOnly));
  results.write(ResultFile);
  // Closing flushes the file before the child process reads it.
  results.close();

  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // Without these variables the programs run as on a machine with no display, whatever session the
  // tests were started from.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
  process.setProcessEnvironment(environment);
  process.setWorkingDirectory(folder.path());
  process.setStandardOutputFile(QStringLiteral("/dev/full"));
  process.start(PathOf(QLatin1String(c.Program)), c.Arguments);
  // The limit is given because the default of 30 seconds could cut off a case that measures.
  ASSERT_TRUE(process.waitForFinished(10 * 60 * 1000));
  // The exit code below means something only after a normal exit, not after a crash.
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(process.exitCode(), 1);
  const QByteArray errors = process.readAllStandardError();
  EXPECT_TRUE(errors.contains("No space left on device")) << errors.toStdString();
  EXPECT_TRUE(errors.contains(c.Program)) << errors.toStdString();
}

QStringList Help() { return {"--help"}; }
QStringList Version() { return {"--version"}; }

// The case names become part of the test names, so they must be unique and use only letters,
// digits and underscores: "cpu_help", not "tessarine-cpu".
INSTANTIATE_TEST_SUITE_P(
    EveryProgram, FullDisk,
    ::testing::Values(
        FullDiskCase{"tessarine_help", "tessarine", Help()}, FullDiskCase{"tessarine_version", "tessarine", Version()},
        FullDiskCase{"cpu_help", "tessarine-cpu", Help()}, FullDiskCase{"cpu_version", "tessarine-cpu", Version()},
        FullDiskCase{"cpu_report", "tessarine-cpu", {}}, FullDiskCase{"cpu_json", "tessarine-cpu", {"--json"}},
        FullDiskCase{"check_help", "tessarine-check", Help()},
        FullDiskCase{"check_version", "tessarine-check", Version()},
        FullDiskCase{"check_report", "tessarine-check", {"libc.so.6", "memcmp", "--memcmp-style", "--validate-only"}},
        FullDiskCase{"chart_help", "tessarine-chart", Help()},
        FullDiskCase{"chart_version", "tessarine-chart", Version()},
        FullDiskCase{"chart_picture_name", "tessarine-chart", {"-o", "chart.png", "results.txt"}},
        FullDiskCase{"chart_data", "tessarine-chart", {"--format", "csv", "results.txt"}},
        FullDiskCase{"rank_help", "tessarine-rank", Help()}, FullDiskCase{"rank_version", "tessarine-rank", Version()},
        FullDiskCase{"rank_json", "tessarine-rank", {"CompareMemRTL", "--rounds", "2", "--json"}},
        FullDiskCase{"profile_help", "tessarine-profile", Help()},
        FullDiskCase{"profile_version", "tessarine-profile", Version()},
        FullDiskCase{"profile_json",
                     "tessarine-profile",
                     {"CompareMemRTL", "--lengths", "4", "--align", "0/0", "--diff", "none", "--rounds", "3", "--json"}}),
    [](const ::testing::TestParamInfo<FullDiskCase>& info) { return std::string(info.param.Name); });

}  // namespace
