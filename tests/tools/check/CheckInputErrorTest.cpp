// SPDX-License-Identifier: MIT
// Input tessarine-check cannot work on: status 2, a message on standard
// error that names what is wrong, nothing on standard output.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "CheckProgram.h"

namespace {

// Runs the program with input it must refuse and checks how it says so. ExpectError holds the
// contract for all refusals: status 2, an empty standard output and a message that starts with the
// program's name. The tests differ in the cause, from the loader's own complaints to wrong
// arguments, and the last one checks that --help is no error. Correct is a good library, so a
// refusal that involves it comes from the other arguments.
const QString Correct = QStringLiteral(FIXTURE_CorrectCompare);

// The message is compared as a prefix, so text after it is allowed. A failed ASSERT here leaves
// this helper, not the calling test.
void ExpectError(const ProgramRun& run, const QString& message) {
  ASSERT_TRUE(run.Exited);
  EXPECT_EQ(run.Status, 2);
  EXPECT_EQ(run.Out, QString());
  EXPECT_TRUE(run.Err.startsWith(QStringLiteral("tessarine-check: ") + message))
      << run.Err.toStdString() << "\nexpected: " << message.toStdString();
}

TEST(CheckInputError, MissingFileNamesItWithTheLoadersText) {
  QTemporaryDir folder;
  const QString missing = folder.filePath(QStringLiteral("libnothing.so"));
  // The path appears twice, once in the program's words and once in the loader's; a single arg()
  // fills both %1.
  ExpectError(RunCheckProgram({missing, "CorrectCompare"}),
              QStringLiteral("cannot load the library \"%1\": %1: cannot open shared object file: "
                             "No such file or directory\n")
                  .arg(missing));
}

TEST(CheckInputError, MissingSymbolNamesLibraryAndSymbol) {
  ExpectError(RunCheckProgram({Correct, "NoSuchRoutine"}),
              QStringLiteral("the library \"%1\" has no symbol \"NoSuchRoutine\": %1: undefined symbol: "
                             "NoSuchRoutine\n")
                  .arg(Correct));
}

TEST(CheckInputError, FileThatIsNoLibrary) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("notes.so"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // Longer than an ELF header, so the loader reads the header and refuses it.
  for (int line = 0; line < 20; ++line) file.write("These are notes, not a shared library.\n");
  // Writes out the buffered text before the program opens the file.
  file.close();
  ExpectError(RunCheckProgram({path, "CorrectCompare"}),
              QStringLiteral("cannot load the library \"%1\": %1: invalid ELF header\n").arg(path));
}

// dlopen alone would search only the loader's folders for a bare name.
TEST(CheckInputError, BareNameIsTakenFromTheCurrentFolder) {
  QTemporaryDir folder;
  ASSERT_TRUE(QFile::copy(Correct, folder.filePath(QStringLiteral("libmine.so"))));
  // The folder is passed as the working directory. Asking for a symbol that does not exist proves
  // that the library itself was found, and the message shows both forms of the name: libmine.so as
  // typed and ./libmine.so as loaded.
  const ProgramRun run = RunCheckProgram({"libmine.so", "NoSuchRoutine"}, folder.path());
  ExpectError(run, QStringLiteral("the library \"libmine.so\" has no symbol \"NoSuchRoutine\": ./libmine.so: "
                                  "undefined symbol: NoSuchRoutine\n"));
}

TEST(CheckInputError, UsageErrors) {
  struct Case {
    QStringList Arguments;
    const char* Message;
  };
  // One argument takes the singular "argument", while none and three take the plural. For
  // --repeat, a missing value and a value outside 1 to 1000 have messages of their own.
  const Case cases[] = {
      {{}, "needs a library and a symbol, got 0 arguments"},
      {{Correct}, "needs a library and a symbol, got 1 argument"},
      {{Correct, "CorrectCompare", "extra"}, "needs a library and a symbol, got 3 arguments"},
      {{Correct, "CorrectCompare", "--fast"}, "unknown option \"--fast\""},
      {{Correct, "CorrectCompare", "--validate-only", "--benchmark-only"},
       "--validate-only and --benchmark-only exclude each other"},
      {{Correct, "CorrectCompare", "--repeat"}, "--repeat needs a value"},
      {{Correct, "CorrectCompare", "--repeat", "0"}, "--repeat needs a whole number from 1 to 1000, not \"0\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Arguments.join(u' ').toStdString());
    // Usage errors add the hint about --help, which the loader errors above do not expect.
    ExpectError(RunCheckProgram(c.Arguments),
                QString::fromUtf8(c.Message) + QStringLiteral("\nTry 'tessarine-check --help'.\n"));
  }
}

TEST(CheckInputError, HelpGoesToStandardOutput) {
  const ProgramRun run = RunCheckProgram({"--help"});
  EXPECT_EQ(run.Status, 0);
  EXPECT_TRUE(run.Out.startsWith(QStringLiteral("Usage: tessarine-check LIBRARY SYMBOL [options]\n")));
  for (const char* option : {"--validate-only", "--benchmark-only", "--memcmp-style", "--repeat N", "--json"})
    EXPECT_TRUE(run.Out.contains(QString::fromUtf8(option))) << option;
  // Help that was asked for is normal output, so standard error stays empty and the status is 0.
  EXPECT_EQ(run.Err, QString());
}

}  // namespace
