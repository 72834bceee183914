// SPDX-License-Identifier: MIT
#include "WholeFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <random>
#include <system_error>
#include <utility>

namespace {

[[noreturn]] void ThrowSystemError(int Error, const char* Call) {
  throw std::system_error(Error, std::generic_category(), Call);
}

// Closes a descriptor and removes its temporary file unless released.
// The file is locked (flock) from its creation until it is renamed or
// removed, through a second descriptor that outlives the checked close: a
// temporary nobody holds locked is a killed rewrite's, which the next
// rewrite of the same file removes.
class TemporaryFile {
 public:
  TemporaryFile(int Descriptor, int Lock, std::string Path)
      : descriptor_(Descriptor), lock_(Lock), path_(std::move(Path)) {}
  TemporaryFile(TemporaryFile&& Other) noexcept
      : descriptor_(std::exchange(Other.descriptor_, -1)), lock_(std::exchange(Other.lock_, -1)),
        path_(std::move(Other.path_)) {
    Other.path_.clear();
  }
  ~TemporaryFile() {
    if (descriptor_ >= 0) close(descriptor_);
    if (!path_.empty()) unlink(path_.c_str());
    if (lock_ >= 0) close(lock_);
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  int Descriptor() const { return descriptor_; }
  const std::string& Path() const { return path_; }
  // Closes the descriptor and reports close's own error; the lock stays.
  int Close() {
    const int result = close(descriptor_);
    // Forgotten even when close fails: Linux has released the number by then, and a second close
    // could hit a descriptor another thread just opened.
    descriptor_ = -1;
    return result;
  }
  // An empty path disarms the unlink in the destructor. Call it once the rename has succeeded.
  void Keep() { path_.clear(); }

 private:
  int descriptor_;
  int lock_;
  std::string path_;
};

// Whether Path still names the file open as Descriptor (a cleaner may have
// removed it between its creation and its lock).
bool NamesOpenFile(const std::string& Path, int Descriptor) {
  struct stat named = {};
  struct stat open = {};
  return lstat(Path.c_str(), &named) == 0 && fstat(Descriptor, &open) == 0 && named.st_dev == open.st_dev &&
         named.st_ino == open.st_ino;
}

constexpr char TemporaryMark[] = ".partial-";
constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr size_t RandomLetters = 6;

// A new file beside Target, created with O_EXCL under a random name, with the
// permissions a new file gets (umask applied).
TemporaryFile CreateTemporaryBeside(const std::string& Target) {
  std::random_device seed;
  std::mt19937 random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string path = Target + TemporaryMark;
    for (size_t n = 0; n < RandomLetters; ++n) path += Letters[random() % (sizeof(Letters) - 1)];
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) {
      if (errno != EEXIST) ThrowSystemError(errno, "open");
      continue;
    }
    const int lock = fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
    if (lock < 0) {
      const int error = errno;
      close(descriptor);
      unlink(path.c_str());
      ThrowSystemError(error, "fcntl");
    }
    while (flock(lock, LOCK_EX) != 0 && errno == EINTR) {
    }
    if (NamesOpenFile(path, descriptor)) return TemporaryFile(descriptor, lock, std::move(path));
    close(descriptor);
    close(lock);
  }
  ThrowSystemError(EEXIST, "open");
}

// write may accept fewer bytes than asked: if 4 of 10 go out, the view shrinks to the last 6 and
// the loop goes on. A call interrupted by a signal is repeated with the same bytes.
void WriteAll(int Descriptor, std::string_view Bytes) {
  while (!Bytes.empty()) {
    const ssize_t written = write(Descriptor, Bytes.data(), Bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      ThrowSystemError(errno, "write");
    }
    Bytes.remove_prefix(static_cast<size_t>(written));
  }
}

}  // namespace

FileKind KindOfFile(const std::string& Path) {
  struct stat status = {};
  if (stat(Path.c_str(), &status) != 0) {
    // stat follows links, so a link whose target does not exist also counts as Missing.
    if (errno == ENOENT) return FileKind::Missing;
    ThrowSystemError(errno, "stat");
  }
  if (S_ISREG(status.st_mode)) return FileKind::Regular;
  if (S_ISDIR(status.st_mode)) return FileKind::Directory;
  if (S_ISFIFO(status.st_mode)) return FileKind::Fifo;
  if (S_ISSOCK(status.st_mode)) return FileKind::Socket;
  return FileKind::Device;
}

std::string NotRegularReason(FileKind Kind) {
  switch (Kind) {
    case FileKind::Missing:
    case FileKind::Regular: return "";
    case FileKind::Directory: return std::strerror(EISDIR);
    case FileKind::Fifo: return "Is a FIFO, not a regular file";
    case FileKind::Device: return "Is a device, not a regular file";
    case FileKind::Socket: return "Is a socket, not a regular file";
  }
  return "";
}

std::optional<std::string> ReadWholeFile(const std::string& Path) {
  const int descriptor = open(Path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) {
    if (errno == ENOENT) return std::nullopt;
    ThrowSystemError(errno, "open");
  }
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t count = read(descriptor, buffer, sizeof buffer);
    if (count == 0) break;
    if (count < 0) {
      if (errno == EINTR) continue;
      // Saved first, because close may change errno.
      const int error = errno;
      close(descriptor);
      ThrowSystemError(error, "read");
    }
    bytes.append(buffer, static_cast<size_t>(count));
  }
  close(descriptor);
  return bytes;
}

namespace {

// The file a rewrite of Path replaces: the file a symbolic link names.
std::string RewriteTarget(const std::string& Path, struct stat& Existing, bool& Exists) {
  Exists = stat(Path.c_str(), &Existing) == 0;
  if (!Exists && errno != ENOENT) ThrowSystemError(errno, "stat");
  if (!Exists) return Path;
  char resolved[PATH_MAX];
  // Resolving the link matters because rename replaces the link itself, not the file it names.
  if (realpath(Path.c_str(), resolved) == nullptr) ThrowSystemError(errno, "realpath");
  return resolved;
}

// The error of a name taken by what is no regular file: EISDIR for a folder,
// else a code of our own whose message says what the name is.
class FileKindCategory : public std::error_category {
 public:
  const char* name() const noexcept override { return "file kind"; }
  // The code's number is the FileKind itself, so the message can be looked up from it.
  std::string message(int Kind) const override { return NotRegularReason(static_cast<FileKind>(Kind)); }
};

[[noreturn]] void ThrowNotRegular(FileKind Kind) {
  // Static because an error_code keeps a pointer to its category, which must outlive the thrown
  // exception.
  static const FileKindCategory category;
  if (Kind == FileKind::Directory) ThrowSystemError(EISDIR, "replace");
  throw std::system_error(static_cast<int>(Kind), category, "replace");
}

// Removes the temporary file Path unless a rewrite holds it locked; a
// link, a folder or anything else that is no regular file stays.
int RemoveIfNobodyWrites(const std::string& Path) {
  int descriptor = open(Path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0 && errno == EACCES) descriptor = open(Path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return 0;
  struct stat status = {};
  int removed = 0;
  if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && flock(descriptor, LOCK_EX | LOCK_NB) == 0 &&
      NamesOpenFile(Path, descriptor) && unlink(Path.c_str()) == 0)
    removed = 1;
  close(descriptor);
  return removed;
}

bool IsTemporaryName(const std::string& Name, const std::string& Prefix) {
  // For "a.txt" the prefix "a.txt.partial-" has 14 characters, so a match has exactly 20.
  if (Name.size() != Prefix.size() + RandomLetters || Name.compare(0, Prefix.size(), Prefix) != 0) return false;
  return Name.find_first_not_of(Letters, Prefix.size()) == std::string::npos;
}

}  // namespace

void ReplaceWholeFile(const std::string& Path, std::string_view Bytes) {
  struct stat existing = {};
  bool exists = false;
  const std::string target = RewriteTarget(Path, existing, exists);
  if (exists && !S_ISREG(existing.st_mode)) ThrowNotRegular(KindOfFile(target));
  // access names the reason: EACCES, EROFS, or EPERM for an immutable file.
  if (exists && access(target.c_str(), W_OK) != 0) ThrowSystemError(errno, "access");
  RemoveLeftoverTemporaries(Path);

  TemporaryFile temporary = CreateTemporaryBeside(target);
  if (exists) {
    // Owner and group first: a change of owner clears the set-ID bits that
    // fchmod then puts back. Only root may give a file away; others keep it.
    if (fchown(temporary.Descriptor(), existing.st_uid, existing.st_gid) != 0 && errno != EPERM)
      ThrowSystemError(errno, "fchown");
    if (fchmod(temporary.Descriptor(), existing.st_mode & 07777) != 0) ThrowSystemError(errno, "fchmod");
  }
  WriteAll(temporary.Descriptor(), Bytes);
  if (fsync(temporary.Descriptor()) != 0) ThrowSystemError(errno, "fsync");
  if (temporary.Close() != 0) ThrowSystemError(errno, "close");
  if (rename(temporary.Path().c_str(), target.c_str()) != 0) ThrowSystemError(errno, "rename");
  temporary.Keep();
}

int RemoveLeftoverTemporaries(const std::string& Path) {
  struct stat existing = {};
  bool exists = false;
  const std::string target = RewriteTarget(Path, existing, exists);
  const size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
  const std::string prefix = (slash == std::string::npos ? target : target.substr(slash + 1)) + TemporaryMark;
  DIR* const directory = opendir(folder.c_str());
  if (directory == nullptr) return 0;
  int removed = 0;
  while (const dirent* entry = readdir(directory)) {
    const std::string name = entry->d_name;
    if (!IsTemporaryName(name, prefix)) continue;
    const std::string path = (slash == std::string::npos ? "" : folder) + name;
    removed += RemoveIfNobodyWrites(path);
  }
  closedir(directory);
  return removed;
}
