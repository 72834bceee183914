// SPDX-License-Identifier: MIT
// The command-line conventions every program of the product keeps, run as a
// user runs them, without a display: --help and -h on standard output,
// --version with the version the result files carry, an unknown option named
// with a pointer to --help and status 2, and help or version winning over
// everything else.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <ostream>

#include "QStringPrinting.h"

namespace {

// Runs each program listed in PROGRAMS as a process of its own and checks its exit status,
// standard output and standard error against shared rules. Programs() turns that list into the
// parameters of the suite, so a program added to the list is tested with no change here. Both
// tests go through RunProgramWith, which gives the child a temporary folder and an environment
// without display variables, and compare the Ended it returns. The first test keeps the plain
// --help text and expects mixed arguments to reproduce it.
struct Program {
  QString Name;
  QString Path;
};

// GoogleTest finds this by argument lookup and shows the name in failures instead of the bytes of
// the struct.
void PrintTo(const Program& Which, std::ostream* Stream) { *Stream << Which.Name.toStdString(); }

// PROGRAMS: "name=path|name=path...", every program the build installs.
std::vector<Program> Programs() {
  std::vector<Program> programs;
  for (const QString& entry : QStringLiteral(PROGRAMS).split(u'|')) {
    // The first equals sign splits, so a path may hold more of them: "a=/x=y" gives a and /x=y.
    const qsizetype equals = entry.indexOf(u'=');
    programs.push_back({entry.left(equals), entry.mid(equals + 1)});
  }
  return programs;
}

struct Ended {
  // Stays -1 when the program crashes, does not start or runs out of time, so no expected status
  // matches it.
  int Status = -1;
  QString Output;
  QString Error;
};

Ended RunProgramWith(const Program& Which, const QStringList& Arguments) {
  QTemporaryDir folder;  // nothing a program might write lands elsewhere
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
  process.setProcessEnvironment(environment);
  process.setWorkingDirectory(folder.path());
  process.start(Which.Path, Arguments);
  // After a minute, or when the start failed, the default Ended comes back. Leaving the scope
  // destroys process first, which kills a child still running, and then removes folder.
  if (!process.waitForFinished(60000)) return {};
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

class ProgramConventions : public ::testing::TestWithParam<Program> {};

TEST_P(ProgramConventions, HelpAndVersionGoToStandardOutputWithStatus0AndWinOverEverythingElse) {
  const Program& program = GetParam();
  const Ended help = RunProgramWith(program, {"--help"});
  EXPECT_EQ(help.Status, 0);
  EXPECT_TRUE(help.Output.startsWith(QStringLiteral("Usage: ") + program.Name) ||
              help.Output.startsWith(QStringLiteral("usage: ") + program.Name))
      << help.Output.left(200).toStdString();
  EXPECT_TRUE(help.Output.contains(QStringLiteral("--version"))) << "the help names --version";
  EXPECT_EQ(help.Error, QString());

  const QString version = program.Name + QStringLiteral(" " VERSION "\n");
  const Ended shown = RunProgramWith(program, {"--version"});
  EXPECT_EQ(shown.Status, 0);
  EXPECT_EQ(shown.Output, version);
  EXPECT_EQ(shown.Error, QString());

  struct Case {
    QStringList Arguments;
    QString Output;
  };
  const Case cases[] = {
      {{"-h"}, help.Output},
      {{"--no-such-option", "--help"}, help.Output},
      {{"--version", "-h"}, help.Output},
      {{"--no-such-option", "missing.txt", "--version"}, version},
  };
  // Help beats version even when it is named second, and both beat an unknown option.
  for (const Case& c : cases) {
    const Ended ended = RunProgramWith(program, c.Arguments);
    EXPECT_EQ(ended.Status, 0) << c.Arguments.join(u' ').toStdString();
    EXPECT_EQ(ended.Output, c.Output) << c.Arguments.join(u' ').toStdString();
    EXPECT_EQ(ended.Error, QString()) << c.Arguments.join(u' ').toStdString();
  }
}

TEST_P(ProgramConventions, AnUnknownOptionIsNamedWithAPointerToHelpAndStatus2) {
  const Program& program = GetParam();
  const Ended ended = RunProgramWith(program, {"--no-such-option"});
  EXPECT_EQ(ended.Status, 2);
  EXPECT_EQ(ended.Output, QString());
  EXPECT_TRUE(ended.Error.startsWith(program.Name + QStringLiteral(": "))) << ended.Error.toStdString();
  EXPECT_TRUE(ended.Error.contains(QStringLiteral("no-such-option"))) << ended.Error.toStdString();
  EXPECT_TRUE(ended.Error.contains(QStringLiteral("\nTry '%1 --help'").arg(program.Name))) << ended.Error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, ProgramConventions, ::testing::ValuesIn(Programs()),
                         [](const ::testing::TestParamInfo<Program>& info) {
                           // GoogleTest allows only letters, digits and underscores here:
                           // x-make-table becomes make_table. A name without a hyphen stays whole,
                           // as indexOf gives -1 and mid then starts at 0.
                           return info.param.Name.mid(info.param.Name.indexOf(u'-') + 1)
                               .replace(u'-', u'_')
                               .toStdString();
                         });

}  // namespace
