// SPDX-License-Identifier: MIT
#include "ProgramRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

// Starts a child program with posix_spawn, gathers what it writes through a pipe and returns that
// text with its exit code. RunProgram makes the pipe, lists the child's descriptor changes,
// spawns, reads to end of file and only then waits. The order matters: a child with more output
// than the pipe holds blocks until someone reads, so waiting first would hang both.
extern char** environ;

namespace {

std::runtime_error SystemError(const std::string& what, int error) {
  return std::runtime_error(what + ": " + std::strerror(error));
}

// Closes a pipe end once, on every way out.
class FileDescriptor {
 public:
  explicit FileDescriptor(int Fd = -1) : fd_(Fd) {}
  ~FileDescriptor() { Close(); }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return fd_; }
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    // With -1 stored, the destructor does nothing after an early Close, as for the write end
    // below.
    fd_ = -1;
  }

 private:
  int fd_;
};

class SpawnActions {
 public:
  SpawnActions() { posix_spawn_file_actions_init(&actions_); }
  ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;
  posix_spawn_file_actions_t* Get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

}  // namespace

ProgramRun RunProgram(const std::vector<std::string>& Arguments, const std::filesystem::path& Input) {
  if (Arguments.empty()) throw std::runtime_error("RunProgram: no program");
  int ends[2];
  // O_CLOEXEC closes both original pipe ends in the child at exec; the copies that dup2 makes on
  // descriptors 1 and 2 do not inherit the flag and stay open.
  if (::pipe2(ends, O_CLOEXEC) != 0) throw SystemError("pipe", errno);
  FileDescriptor readEnd(ends[0]);
  FileDescriptor writeEnd(ends[1]);

  SpawnActions actions;
  const std::string input = Input.empty() ? std::string("/dev/null") : Input.string();
  posix_spawn_file_actions_addopen(actions.Get(), STDIN_FILENO, input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(actions.Get(), writeEnd.Get(), STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(actions.Get(), writeEnd.Get(), STDERR_FILENO);

  std::vector<char*> argv;
  for (const std::string& argument : Arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], actions.Get(), nullptr, argv.data(), environ);
  // posix_spawn returns its error number instead of setting errno.
  if (spawned != 0) throw SystemError("cannot start " + Arguments[0], spawned);
  writeEnd.Close();  // the child holds the only write end now: end of file when it exits

  ProgramRun run{-1, {}};
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(readEnd.Get(), buffer, sizeof buffer);
    if (got > 0) {
      run.Output.append(buffer, static_cast<size_t>(got));
    } else if (got == 0 || errno != EINTR) {
      break;
    }
  }
  int status = 0;
  // A signal handler can interrupt the wait, so EINTR only repeats it.
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) throw SystemError("waitpid", errno);
  }
  if (WIFEXITED(status)) run.ExitStatus = WEXITSTATUS(status);
  return run;
}
