#pragma once

#include <functional>
#include <string>

// An exclusive advisory lock (flock) on a lock file, held while the object
// lives, so that instances of the program that rewrite one file take turns.
// The lock file is created when missing and removed when the lock is
// released; a waiter that then holds a removed file tries again on the new
// one. Throws std::system_error when the lock file cannot be opened or
// locked, and with EINTR when StopWaiting says so after a signal.
class FileLock {
 public:
  FileLock(std::string Path, const std::function<bool()>& StopWaiting);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  std::string path_;
  int descriptor_ = -1;
};
