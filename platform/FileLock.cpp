// SPDX-License-Identifier: MIT
#include "FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

namespace {

[[noreturn]] void ThrowSystemError(int Error, const char* Call) {
  throw std::system_error(Error, std::generic_category(), Call);
}

// How long a waiter sleeps between two tries: short beside a rewrite.
constexpr useconds_t RetryMicroseconds = 20000;

// Whether Descriptor is still the file that Path names.
bool StillNamed(int Descriptor, const std::string& Path) {
  struct stat held = {};
  struct stat named = {};
  if (fstat(Descriptor, &held) != 0 || stat(Path.c_str(), &named) != 0) return false;
  return held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

std::string ProgramName(pid_t process) {
  std::ifstream comm("/proc/" + std::to_string(process) + "/comm");
  std::string name;
  std::getline(comm, name);
  return name;
}

}  // namespace

std::optional<LockHolder> FindLockHolder(int Descriptor) {
  struct stat held = {};
  if (fstat(Descriptor, &held) != 0) return std::nullopt;
  std::ifstream locks("/proc/locks");
  std::string line;
  // "1: FLOCK  ADVISORY  WRITE 4711 fd:01:123456 0 EOF"; waiters have "->".
  while (std::getline(locks, line)) {
    std::istringstream fields(line);
    std::string number, kind, advisory, access, device;
    long process = 0;
    if (!(fields >> number >> kind) || kind != "FLOCK") continue;
    if (!(fields >> advisory >> access >> process >> device)) continue;
    unsigned deviceMajor = 0, deviceMinor = 0;
    unsigned long inode = 0;
    if (std::sscanf(device.c_str(), "%x:%x:%lu", &deviceMajor, &deviceMinor, &inode) != 3) continue;
    if (deviceMajor != major(held.st_dev) || deviceMinor != minor(held.st_dev) || inode != held.st_ino || process <= 0)
      continue;
    return LockHolder{static_cast<pid_t>(process), ProgramName(static_cast<pid_t>(process))};
  }
  return std::nullopt;
}

FileLock::FileLock(std::string Path, const std::function<bool()>& StopWaiting, const WaitingNotice& Waiting)
    : path_(std::move(Path)) {
  bool told = false;
  for (;;) {
    // Read access is all a lock needs.
    const int descriptor = open(path_.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
    if (descriptor < 0) ThrowSystemError(errno, "open");
    // Tried again and again rather than waited for in one blocking call: an
    // interrupt that comes just before such a call would not end it.
    while (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
      const int error = errno;
      if (error != EWOULDBLOCK && error != EINTR) {
        close(descriptor);
        ThrowSystemError(error, "flock");
      }
      if (Waiting && !told) {
        Waiting(FindLockHolder(descriptor));
        told = true;
      }
      if (StopWaiting()) {
        close(descriptor);
        ThrowSystemError(EINTR, "flock");
      }
      usleep(RetryMicroseconds);
    }
    if (StillNamed(descriptor, path_)) {
      descriptor_ = descriptor;
      return;
    }
    // The holder before us removed the file while we waited for it.
    close(descriptor);
  }
}

FileLock::~FileLock() {
  // Removed while still held, so nobody locks a file that is going away.
  unlink(path_.c_str());
  close(descriptor_);
}
