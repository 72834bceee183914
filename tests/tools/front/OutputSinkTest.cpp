// SPDX-License-Identifier: MIT
#include "OutputSink.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "FileBytes.h"
#include "ProgramErrors.h"

namespace {

// Checks against real files how OutputSink writes and how a failure reaches the exit status. The
// first test writes a regular file, then aims at a FIFO, which must be refused and left in place.
// The second gives a forked child a full standard output and reads its message through a pipe, so
// the test program's own streams stay as they are.
TEST(OutputSink, AFileIsReplacedWholeAndWhatIsNoFileKeepsItsPlace) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("output-sink-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string table = (folder / "table.csv").string();
  const std::string pipe = (folder / "pipe.csv").string();
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);

  OutputSink sink("tessarine-test");
  EXPECT_TRUE(sink.WriteFile(table, "a,b\n"));
  EXPECT_EQ(ReadBytes(QString::fromStdString(table)), "a,b\n");
  EXPECT_EQ(sink.Status(StatusDone), StatusDone);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(sink.WriteFile(pipe, "c,d\n"));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "tessarine-test: cannot write " + pipe + ": Is a FIFO, not a regular file; an earlier file is left as it was\n");
  // The same call returned StatusDone above; one failed write is remembered and changes the
  // answer.
  EXPECT_EQ(sink.Status(StatusDone), StatusFailed);
  struct stat status {};
  ASSERT_EQ(stat(pipe.c_str(), &status), 0);
  EXPECT_TRUE(S_ISFIFO(status.st_mode));
  std::filesystem::remove_all(folder);
}

TEST(OutputSink, AFullStandardOutputIsAFailureWithTheSystemsReason) {
  int errors[2];
  ASSERT_EQ(pipe(errors), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    dup2(errors[1], 2);
    if (std::freopen("/dev/full", "w", stdout) == nullptr) _exit(99);
    OutputSink sink("tessarine-test");
    sink.Print("a result\n");
    // _exit ends the child at once, without returning into the test runner.
    _exit(sink.Status(StatusDone));
  }
  // The read below sees the end only when no write end is open, so the parent must close its own
  // copy first.
  close(errors[1]);
  std::string said;
  char buffer[256];
  for (ssize_t n; (n = read(errors[0], buffer, sizeof buffer)) > 0;) said.append(buffer, size_t(n));
  close(errors[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), StatusFailed);
  EXPECT_EQ(said, "tessarine-test: cannot write to standard output: No space left on device\n");
}

}  // namespace
