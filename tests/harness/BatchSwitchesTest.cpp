// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "BatchSwitches.h"
#include "FakeBatchWindow.h"
#include "HarnessError.h"

namespace {

// An argument counts only as exactly two characters, so joined letters, a double dash, a backslash
// or a trailing space set nothing. Unknown arguments are ignored without an error, and the order
// does not matter.
TEST(BatchSwitches, AreADashOrSlashAndTheLetterInEitherCase) {
  struct Case {
    QStringList Arguments;
    bool Clear, Benchmark, Validate;
  };
  const Case cases[] = {
      {{"-c", "-v"}, true, false, true},
      {{"/C", "/V"}, true, false, true},
      {{"-V", "/c"}, true, false, true},
      {{"/b"}, false, true, false},
      {{"-B", "-V"}, false, true, true},
      {{"-X"}, false, false, false},
      {{"v"}, false, false, false},
      {{"-cv"}, false, false, false},
      {{"--v"}, false, false, false},
      {{"-v "}, false, false, false},
      {{"\\v"}, false, false, false},
      {{"-"}, false, false, false},
      {{""}, false, false, false},
      {{}, false, false, false},
  };
  for (const Case& c : cases) {
    const BatchSwitches switches = ParseBatchSwitches(c.Arguments);
    const std::string arguments = c.Arguments.join(u' ').toStdString();
    EXPECT_EQ(switches.Clear, c.Clear) << arguments;
    EXPECT_EQ(switches.Benchmark, c.Benchmark) << arguments;
    EXPECT_EQ(switches.Validate, c.Validate) << arguments;
  }
}

// Each test starts with all three files present in a fresh folder, so a deletion shows in
// FilesLeft, and with a fake window that records the calls made on it.
class BatchMessage : public ::testing::Test {
 protected:
  void SetUp() override {
    // The names are filled in by position: validation, benchmark, report.
    names_ = {folder_.filePath("validation.txt"), folder_.filePath("benchmark.txt"),
              folder_.filePath("report.txt")};
    for (const QString& name : {names_.Validation, names_.Benchmark, names_.Report}) {
      QFile file(name);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write("earlier\r\n");
    }
  }
  // Sorted by name, so the expected lists are in alphabetical order, not in the order of creation.
  QStringList FilesLeft() const { return QDir(folder_.path()).entryList(QDir::Files, QDir::Name); }

  QTemporaryDir folder_;
  ResultFileNames names_;
  FakeBatchWindow window_;
};

TEST_F(BatchMessage, ClearAndValidateDeleteBothResultFilesThenRunValidateAllAndEnd) {
  RunBatchMessage(window_, {"-c", "-v"}, names_);
  // The whole sequence is compared, so an extra, missing or reordered call fails: the window is
  // enabled again before the click, and Terminate comes only after it.
  EXPECT_EQ(window_.Calls, (std::vector<std::string>{"Show", "Disable", "ProcessMessages", "Enable",
                                                          "Click ValidateAllButton", "Terminate"}));
  EXPECT_EQ(FilesLeft(), QStringList{"report.txt"}) << "the report file is never touched";
}

TEST_F(BatchMessage, BenchmarkWinsOverValidateAndKeepsTheFilesWithoutClear) {
  // Validate stands first here, so it is not the order of the arguments that lets Benchmark win.
  RunBatchMessage(window_, {"/V", "/B"}, names_);
  EXPECT_EQ(window_.Calls, (std::vector<std::string>{"Show", "Disable", "ProcessMessages", "Enable",
                                                          "Click BenchmarkAllButton", "Terminate"}));
  EXPECT_EQ(FilesLeft(), (QStringList{"benchmark.txt", "report.txt", "validation.txt"}));
}

TEST_F(BatchMessage, WithoutBenchmarkOrValidateNothingRunsAndTheProgramStaysOpen) {
  // One window serves all three rounds and its calls are not reset, so a call recorded in any
  // round would also fail the later checks.
  for (const QStringList& arguments : {QStringList{"-X"}, QStringList{"v"}, QStringList{"-cv"}}) {
    RunBatchMessage(window_, arguments, names_);
    EXPECT_TRUE(window_.Calls.empty()) << arguments.join(u' ').toStdString();
    EXPECT_EQ(FilesLeft().size(), 3);
  }
  // Clear alone deletes both result files without a call on the window. It has to follow the loop,
  // which counts on all three files being there.
  RunBatchMessage(window_, {"/C"}, names_);
  EXPECT_TRUE(window_.Calls.empty());
  EXPECT_EQ(FilesLeft(), QStringList{"report.txt"});
}

TEST_F(BatchMessage, AFailedRunAllDoesNotEndTheProgram) {
  // The click is recorded before this handler throws, so it is the last call in the list. The
  // error leaves RunBatchMessage before Terminate is reached.
  window_.OnClick = [](CommandButton) { throw HarnessError("Cannot write file"); };
  EXPECT_THROW(RunBatchMessage(window_, {"-V"}, names_), HarnessError);
  EXPECT_EQ(window_.Calls.back(), "Click ValidateAllButton");
}

}  // namespace
