// SPDX-License-Identifier: MIT
// GetFileVersionText and GetProgramVersion: the version record is an ELF note
// (ProgramVersionNote.S) found through the program headers of the file on
// disk. The file may be anything, so every offset and size read from it is
// checked against the file before it is used.
#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "SystemInfoUnit.h"

namespace {

constexpr char NoteOwner[] = "Tessarine";  // with its NUL: 10 bytes
constexpr uint32_t VersionNoteType = 1;
constexpr uint32_t VersionNoteSize = 16;
// Real note segments hold a few hundred bytes; anything larger is not ours.
constexpr uint64_t LargestNoteSegment = 1 << 20;

class ElfFile {
 public:
  explicit ElfFile(const std::string& name) : fd_(open(name.c_str(), O_RDONLY | O_CLOEXEC)) {
    struct stat status{};
    // Only regular files: a pipe or a device could block or never end.
    if (fd_ >= 0 && fstat(fd_, &status) == 0 && S_ISREG(status.st_mode))
      size_ = static_cast<uint64_t>(status.st_size);
  }
  ~ElfFile() {
    if (fd_ >= 0) close(fd_);
  }
  ElfFile(const ElfFile&) = delete;
  ElfFile& operator=(const ElfFile&) = delete;

  // True when Size bytes at Offset all lie in the file.
  bool Contains(uint64_t offset, uint64_t size) const {
    return offset <= size_ && size <= size_ - offset;
  }

  // Reads exactly Size bytes at Offset; false when they are not all in the file.
  bool Read(uint64_t offset, void* buffer, uint64_t size) const {
    if (!Contains(offset, size)) return false;
    auto* bytes = static_cast<char*>(buffer);
    while (size > 0) {
      const ssize_t got = pread(fd_, bytes, size, static_cast<off_t>(offset));
      if (got <= 0) return false;
      bytes += got;
      offset += static_cast<uint64_t>(got);
      size -= static_cast<uint64_t>(got);
    }
    return true;
  }

 private:
  int fd_;
  uint64_t size_ = 0;
};

uint32_t Word(const unsigned char* bytes) {
  uint32_t value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

uint64_t AlignUp(uint64_t value, uint64_t alignment) {
  return (value + alignment - 1) / alignment * alignment;
}

// Looks for our note among the notes of one segment; Description receives
// its four words.
bool FindVersionNote(const std::vector<unsigned char>& notes, uint64_t alignment,
                     uint32_t (&description)[4]) {
  uint64_t at = 0;
  while (notes.size() - at >= 12) {
    const uint64_t nameSize = Word(&notes[at]);
    const uint64_t descriptionSize = Word(&notes[at + 4]);
    const uint32_t type = Word(&notes[at + 8]);
    const uint64_t nameAt = at + 12;
    const uint64_t descriptionAt = nameAt + AlignUp(nameSize, alignment);
    const uint64_t next = descriptionAt + AlignUp(descriptionSize, alignment);
    if (descriptionAt > notes.size() || descriptionSize > notes.size() - descriptionAt)
      return false;  // a note that runs past its segment: nothing after it is trustworthy
    if (type == VersionNoteType && nameSize == sizeof NoteOwner &&
        std::memcmp(&notes[nameAt], NoteOwner, sizeof NoteOwner) == 0 &&
        descriptionSize >= VersionNoteSize) {
      for (int i = 0; i < 4; ++i) description[i] = Word(&notes[descriptionAt + 4 * i]);
      return true;
    }
    if (next <= at || next > notes.size()) return false;
    at = next;
  }
  return false;
}

// The program headers of an ELF file of either class, little-endian.
template <class Header, class ProgramHeader>
bool ReadVersionNote(const ElfFile& file, uint32_t (&description)[4]) {
  Header header;
  if (!file.Read(0, &header, sizeof header)) return false;
  if (header.e_phentsize < sizeof(ProgramHeader) || header.e_phnum == 0) return false;
  if (!file.Contains(header.e_phoff, uint64_t{header.e_phnum} * header.e_phentsize)) return false;
  for (uint64_t index = 0; index < header.e_phnum; ++index) {
    ProgramHeader program;
    if (!file.Read(header.e_phoff + index * header.e_phentsize, &program, sizeof program))
      return false;
    if (program.p_type != PT_NOTE || program.p_filesz > LargestNoteSegment ||
        !file.Contains(program.p_offset, program.p_filesz))
      continue;
    std::vector<unsigned char> notes(program.p_filesz);
    if (!file.Read(program.p_offset, notes.data(), notes.size())) continue;
    // Notes are padded to 4 bytes, or to 8 in segments aligned to 8.
    const uint64_t alignment = program.p_align == 8 ? 8 : 4;
    if (FindVersionNote(notes, alignment, description)) return true;
  }
  return false;
}

bool ReadVersionRecord(const std::string& fileName, uint32_t (&description)[4]) {
  const ElfFile file(fileName);
  unsigned char ident[EI_NIDENT];
  if (!file.Read(0, ident, sizeof ident)) return false;
  if (std::memcmp(ident, ELFMAG, SELFMAG) != 0 || ident[EI_DATA] != ELFDATA2LSB) return false;
  if (ident[EI_CLASS] == ELFCLASS64) return ReadVersionNote<Elf64_Ehdr, Elf64_Phdr>(file, description);
  if (ident[EI_CLASS] == ELFCLASS32) return ReadVersionNote<Elf32_Ehdr, Elf32_Phdr>(file, description);
  return false;
}

}  // namespace

void GetFileVersionText(const std::string& FileName, VersionNumbers& Numbers,
                        bool UseProductVersion, std::string& Text) {
  Numbers = VersionNumbers{};
  uint32_t description[4];
  if (!ReadVersionRecord(FileName, description)) {
    Text = "No version info";
    return;
  }
  const uint32_t high = description[UseProductVersion ? 2 : 0];
  const uint32_t low = description[UseProductVersion ? 3 : 1];
  Numbers = {high >> 16, high & 0xFFFF, low >> 16, low & 0xFFFF};
  char text[48];
  std::snprintf(text, sizeof text, "%u.%u.%u.%u", Numbers.Major, Numbers.Minor, Numbers.Release,
                Numbers.Build);
  Text = text;
}

std::string GetProgramVersion() {
  VersionNumbers numbers{};
  std::string text;
  GetFileVersionText("/proc/self/exe", numbers, false, text);
  char version[40];
  std::snprintf(version, sizeof version, "%u.%u.%u", numbers.Major, numbers.Minor, numbers.Release);
  return version;
}
