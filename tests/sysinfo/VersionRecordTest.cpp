// SPDX-License-Identifier: MIT
#include <elf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "SystemInfoUnit.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Overwrites sizeof(T) bytes in place and never grows the vector, so offset plus that size must
// already lie inside it. The type of the argument therefore decides how many bytes change, which
// is why callers spell out uint16_t{0} or uint64_t{1}. memcpy allows offsets that are not aligned
// for T.
template <class T>
void Put(Bytes& bytes, size_t offset, T value) {
  std::memcpy(&bytes[offset], &value, sizeof value);
}

// One ELF note: owner (with its NUL), type and description words, padded to Align.
Bytes Note(const std::string& owner, uint32_t type, const std::vector<uint32_t>& words,
           size_t align = 4) {
  // Rounds up to a multiple of align: the 10 bytes of "Tessarine" with its NUL become 12, so the
  // version note takes 12 + 12 + 16 = 40 bytes.
  const auto padded = [align](size_t size) { return (size + align - 1) / align * align; };
  Bytes note(12 + padded(owner.size() + 1) + padded(4 * words.size()), 0);
  // The size words hold the unpadded lengths, 10 and 16 for the version note; a reader has to add
  // the padding itself to find what follows.
  Put<uint32_t>(note, 0, static_cast<uint32_t>(owner.size() + 1));
  Put<uint32_t>(note, 4, static_cast<uint32_t>(4 * words.size()));
  Put<uint32_t>(note, 8, type);
  std::memcpy(&note[12], owner.c_str(), owner.size() + 1);
  for (size_t i = 0; i < words.size(); ++i)
    Put<uint32_t>(note, 12 + padded(owner.size() + 1) + 4 * i, words[i]);
  return note;
}

// Each word packs two 16-bit numbers, high half first: 0x00020000 is 2.0 and 0x00010006 is 1.6,
// together 2.0.1.6. The first pair of words is the file version, the second pair the product
// version.
const std::vector<uint32_t> Version2016 = {0x00020000, 0x00010006, 0x00020000, 0x00010006};
Bytes VersionNote() { return Note("Tessarine", 1, Version2016); }
// A well-formed note with a different owner and type, which the reader must step over and never
// take for a version.
Bytes BuildIdNote() { return Note("GNU", 3, {0x11223344, 0x55667788, 0x99AABBCC}); }
Bytes PropertyNote() { return Note("GNU", 5, {0xC0000002, 4, 3, 0}, 8); }

// Align is only copied into p_align; it does not move Content, which ElfImage always starts on an
// 8-byte boundary.
struct Segment {
  uint32_t Type;
  Bytes Content;
  uint64_t Align = 4;
};

// A minimal executable image: ELF header, program headers, then the segments.
template <class Header, class ProgramHeader>
Bytes ElfImage(const std::vector<Segment>& segments, unsigned char elfClass) {
  // Space for the header and the whole program header table is reserved first, so the segments can
  // be appended while their table entries are filled in by offset. For two 64-bit segments that is
  // 64 + 2 * 56 = 176 bytes.
  Bytes image(sizeof(Header) + sizeof(ProgramHeader) * segments.size(), 0);
  Header header{};
  std::memcpy(header.e_ident, ELFMAG, SELFMAG);
  header.e_ident[EI_CLASS] = elfClass;
  header.e_ident[EI_DATA] = ELFDATA2LSB;
  header.e_ident[EI_VERSION] = EV_CURRENT;
  header.e_type = ET_EXEC;
  header.e_machine = elfClass == ELFCLASS64 ? EM_X86_64 : EM_386;
  header.e_version = EV_CURRENT;
  header.e_phoff = sizeof(Header);
  header.e_ehsize = sizeof(Header);
  header.e_phentsize = sizeof(ProgramHeader);
  header.e_phnum = static_cast<uint16_t>(segments.size());
  Put(image, 0, header);
  for (size_t i = 0; i < segments.size(); ++i) {
    while (image.size() % 8 != 0) image.push_back(0);
    ProgramHeader program{};
    program.p_type = segments[i].Type;
    // Must be taken after the padding and before the insert below, when the image size is exactly
    // where the content will start.
    program.p_offset = image.size();
    program.p_filesz = program.p_memsz = segments[i].Content.size();
    program.p_align = segments[i].Align;
    Put(image, sizeof(Header) + i * sizeof(ProgramHeader), program);
    image.insert(image.end(), segments[i].Content.begin(), segments[i].Content.end());
  }
  return image;
}

Bytes Elf64(const std::vector<Segment>& segments) {
  return ElfImage<Elf64_Ehdr, Elf64_Phdr>(segments, ELFCLASS64);
}

// The usual executable: a loadable segment, then one note segment.
Bytes Elf64WithNotes(const Bytes& notes) {
  // The note segment has to stay second, because SecondHeader addresses its program header. With a
  // version note the load segment starts at 176, the notes at 208, and the file is 248 bytes long.
  return Elf64({{PT_LOAD, Bytes(32, 0x90), 8}, {PT_NOTE, notes}});
}

// File offset of the second entry in a 64-bit program header table, 64 + 56 = 120.
constexpr size_t SecondHeader = sizeof(Elf64_Ehdr) + sizeof(Elf64_Phdr);

// Temporary files, removed at the end of the test.
class TemporaryFiles {
 public:
  // Files live as long as this object, so tests declare it outside their loops and may read a
  // returned name until the end of the test.
  ~TemporaryFiles() {
    for (const std::string& name : names_) unlink(name.c_str());
  }
  std::string Write(const Bytes& content) {
    // A writable array, since mkstemp replaces the X characters in place with the name it chose.
    char name[] = "/tmp/version-record-XXXXXX";
    const int fd = mkstemp(name);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(write(fd, content.data(), content.size()), static_cast<ssize_t>(content.size()));
    close(fd);
    names_.push_back(name);
    return name;
  }

 private:
  std::vector<std::string> names_;
};

std::string VersionText(const std::string& fileName, bool useProductVersion = false) {
  // The nines and "untouched" are sentinels: if GetFileVersionText returned without setting its
  // outputs, they would show up in the comparisons. A failure has to clear the four numbers as
  // well as set the text.
  VersionNumbers numbers{9, 9, 9, 9};
  std::string text = "untouched";
  GetFileVersionText(fileName, numbers, useProductVersion, text);
  if (text == "No version info") {
    EXPECT_EQ(numbers.Major + numbers.Minor + numbers.Release + numbers.Build, 0u) << fileName;
  }
  return text;
}

Bytes ReadWholeFile(const std::string& name) {
  std::ifstream file(name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Where our note starts in an executable: its header words, then the owner.
size_t VersionNoteOffset(const Bytes& file) {
  const Bytes note = VersionNote();
  // 22 bytes are the 12 header bytes plus the 10 of the owner with its NUL. The description is
  // left out, so the search does not depend on the version numbers.
  const Bytes start(note.begin(), note.begin() + 22);
  const auto found = std::search(file.begin(), file.end(), start.begin(), start.end());
  // 0 can stand for "not found" because an ELF file begins with its own header, never with a note.
  return found == file.end() ? 0 : static_cast<size_t>(found - file.begin());
}

TEST(VersionRecord, ReadsTheRecordOfTheToolAndOfThisProcess) {
  VersionNumbers numbers{};
  std::string text;
  GetFileVersionText(TESSARINE_EXECUTABLE, numbers, false, text);
  EXPECT_EQ(text, "2.0.1.6");
  EXPECT_EQ(numbers.Major, 2u);
  EXPECT_EQ(numbers.Minor, 0u);
  EXPECT_EQ(numbers.Release, 1u);
  EXPECT_EQ(numbers.Build, 6u);
  EXPECT_EQ(VersionText(TESSARINE_EXECUTABLE, true), "2.0.1.6");
  // On Linux this link leads to the running test binary, so the test program must carry the record
  // too.
  EXPECT_EQ(VersionText("/proc/self/exe"), "2.0.1.6");
  // The program version has three parts; the build number 6 is left off.
  EXPECT_EQ(GetProgramVersion(), "2.0.1");
}

TEST(VersionRecord, FindsTheNoteWhereverTheFileKeepsIt) {
  const struct {
    const char* Name;
    Bytes File;
    const char* FileVersion;
    const char* ProductVersion;
  } cases[] = {
      {"alone", Elf64WithNotes(VersionNote()), "2.0.1.6", "2.0.1.6"},
      {"file and product version differ",
       Elf64WithNotes(Note("Tessarine", 1, {0x00010002, 0x00030004, 0x00050006, 0x00070008})),
       "1.2.3.4", "5.6.7.8"},
      {"after another note", Elf64WithNotes([] {
         // The build ID note is 12 + 4 + 12 = 28 bytes, a multiple of 4, so the version note can
         // follow directly without extra padding.
         Bytes notes = BuildIdNote();
         const Bytes version = VersionNote();
         notes.insert(notes.end(), version.begin(), version.end());
         return notes;
       }()),
       "2.0.1.6", "2.0.1.6"},
      {"in a second note segment, after an 8-aligned one",
       Elf64({{PT_NOTE, PropertyNote(), 8}, {PT_LOAD, Bytes(16, 0), 8}, {PT_NOTE, VersionNote()}}),
       "2.0.1.6", "2.0.1.6"},
      {"32-bit file",
       ElfImage<Elf32_Ehdr, Elf32_Phdr>({{PT_NOTE, VersionNote()}}, ELFCLASS32), "2.0.1.6",
       "2.0.1.6"},
  };
  TemporaryFiles files;
  for (const auto& file : cases) {
    SCOPED_TRACE(file.Name);
    const std::string name = files.Write(file.File);
    EXPECT_EQ(VersionText(name, false), file.FileVersion);
    EXPECT_EQ(VersionText(name, true), file.ProductVersion);
  }
}

TEST(VersionRecord, AnyOtherFileGivesNoVersionInfo) {
  using Mutation = std::function<void(Bytes&)>;
  // The returned lambda captures field and value by copy, so it stays valid after this helper has
  // returned.
  const auto header = [](size_t field, auto value) -> Mutation {
    return [=](Bytes& file) { Put(file, field, value); };
  };
  // Fits only files laid out by Elf64WithNotes, where the second program header describes the
  // notes.
  const auto noteProgramHeader = [](size_t field, auto value) -> Mutation {
    return [=](Bytes& file) { Put(file, SecondHeader + field, value); };
  };
  const Bytes good = Elf64WithNotes(VersionNote());
  const size_t noteAt = VersionNoteOffset(good);
  // Fields are byte offsets into the note: 0 is the owner size, 4 the description size, 8 the
  // type.
  const auto note = [noteAt](size_t field, uint32_t value) -> Mutation {
    return [=](Bytes& file) { Put(file, noteAt + field, value); };
  };
  // Rows based on good change one thing in a file that would otherwise be read. The wrapping ones
  // aim at unchecked sums: a table offset of 2^64 - 16 plus 112 bytes of headers comes to 96,
  // which looks inside the file. An owner size of 9 still pads to 12, so only the length itself
  // tells it from the right one.
  const struct {
    const char* Name;
    Bytes Base;
    Mutation Change;
  } cases[] = {
      {"empty file", {}, nullptr},
      {"text file", Bytes{'#', '!', '/', 'b', 'i', 'n', '/', 's', 'h', '\n'}, nullptr},
      {"only other notes", Elf64WithNotes(BuildIdNote()), nullptr},
      {"our note in a loadable segment", Elf64({{PT_LOAD, VersionNote()}}), nullptr},
      {"no program headers", good, header(offsetof(Elf64_Ehdr, e_phnum), uint16_t{0})},
      {"bad magic", good, header(1, 'X')},
      {"big-endian", good, header(EI_DATA, char{ELFDATA2MSB})},
      {"unknown class", good, header(EI_CLASS, char{ELFCLASSNONE})},
      {"program header entries too small", good,
       header(offsetof(Elf64_Ehdr, e_phentsize), uint16_t{16})},
      {"program headers past the end", good, header(offsetof(Elf64_Ehdr, e_phoff), uint64_t{1} << 40)},
      {"program header offset wraps around", good,
       header(offsetof(Elf64_Ehdr, e_phoff), ~uint64_t{0} - 15)},
      {"65535 program headers", good, header(offsetof(Elf64_Ehdr, e_phnum), uint16_t{0xFFFF})},
      {"note segment past the end", good,
       noteProgramHeader(offsetof(Elf64_Phdr, p_offset), uint64_t{1} << 32)},
      {"note segment longer than the file", good,
       noteProgramHeader(offsetof(Elf64_Phdr, p_filesz), uint64_t{good.size()})},
      {"note segment offset wraps around", good,
       noteProgramHeader(offsetof(Elf64_Phdr, p_offset), ~uint64_t{0} - 7)},
      {"note segment of 2^63 bytes", good,
       noteProgramHeader(offsetof(Elf64_Phdr, p_filesz), uint64_t{1} << 63)},
      {"owner size 0xFFFFFFFF", good, note(0, 0xFFFFFFFF)},
      {"description size 0xFFFFFFF0", good, note(4, 0xFFFFFFF0)},
      {"description of 8 bytes", good, note(4, 8)},
      {"owner of 9 bytes", good, note(0, 9)},
      {"other owner", good, [noteAt](Bytes& file) { file[noteAt + 12] = 't'; }},
      {"other type", good, note(8, 2)},
      {"cut inside the description", good, [](Bytes& file) { file.erase(file.end() - 6, file.end()); }},
  };
  TemporaryFiles files;
  for (const auto& file : cases) {
    SCOPED_TRACE(file.Name);
    Bytes content = file.Base;
    // A nullptr row makes an empty function, which tests false, so its base is written unchanged.
    if (file.Change) file.Change(content);
    EXPECT_EQ(VersionText(files.Write(content)), "No version info");
  }
  EXPECT_EQ(VersionText("/nonexistent/tessarine"), "No version info");
  EXPECT_EQ(VersionText("/"), "No version info");
  EXPECT_EQ(VersionText("/dev/zero"), "No version info");  // not a regular file: never read
}

TEST(VersionRecord, ATruncatedOrAlteredExecutableGivesNoVersionInfo) {
  const Bytes executable = ReadWholeFile("/proc/self/exe");
  const size_t noteAt = VersionNoteOffset(executable);
  // Fatal on purpose: the cuts and the altered byte below are computed from noteAt and would mean
  // nothing if the note had not been found.
  ASSERT_GT(noteAt, 0u);
  const size_t noteEnd = noteAt + VersionNote().size();
  Elf64_Ehdr header;
  std::memcpy(&header, executable.data(), sizeof header);
  const size_t headersEnd = header.e_phoff + size_t{header.e_phnum} * header.e_phentsize;

  TemporaryFiles files;
  // 63 and 64 lie on either side of a complete 64-bit ELF header, noteAt + 13 keeps one letter of
  // the owner, and noteEnd - 1 lacks just the last description byte.
  for (const size_t cut : {size_t{0}, size_t{4}, size_t{16}, size_t{63}, size_t{64},
                           headersEnd - 1, noteAt, noteAt + 13, noteEnd - 1}) {
    SCOPED_TRACE(cut);
    EXPECT_EQ(VersionText(files.Write(Bytes(executable.begin(), executable.begin() + cut))),
              "No version info");
  }
  // The same executable with another owner's name on the note: a real
  // program without our record.
  Bytes altered = executable;
  // Skips the 12 header bytes and 8 letters to reach the final "e" of the owner. The length stays
  // 10, so only comparing the full name can reject it.
  altered[noteAt + 12 + 8] = 'f';
  EXPECT_EQ(VersionText(files.Write(altered)), "No version info");
}

}  // namespace
