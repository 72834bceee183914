// SPDX-License-Identifier: MIT
#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>

// The process that holds a lock, as the system tells it.
struct LockHolder {
  pid_t Process = 0;
  std::string Name;  // the program's name (/proc/PID/comm); "" when unknown
};

// An exclusive advisory lock (flock) on a lock file, held while the object
// lives, so that instances of the program that rewrite one file take turns.
// The lock file is created when missing and removed when the lock is
// released; a waiter that then holds a removed file tries again on the new
// one. It is opened for reading only, which is all a lock needs, so a stale
// lock file of another user does not stand in the way. When another process
// holds the lock, Waiting (if given) is told once, with the holder when the
// system can tell (/proc/locks), before the wait. The waiter tries every
// 20 ms and asks StopWaiting each time. Throws std::system_error when the
// lock file cannot be opened or locked, and with EINTR when StopWaiting
// says so.
class FileLock {
 public:
  using WaitingNotice = std::function<void(const std::optional<LockHolder>& Holder)>;

  FileLock(std::string Path, const std::function<bool()>& StopWaiting, const WaitingNotice& Waiting = {});
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  std::string path_;
  int descriptor_ = -1;
};

// Who holds a flock on the file open at Descriptor, from /proc/locks; none
// when nobody does or the system cannot tell.
std::optional<LockHolder> FindLockHolder(int Descriptor);
