// SPDX-License-Identifier: MIT
#include "CPUIDDump.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iterator>

#include "CPUIDDumpLine.h"

namespace {

// The start of a line for a message, with anything unprintable as '?'.
std::string Shown(std::string_view line) {
  std::string shown(line.substr(0, 80));
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < ' ' || static_cast<unsigned char>(c) > '~') c = '?';
  return shown;
}

[[noreturn]] void ThrowUnreadable(const std::string& fileName, int error) {
  throw CPUIDDumpError(fileName + ": cannot be read: " + std::strerror(error));
}

[[noreturn]] void ThrowTooLarge(const std::string& fileName) {
  throw CPUIDDumpError(fileName + ": larger than " + std::to_string(MaxCPUIDDumpBytes >> 20) +
                       " MiB, too large for a CPUID dump");
}

// Closes the descriptor on every way out.
class OpenFile {
 public:
  explicit OpenFile(int descriptor) : descriptor_(descriptor) {}
  ~OpenFile() {
    if (descriptor_ >= 0) close(descriptor_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int Descriptor() const { return descriptor_; }

 private:
  int descriptor_;
};

// The file's bytes: a regular file of at most MaxCPUIDDumpBytes. O_NONBLOCK
// keeps open from waiting for a FIFO's writer; the checks use the opened
// file, so a name replaced in between cannot slip past them.
std::string ReadDumpFile(const std::string& fileName) {
  const OpenFile file(open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (file.Descriptor() < 0) ThrowUnreadable(fileName, errno);
  struct stat status = {};
  if (fstat(file.Descriptor(), &status) != 0) ThrowUnreadable(fileName, errno);
  if (S_ISDIR(status.st_mode)) ThrowUnreadable(fileName, EISDIR);
  if (!S_ISREG(status.st_mode)) throw CPUIDDumpError(fileName + ": not a regular file");
  if (static_cast<uint64_t>(status.st_size) > MaxCPUIDDumpBytes) ThrowTooLarge(fileName);

  // Read to the end, not to st_size: the file may still grow (or be one of
  // the kernel's files, which give their size as 0).
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t count = read(file.Descriptor(), buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) ThrowUnreadable(fileName, errno);
    if (count == 0) return bytes;
    if (bytes.size() + static_cast<size_t>(count) > MaxCPUIDDumpBytes) ThrowTooLarge(fileName);
    bytes.append(buffer, static_cast<size_t>(count));
  }
}

}  // namespace

RecordedMachine ParseCPUIDDump(std::string_view Text, const std::string& Name) {
  RecordedMachine machine;
  size_t number = 0;
  uint32_t previousLeaf = 0;
  bool header = false;
  while (!Text.empty()) {
    ++number;
    const size_t end = Text.find('\n');
    std::string_view line = Text.substr(0, end);
    Text.remove_prefix(end == std::string_view::npos ? Text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    DumpRegisterLine read{};
    const DumpLineKind kind = ReadDumpLine(line, read);
    if (kind == DumpLineKind::Other) continue;
    if (kind == DumpLineKind::ProcessorHeader) {
      header = true;
      continue;
    }
    if (kind == DumpLineKind::Malformed)
      throw CPUIDDumpError(Name + ": line " + std::to_string(number) +
                           ": malformed CPUID register line: " + Shown(line));
    // A block once begun always holds a register line, so each of these
    // starts exactly one processor.
    if (machine.Processors.empty() || header || read.Leaf == 0 || read.Leaf < previousLeaf)
      machine.Processors.emplace_back();
    header = false;
    RecordedProcessor& processor = machine.Processors.back();
    const uint32_t subLeaf = read.HasSubLeaf ? read.SubLeaf : processor.SubLeavesOf(read.Leaf);
    processor.Record(read.Leaf, subLeaf, read.Registers);
    previousLeaf = read.Leaf;
  }
  if (machine.Processors.empty()) throw CPUIDDumpError(Name + ": holds no CPUID register line");
  return machine;
}

RecordedMachine ParseCPUIDDump(std::istream& Text, const std::string& Name) {
  const std::string bytes{std::istreambuf_iterator<char>(Text), std::istreambuf_iterator<char>()};
  if (Text.bad()) throw CPUIDDumpError(Name + ": cannot be read");
  return ParseCPUIDDump(std::string_view(bytes), Name);
}

RecordedMachine ReadCPUIDDump(const std::string& FileName) {
  return ParseCPUIDDump(std::string_view(ReadDumpFile(FileName)), FileName);
}
