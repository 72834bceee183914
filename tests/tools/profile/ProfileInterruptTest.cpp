// SPDX-License-Identifier: MIT
// Ctrl-C and SIGTERM in the middle of a profile: the figures of the points
// measured come out, marked, and the program then ends by the signal.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <chrono>
#include <filesystem>
#include <thread>

#include "FileBytes.h"

// Starts the real program as a child process, interrupts it while it measures, and checks both
// what it wrote and how it ended. InterruptAfterTwoSeconds does the whole run and hands back the
// raw wait status with the two streams; the tests then read these as text or as JSON. The child
// gets this process's environment through environ.
extern char** environ;

namespace {

struct InterruptedRun {
  // As waitpid fills it in: to be read with WIFSIGNALED and WTERMSIG, not as an exit code.
  int WaitStatus = 0;
  std::string Output;
  std::string Errors;
};

// Starts the program on a grid far longer than the test waits, sends Signal
// two seconds after the measurement started, and waits for the end.
InterruptedRun InterruptAfterTwoSeconds(int Signal, bool Json) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("profile-interrupt-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string out = (folder / "out").string();
  const std::string err = (folder / "err").string();
  // With files instead of pipes the child cannot stall on a full pipe, and its error output can be
  // polled while it still runs.
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<std::string> arguments{PROFILE_EXECUTABLE, "CompareMemRTL", "CompareMem_TRV_SSE2_11_a",
                                     "--time",           "300s",          "--rounds",
                                     "5"};
  if (Json) arguments.push_back("--json");
  // These pointers lead into the strings of arguments, so that vector must stay unchanged until
  // the spawn. The null pointer ends the list.
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  EXPECT_EQ(posix_spawn(&child, argv[0], &files, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&files);
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // The progress line on standard error tells that measuring has begun, so a slow start takes
  // nothing from the two seconds. After 60 seconds without it the signal is sent all the same, and
  // the checks in the tests then fail with the output at hand.
  while (ReadFileText(err).find("Profiling ") == std::string::npos && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::this_thread::sleep_for(std::chrono::seconds(2));
  kill(child, Signal);
  InterruptedRun run;
  // Both files are read after the child has ended, when nothing more can be added to them.
  waitpid(child, &run.WaitStatus, 0);
  run.Output = ReadFileText(out);
  run.Errors = ReadFileText(err);
  std::filesystem::remove_all(folder);
  return run;
}

TEST(ProfileInterrupt, EndsAfterTheCurrentPointWithTheFiguresMarkedAndThenByTheSignal) {
  for (const int signal : {SIGINT, SIGTERM}) {
    const InterruptedRun run = InterruptAfterTwoSeconds(signal, false);
    // A normal exit does not pass, not even with a status such as 130: the process itself has to
    // die by the signal.
    ASSERT_TRUE(WIFSIGNALED(run.WaitStatus)) << strsignal(signal) << ": " << run.WaitStatus << "\n" << run.Errors;
    EXPECT_EQ(WTERMSIG(run.WaitStatus), signal);
    EXPECT_NE(run.Errors.find("Interrupted: the figures of the "), std::string::npos) << run.Errors;
    EXPECT_NE(run.Output.find("\nInterrupted after "), std::string::npos) << run.Output.substr(0, 2000);
    EXPECT_NE(run.Output.find("Crossovers:"), std::string::npos);
  }
}

TEST(ProfileInterrupt, TheJsonOfAnInterruptedRunIsWholeAndSaysSo) {
  const InterruptedRun run = InterruptAfterTwoSeconds(SIGINT, true);
  ASSERT_TRUE(WIFSIGNALED(run.WaitStatus)) << run.Errors;
  QJsonParseError error{};
  const QJsonObject json = QJsonDocument::fromJson(QByteArray::fromStdString(run.Output), &error).object();
  ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
  const QJsonObject context = json["context"].toObject();
  EXPECT_TRUE(context["interrupted"].toBool());
  EXPECT_FALSE(context["complete"].toBool());
  // More than none and fewer than all: the signal has to arrive in the middle of the grid for this
  // test to mean anything.
  EXPECT_GT(context["pointsMeasured"].toInt(), 0);
  EXPECT_LT(context["pointsMeasured"].toInt(), context["pointCount"].toInt());
}

}  // namespace
