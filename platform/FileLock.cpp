#include "FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace {

[[noreturn]] void ThrowSystemError(int Error, const char* Call) {
  throw std::system_error(Error, std::generic_category(), Call);
}

// Whether Descriptor is still the file that Path names.
bool StillNamed(int Descriptor, const std::string& Path) {
  struct stat held = {};
  struct stat named = {};
  if (fstat(Descriptor, &held) != 0 || stat(Path.c_str(), &named) != 0) return false;
  return held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

}  // namespace

FileLock::FileLock(std::string Path, const std::function<bool()>& StopWaiting) : path_(std::move(Path)) {
  for (;;) {
    const int descriptor = open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (descriptor < 0) ThrowSystemError(errno, "open");
    while (flock(descriptor, LOCK_EX) != 0) {
      const int error = errno;
      if (error == EINTR && !StopWaiting()) continue;
      close(descriptor);
      ThrowSystemError(error, "flock");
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
