// SPDX-License-Identifier: MIT
#include "CPUIDDump.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <system_error>
#include <vector>

#include "CPUIDDumpLine.h"

const char* const CPUIDDumpForms =
    "\"CPUID 00000001: 000206A7-00100800-1FBAE3FF-BFEBFBFF\", "
    "\"0x00000001 0x00: eax=0x000206a7 ebx=0x00100800 ecx=0x1fbae3ff edx=0xbfebfbff\", "
    "\"0x00000001 0x000206A7 0x00100800 0x1FBAE3FF 0xBFEBFBFF\", "
    "\"basic_cpuid[1]=000206a7 00100800 1fbae3ff bfebfbff\", "
    "\"1 1 0 0 0 => 206a7 100800 1fbae3ff bfebfbff\" in a file or a folder of them";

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

// The first line that is not blank and not read, for the message of a text
// without any register line.
struct FirstOtherLine {
  size_t Number = 0;  // 0: every line is blank
  std::string Shown;
};

[[noreturn]] void ThrowNoRegisterLine(const std::string& name, const FirstOtherLine& other) {
  std::string what = name + ": holds no CPUID register line in a form read here (" + CPUIDDumpForms + "); ";
  what += other.Number == 0 ? std::string("every line of it is blank")
                            : "line " + std::to_string(other.Number) + " is none of them: " + other.Shown;
  throw CPUIDDumpError(what);
}

// Whether a register line of this form starts a processor's block. The
// published and raw forms start again from a lower leaf; the save form
// lists its sub-leaf arrays after the extended leaves, so only leaf 0 starts
// a block there; a per-processor file is one block.
bool StartsBlock(const DumpRegisterLine& line, uint32_t previousLeaf) {
  switch (line.Form) {
    case DumpLineForm::Saved:
      return line.Leaf == 0;
    case DumpLineForm::PerProcessor:
      return false;
    case DumpLineForm::Published:
    case DumpLineForm::CpuidRaw:
    case DumpLineForm::Words:
      break;
  }
  return line.Leaf == 0 || line.Leaf < previousLeaf;
}

// Appends the blocks of Text to Machine; throws for a malformed line.
FirstOtherLine ParseInto(std::string_view text, const std::string& name, RecordedMachine& machine) {
  FirstOtherLine other;
  const size_t processorsBefore = machine.Processors.size();
  size_t number = 0;
  uint32_t previousLeaf = 0;
  bool header = false;
  while (!text.empty()) {
    ++number;
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    DumpRegisterLine read{};
    const DumpLineKind kind = ReadDumpLine(line, read);
    if (kind == DumpLineKind::Other) {
      if (other.Number == 0 && line.find_first_not_of(" \t\f\v") != std::string_view::npos)
        other = {number, Shown(line)};
      continue;
    }
    if (kind == DumpLineKind::ProcessorHeader) {
      header = true;
      continue;
    }
    if (kind == DumpLineKind::Malformed)
      throw CPUIDDumpError(name + ": line " + std::to_string(number) +
                           ": malformed CPUID register line: " + Shown(line));
    // A block once begun always holds a register line, so each of these
    // starts exactly one processor.
    if (machine.Processors.size() == processorsBefore || header || StartsBlock(read, previousLeaf))
      machine.Processors.emplace_back();
    header = false;
    RecordedProcessor& processor = machine.Processors.back();
    const uint32_t subLeaf = read.HasSubLeaf ? read.SubLeaf : processor.SubLeavesOf(read.Leaf);
    processor.Record(read.Leaf, subLeaf, read.Registers);
    previousLeaf = read.Leaf;
  }
  return other;
}

// Orders file names as people count: pu2 before pu10.
bool NaturalLess(const std::string& a, const std::string& b) {
  size_t i = 0;
  size_t j = 0;
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  while (i < a.size() && j < b.size()) {
    if (digit(a[i]) && digit(b[j])) {
      size_t endA = i;
      size_t endB = j;
      while (endA < a.size() && digit(a[endA])) ++endA;
      while (endB < b.size() && digit(b[endB])) ++endB;
      const std::string_view numberA = std::string_view(a).substr(i, endA - i);
      const std::string_view numberB = std::string_view(b).substr(j, endB - j);
      const size_t zerosA = std::min(numberA.find_first_not_of('0'), numberA.size());
      const size_t zerosB = std::min(numberB.find_first_not_of('0'), numberB.size());
      const std::string_view valueA = numberA.substr(zerosA);
      const std::string_view valueB = numberB.substr(zerosB);
      if (valueA.size() != valueB.size()) return valueA.size() < valueB.size();
      if (valueA != valueB) return valueA < valueB;
      i = endA;
      j = endB;
    } else {
      if (a[i] != b[j]) return a[i] < b[j];
      ++i;
      ++j;
    }
  }
  return a.size() - i < b.size() - j;
}

// A folder as hwloc-gather-cpuid writes it: a file per logical processor
// (pu0, pu1, ...) beside files of other content, which are skipped. The
// processors are in the order of the file names.
RecordedMachine ReadFolder(const std::string& folderName) {
  std::vector<std::string> files;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(folderName, error), end; !error && entry != end;
       entry.increment(error)) {
    std::error_code typeError;
    if (entry->is_regular_file(typeError)) files.push_back(entry->path().filename().string());
  }
  if (error) ThrowUnreadable(folderName, error.value());
  std::sort(files.begin(), files.end(), NaturalLess);

  RecordedMachine machine;
  size_t bytes = 0;
  for (const std::string& file : files) {
    const std::string path = (std::filesystem::path(folderName) / file).string();
    const std::string text = ReadDumpFile(path);
    bytes += text.size();
    if (bytes > MaxCPUIDDumpBytes) ThrowTooLarge(folderName);
    ParseInto(text, path, machine);
  }
  if (machine.Processors.empty())
    throw CPUIDDumpError(folderName +
                         ": a folder, and none of its files holds a CPUID register line (a folder "
                         "as hwloc-gather-cpuid writes it holds a file per logical processor: pu0, "
                         "pu1, ...)");
  return machine;
}

}  // namespace

RecordedMachine ParseCPUIDDump(std::string_view Text, const std::string& Name) {
  RecordedMachine machine;
  const FirstOtherLine other = ParseInto(Text, Name, machine);
  if (machine.Processors.empty()) ThrowNoRegisterLine(Name, other);
  return machine;
}

RecordedMachine ParseCPUIDDump(std::istream& Text, const std::string& Name) {
  const std::string bytes{std::istreambuf_iterator<char>(Text), std::istreambuf_iterator<char>()};
  if (Text.bad()) throw CPUIDDumpError(Name + ": cannot be read");
  return ParseCPUIDDump(std::string_view(bytes), Name);
}

RecordedMachine ReadCPUIDDump(const std::string& FileName) {
  struct stat status = {};
  if (stat(FileName.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) return ReadFolder(FileName);
  return ParseCPUIDDump(std::string_view(ReadDumpFile(FileName)), FileName);
}
