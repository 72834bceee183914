// SPDX-License-Identifier: MIT
// Identification and counts of real processors from their published CPUID
// dumps (read where they lie beside the checkout) and this machine's, and
// dumps that are broken in the ways files break.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "CPUIDDump.h"
#include "FakeProcessor.h"
#include "KorvanixCPUID.h"
#include "SharedData.h"
#include "SystemInfoUnit.h"

namespace {

// This machine's capture and the cases made here.
const std::filesystem::path Dumps = TESSARINE_DUMPS;
// Published dumps of real processors.
const std::filesystem::path PublishedDumps = SharedDataFolder("cpuid-dumps");

// What the tests compare of a machine: the tag, the description with its counts as one text, and
// the number of blocks the dump was split into.
struct Identity {
  std::string Tag;
  std::string Processor;  // the description without its clock rate
  size_t LogicalProcessors;
};

// The recorded machine is installed first, then detected, and the strings are built while
// installed is still in scope. Detection leaves its result in shared state that CPUTag and the
// text functions take no argument for, so this order matters and each call replaces the identity
// of the one before.
Identity Identify(const RecordedMachine& machine) {
  const InstalledProcessor installed(machine);
  DetectCPU();
  DetectTarget();
  // LogicalProcessors is the number of recorded blocks. It can differ from the count in the text,
  // which comes from GetProcessorCounts and leaves repeated blocks out.
  Identity identity{CPUTag(), GetCPUIdentificationText() + GetProcessorCountText(GetProcessorCounts()),
                    machine.Processors.size()};
  return identity;
}

class RecordedDumps : public ::testing::Test {
 protected:
  void TearDown() override {
    // Leave the real machine's identity behind for whatever runs next.
    DetectCPU();
    DetectTarget();
  }
};

TEST_F(RecordedDumps, IdentifyAndCountThisMachinesCapture) {
  // "cpuid -r" on the machine these tests were written on (an EPYC guest of
  // 15 processors), trimmed to the leaves identification reads.
  const Identity identity = Identify(ReadCPUIDDump(Dumps / "AuthenticAMD0B00F21_EPYC_cpuid-r.txt"));
  // The signature 00B00F21 has base family F and extended family 0B: 0xF + 0xB = 0x1A, which the
  // tag writes in decimal as F26 and the description in hexadecimal as 01A. The model is 2 and the
  // stepping 1.
  EXPECT_EQ(identity.Tag, "Blended_SSE2_AMD_F26_M2");
  // With 15 logical processors on 15 cores the text names the cores alone. The table below shows
  // the other cases: logical processors appear where they outnumber the cores, cores where they
  // outnumber the packages, and a machine with one of everything gets no counts.
  EXPECT_EQ(identity.Processor,
            "AMD EPYC (AuthenticAMD, type 0, family 01A, model 02, stepping 1), 15 CPU cores, "
            "1 physical CPUs");
}

TEST_F(RecordedDumps, IdentifyAndCountEachRealProcessor) {
  SKIP_WITHOUT_SHARED_DATA(PublishedDumps);
  // Tags number family and model in decimal, descriptions in hexadecimal: M151 beside model 97,
  // M61 beside model 3D. Blanks inside a brand string are part of the expected text and must stay
  // as they are.
  const struct {
    const char* File;
    const char* Tag;
    const char* Processor;
  } dumps[] = {
      {"AuthenticAMD0020FB1_K8_Manchester_CPUID.txt", "AMD_64X2",
       "AMD Athlon(tm) 64 X2 Dual Core Processor 3800+ (AuthenticAMD, type 0, family 00F, model 2B, "
       "stepping 1), 2 CPU cores, 1 physical CPUs"},
      {"AuthenticAMD0800F11_K17_Zen2_CPUID.txt", "Blended_SSE2_AMD_F23_M1",
       "AMD Ryzen 7 1700X Eight-Core Processor (AuthenticAMD, type 0, family 017, model 01, "
       "stepping 1), 16 logical CPUs, 8 CPU cores, 1 physical CPUs"},
      {"GenuineIntel00006D8_PM_Dothan_CPUID.txt", "Dothan",
       "Intel(R) Pentium(R) M processor 1.60GHz (GenuineIntel, type 0, family 6, model D, stepping 8)"},
      {"GenuineIntel00006F6_Conroe_CPUID.txt", "Blended_SSE2_Intel_F6_M15",
       "Intel(R) Core(TM)2 CPU         X6800  @ 2.93GHz (GenuineIntel, type 0, family 6, model F, "
       "stepping 6), 2 CPU cores, 1 physical CPUs"},
      // Tab-separated, without colons or sub-leaf marks.
      {"GenuineIntel0000F34_P4_Prescott_CPUID.txt", "Blended_SSE2_Intel_F15_M3",
       "Intel(R) Pentium(R) 4 CPU 3.00GHz (GenuineIntel, type 0, family 00F, model 03, stepping 4), "
       "2 logical CPUs, 1 physical CPUs"},
      {"GenuineIntel00106A2_Nehalem-EP_CPUID_2.txt", "Blended_SSE2_Intel_F6_M26",
       "Genuine Intel(R) CPU           @ 0000 @ 2.67GHz (GenuineIntel, type 0, family 6, model 1A, "
       "stepping 2), 16 logical CPUs, 8 CPU cores, 2 physical CPUs"},
      {"GenuineIntel00106A4_Bloomfield_CPUID.txt", "Blended_SSE2_Intel_F6_M26",
       "Genuine Intel(R) CPU             000  @ 3.20GHz (GenuineIntel, type 0, family 6, model 1A, "
       "stepping 4), 8 logical CPUs, 4 CPU cores, 1 physical CPUs"},
      {"GenuineIntel00306D4_Broadwell_CPUID.txt", "Blended_SSE2_Intel_F6_M61",
       "Intel(R) Processor 5Y70 CPU @ 1.10GHz (GenuineIntel, type 0, family 6, model 3D, stepping 4), "
       "4 logical CPUs, 2 CPU cores, 1 physical CPUs"},
      // Hybrid: 8 cores of two threads, 8 of one.
      {"GenuineIntel0090672_AlderLake_01_LC_BC_CPUID.txt", "Blended_SSE2_Intel_F6_M151",
       "12th Gen Intel(R) Core(TM) i9-12900K (GenuineIntel, type 0, family 6, model 97, stepping 2), "
       "24 logical CPUs, 16 CPU cores, 1 physical CPUs"},
      // Neither leaf 4 nor leaf 0xB: the 8 logical processors share the one
      // core leaf 1 allows for, as the kernel would count them too.
      {"GenuineIotel00306C3_Haswell_CPUID5.txt", "Blended_SSE2_Unknown_F6_M60",
       "Intel(R) Xeon(R) CPU E3-1231 v3 @ 3.40GHz (GenuineIotel, type 0, family 6, model 3C, "
       "stepping 3), 8 logical CPUs, 1 physical CPUs"},
      {"CentaurHauls0000678_C5C_Ezra_CPUID.txt", "RTLReplacement_Centaur (VIA)_F6_M7",
       "VIA Ezra (CentaurHauls, type 0, family 6, model 7, stepping 8)"},
      {"SiS_SiS_SiS_0000505_SiS550_CPUID.txt", "RTLReplacement_SiS_F5_M0",
       "SiS SiS SiS , type 0, family 5, model 0, stepping 5"},
  };
  for (const auto& dump : dumps) {
    SCOPED_TRACE(dump.File);
    const Identity identity = Identify(ReadCPUIDDump(PublishedDumps / dump.File));
    EXPECT_EQ(identity.Tag, dump.Tag);
    EXPECT_EQ(identity.Processor, dump.Processor);
  }
}

// Takes the bytes as they are, carriage returns included. A file that cannot be opened gives an
// empty text, which Parse then refuses.
std::string DumpText(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every occurrence of From in Text replaced by To.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  // The search goes on behind the inserted text, so a To that contains From is not replaced again:
  // "a" to "aa" ends after one pass. From must not be empty, as an empty text is found at every
  // position.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}


// Goes through the stream form of the parser. The name "test.txt" begins the error messages that
// the tests below compare word for word.
RecordedMachine Parse(const std::string& text) {
  std::istringstream in(text);
  return ParseCPUIDDump(in, "test.txt");
}

// The text "no error" matches none of the expected messages, so an input that is wrongly accepted
// fails the comparison. Exceptions of other types pass through and fail the test by themselves.
std::string ErrorOf(const std::string& text) {
  try {
    Parse(text);
  } catch (const CPUIDDumpError& error) {
    return error.what();
  }
  return "no error";
}

TEST_F(RecordedDumps, RefuseMalformedRegisterLinesNamingFileAndLine) {
  // A valid line comes first, so the dump does hold a register line and the refusal can only be
  // about the malformed one.
  const std::string good = "CPUID 00000000: 00000001-756E6547-6C65746E-49656E69\n";
  // Each line resembles one of the forms the parser reads but breaks it in some place. Such a line
  // must be refused and not skipped as garbage, or a damaged dump would quietly lose a leaf.
  const struct {
    const char* Name;
    const char* Line;
  } cases[] = {
      {"a register cut short", "CPUID 00000001: 00000F34-00020800-0000441D-BFEB"},
      {"three registers", "CPUID 00000001: 00000F34-00020800-0000441D"},
      {"a leaf of seven digits", "CPUID 0000001: 00000F34-00020800-0000441D-BFEBFBFF"},
      {"a digit that is no digit", "CPUID 00000001: 00000F34-0002080G-0000441D-BFEBFBFF"},
      {"three registers between blanks", "CPUID 00000001: 00000F34 00020800 0000441D"},
      {"two dashes", "CPUID 00000001: 00000F34--00020800-0000441D-BFEBFBFF"},
      {"two colons", "CPUID 00000001 :: 00000F34-00020800-0000441D-BFEBFBFF"},
      {"a leaf without registers", "CPUID 00000001"},
      {"a raw line cut short", "   0x00000001 0x00: eax=0x00000f34 ebx=0x0002"},
      {"a raw line without edx", "   0x00000001 0x00: eax=0x00000f34 ebx=0x00020800 ecx=0x0000441d"},
      {"a raw leaf of seven digits", "   0x0000001 0x00: eax=0x00000f34 ebx=0x00020800 ecx=0x0000441d edx=0xbfebfbff"},
      {"a raw line without its colon", "   0x00000001 0x00 eax=0x00000f34 ebx=0x00020800 ecx=0x0000441d edx=0xbfebfbff"},
      {"raw registers out of order", "   0x00000001 0x00: ebx=0x00000f34 eax=0x00020800 ecx=0x0000441d edx=0xbfebfbff"},
      {"a register of nine digits", "CPUID 00000001: 00000F34-00020800-0000441D-BFEBFBFF0"},
      {"an empty sub-leaf mark", "CPUID 00000004: 00004121-01C0003F-0000001F-00000000 [SL ]"},
      {"four words", "0x00000001 0x00000F34 0x00020800 0x0000441D"},
      {"seven words", "0x00000001 0x0 0x00000F34 0x00020800 0x0000441D 0xBFEBFBFF 0x0"},
      {"a word of nine digits", "0x00000001 0x00000F34 0x00020800 0x0000441D 0xBFEBFBFF0"},
      {"a word that is no number", "0x00000001 0x00000F34 0x00020800 0x0000441D 0xBFEBFBFG"},
      {"a saved leaf of three registers", "basic_cpuid[1]=00000f34 00020800 0000441d"},
      {"a saved leaf with commas", "ext_cpuid[1]=00000f34,00020800,0000441d,bfebfbff"},
      {"a per-processor line cut short", "1 1 0 0 0 => f34 20800 441d"},
      {"a per-processor line without its arrow", "1 1 0 0 0 f34 20800 441d bfebfbff =>"},
  };
  for (const auto& malformed : cases) {
    SCOPED_TRACE(malformed.Name);
    EXPECT_EQ(ErrorOf(good + "Logical CPU #0\n" + malformed.Line + "\n"),
              std::string("test.txt: line 3: malformed CPUID register line: ") + malformed.Line);
  }

  // Without any register line: the forms read, and the first line that is
  // none of them.
  const std::string none =
      std::string("test.txt: holds no CPUID register line in a form read here (") + CPUIDDumpForms + "); ";
  EXPECT_EQ(ErrorOf(""), none + "every line of it is blank");
  EXPECT_EQ(ErrorOf("\n  \t\r\n\n"), none + "every line of it is blank");
  EXPECT_EQ(ErrorOf("\nCPUID Manufacturer : GenuineIntel\nCPUID CPU Name: Pentium\n"),
            none + "line 2 is none of them: CPUID Manufacturer : GenuineIntel");
  // The length 7 keeps the zero bytes, at which a plain literal would end. The literal is split
  // after \x7F because the E would otherwise be read as a further hexadecimal digit. The bytes 7F,
  // 00, 00 and 01 each come out as a question mark in the message.
  EXPECT_EQ(ErrorOf(std::string("\x7F" "ELF\0\0\x01", 7)), none + "line 1 is none of them: ?ELF???");
  // Arrays of the save form this reader does not know are other lines.
  EXPECT_EQ(ErrorOf("intel_fn99[0]=00000000 00000000 00000000 00000000\n"),
            none + "line 1 is none of them: intel_fn99[0]=00000000 00000000 00000000 00000000");
}

TEST_F(RecordedDumps, SplitIntoLogicalProcessorsAndSubLeaves) {
  // Without headings, a block ends where a leaf is lower than the one before it or is leaf 0. A
  // leaf equal to the one before stays in its block and becomes the next sub-leaf.
  const RecordedMachine machine = Parse(
      "CPUID 00000000: 0000000B-756E6547-6C65746E-49656E69\n"
      "CPUID 00000004: 00000001-00000000-00000000-00000000\n"
      "CPUID 00000004: 00000002-00000000-00000000-00000000\n"
      "CPUID 0000000B: 0000000B-00000000-00000000-00000000 [SL 01] [Core]\n"
      "CPUID 80000000: 80000008-00000000-00000000-00000000\n"
      // A lower leaf: the next logical processor, here without leaf 0.
      "CPUID 00000001: 000106A2-00000000-00000000-00000000\n"
      "CPUID 00000001: 000106A2-11111111-00000000-00000000\n"
      // Leaf 0 again: the third.
      "CPUID 00000000: 00000001-756E6547-6C65746E-49656E69\n");
  ASSERT_EQ(machine.Processors.size(), 3u);
  const RecordedProcessor& first = machine.Processors[0];
  // The two unmarked leaf 4 lines are numbered by their order, 0 and 1. The leaf 0xB line is
  // marked [SL 01] and is therefore found at sub-leaf 1, although it is the first of its leaf.
  EXPECT_EQ(first.Leaf(4, 0).EAX, 1u);
  EXPECT_EQ(first.Leaf(4, 1).EAX, 2u);
  EXPECT_EQ(first.Leaf(0xB, 1).EAX, 0xBu);
  EXPECT_EQ(first.Leaf(0xB, 0).EAX, 0u);  // not recorded: zeros
  // The second leaf 1 line is not lower than the first, so it is sub-leaf 1 of the second
  // processor and not a processor of its own.
  EXPECT_EQ(machine.Processors[1].Leaf(1, 1).EBX, 0x11111111u);
  EXPECT_EQ(machine.Processors[2].Leaf(0, 0).EAX, 1u);
  EXPECT_EQ(machine.Leaf(0x80000000, 0).EAX, 0x80000008u);  // the machine answers as the first
}

// The published form's register lines of Text rewritten by Form, which gets
// the leaf, the four registers, the sub-leaf (as marked, or counted within
// the block), whether a block starts there, and the notes after the registers.
using LineForm = std::string (*)(uint32_t leaf, const uint32_t (&registers)[4], uint32_t subLeaf,
                                 bool blockStart, const std::string& notes);

// Passes each published register line to form and copies the other lines unchanged, so headings
// and notes still surround the rewritten ones. The number of rewritten lines is added to lines,
// which the caller sets to zero beforehand.
std::string Rewritten(const std::string& text, LineForm form, size_t& lines) {
  // The whole row must match, with hexadecimal digits in capitals. The optional \r at the end lets
  // rows with Windows line ends match and keeps the carriage return out of the notes.
  static const std::regex line(
      "CPUID ([0-9A-F]{8})[: \\t]+([0-9A-F]{8})[- ]([0-9A-F]{8})[- ]([0-9A-F]{8})[- ]([0-9A-F]{8})(.*?)\r?");
  static const std::regex mark("\\[SL ([0-9A-F]+)\\]");
  std::string out;
  // How many unmarked lines of each leaf the current block has had so far. Leaf 4 three times in a
  // block gives sub-leaves 0, 1 and 2, and the next block starts at 0 again.
  std::map<uint32_t, uint32_t> subLeaves;
  uint32_t previous = 0;
  bool first = true;
  std::istringstream in(text);
  for (std::string row; std::getline(in, row);) {
    std::smatch parts;
    if (!std::regex_match(row, parts, line)) {
      out += row + "\n";
      continue;
    }
    const uint32_t leaf = std::stoul(parts[1], nullptr, 16);
    const uint32_t registers[4] = {
        static_cast<uint32_t>(std::stoul(parts[2], nullptr, 16)),
        static_cast<uint32_t>(std::stoul(parts[3], nullptr, 16)),
        static_cast<uint32_t>(std::stoul(parts[4], nullptr, 16)),
        static_cast<uint32_t>(std::stoul(parts[5], nullptr, 16))};
    // The rule the parser splits by, repeated here so that forms with headings or written
    // sub-leaves describe the same blocks. The flag first is needed for a dump whose first line is
    // some other leaf than 0.
    const bool blockStart = first || leaf == 0 || leaf < previous;
    if (blockStart) subLeaves.clear();
    const std::string notes = parts[6];
    std::smatch marked;
    // A mark is read as hexadecimal and wins over the count. The counter moves on for unmarked
    // lines only.
    const uint32_t subLeaf = std::regex_search(notes, marked, mark)
                                 ? static_cast<uint32_t>(std::stoul(marked[1], nullptr, 16))
                                 : subLeaves[leaf]++;
    out += form(leaf, registers, subLeaf, blockStart, notes) + "\n";
    ++lines;
    previous = leaf;
    first = false;
  }
  return out;
}

// The format must take exactly five 32-bit hexadecimal numbers, the leaf and then EAX to EDX. The
// notes are appended outside the buffer, so their length does not matter, and they carry the [SL]
// marks along.
std::string Published(const char* format, uint32_t leaf, const uint32_t (&r)[4],
                      const std::string& notes) {
  char text[160];
  std::snprintf(text, sizeof text, format, leaf, r[0], r[1], r[2], r[3]);
  return text + notes;
}

// The line form of cpuid -r, in small letters and with the sub-leaf written on every line. The
// notes are dropped, as their mark has already gone into subLeaf.
std::string Raw(uint32_t leaf, const uint32_t (&r)[4], uint32_t subLeaf) {
  char text[160];
  std::snprintf(text, sizeof text, "   0x%08x 0x%02x: eax=0x%08x ebx=0x%08x ecx=0x%08x edx=0x%08x",
                leaf, subLeaf, r[0], r[1], r[2], r[3]);
  return text;
}

// Writes six words with a sub-leaf and five with a null pointer. In the five-word form the parser
// has to take the sub-leaf from a mark in the notes or count it, so the caller appends the notes
// there.
std::string Words(uint32_t leaf, const uint32_t (&r)[4], const char* separator,
                  const uint32_t* subLeaf) {
  char text[160];
  if (subLeaf != nullptr)
    std::snprintf(text, sizeof text, "0x%08X%s0x%X%s0x%08X%s0x%08X%s0x%08X%s0x%08X", leaf, separator,
                  *subLeaf, separator, r[0], separator, r[1], separator, r[2], separator, r[3]);
  else
    std::snprintf(text, sizeof text, "0x%08X%s0x%08X%s0x%08X%s0x%08X%s0x%08X", leaf, separator, r[0],
                  separator, r[1], separator, r[2], separator, r[3]);
  return text;
}

TEST_F(RecordedDumps, ReadEveryRegisterLineFormAlike) {
  SKIP_WITHOUT_SHARED_DATA(PublishedDumps);
  // Each entry writes the same leaves in another form. Those that drop the notes write the
  // sub-leaf themselves, and the others keep the notes, since a lost mark would move an answer to
  // another sub-leaf.
  const struct {
    const char* Name;
    LineForm Form;
  } forms[] = {
      {"blanks between the registers",
       [](uint32_t leaf, const uint32_t(&r)[4], uint32_t, bool, const std::string& notes) {
         return Published("CPUID %08X: %08X %08X %08X %08X", leaf, r, notes);
       }},
      {"a blank before the colon",
       [](uint32_t leaf, const uint32_t(&r)[4], uint32_t, bool, const std::string& notes) {
         return Published("CPUID %08X :%08X-%08X-%08X-%08X", leaf, r, notes);
       }},
      {"tabs and blanks around colon and dashes",
       [](uint32_t leaf, const uint32_t(&r)[4], uint32_t, bool, const std::string& notes) {
         // Mixes tabs, blanks and dashes within one line and uses small letters, with a blank
         // alone before the last register.
         return Published("\tCPUID\t%08x \t: %08x - %08x\t-%08x  %08x", leaf, r, notes);
       }},
      {"cpuid -r with its CPU headers",
       [](uint32_t leaf, const uint32_t(&r)[4], uint32_t subLeaf, bool blockStart, const std::string&) {
         // Every block gets the same number 7, so the processors must be told apart by the
         // headings themselves and not by the numbers in them.
         return (blockStart ? std::string("CPU 7:\n") : std::string()) + Raw(leaf, r, subLeaf);
       }},
      {"cpuid -r without headers",
       [](uint32_t leaf, const uint32_t(&r)[4], uint32_t subLeaf, bool, const std::string&) {
         // With no headings the raw form has to be split by the order of its leaves, like the
         // published one.
         return Raw(leaf, r, subLeaf);
       }},
      {"tab-separated words",
       [](uint32_t leaf, const uint32_t(&r)[4], uint32_t, bool, const std::string& notes) {
         return Words(leaf, r, "\t", nullptr) + notes;
       }},
      {"blank-separated words with the sub-leaf",
       [](uint32_t leaf, const uint32_t(&r)[4], uint32_t subLeaf, bool, const std::string&) {
         return Words(leaf, r, "  ", &subLeaf);
       }},
  };
  for (const auto& entry : std::filesystem::directory_iterator(PublishedDumps)) {
    const std::string name = entry.path().filename().string();
    const std::string text = DumpText(entry.path());
    const RecordedMachine original = Parse(text);
    for (const auto& form : forms) {
      SCOPED_TRACE(name + ", " + form.Name);
      size_t lines = 0;
      const std::string rewritten = Rewritten(text, form.Form, lines);
      // If no line matched, the rewritten text would equal the original and the comparison below
      // would prove nothing about the form.
      ASSERT_GT(lines, 0u);
      const RecordedMachine machine = Parse(rewritten);
      // Ends the test on a mismatch, since the loop below uses one index for both lists.
      ASSERT_EQ(machine.Processors.size(), original.Processors.size());
      for (size_t index = 0; index < machine.Processors.size(); ++index)
        EXPECT_EQ(machine.Processors[index].Answers(), original.Processors[index].Answers()) << index;
    }
  }
}

TEST_F(RecordedDumps, SplitTheRawFormAtItsHeaders) {
  // Each header starts a processor, also where the leaves do not start again.
  const RecordedMachine machine = Parse(
      "CPU 0:\n"
      "   0x00000000 0x00: eax=0x00000001 ebx=0x68747541 ecx=0x444d4163 edx=0x69746e65\n"
      "   0x00000001 0x00: eax=0x00b00f21 ebx=0x00100800 ecx=0xfffa3203 edx=0x178bfbfd\n"
      "CPU 1:\n"
      "   0x00000001 0x00: eax=0x00b00f21 ebx=0x01100800 ecx=0xfffa3203 edx=0x178bfbfd\n"
      "   0x0000000d 0x0b: eax=0x00000010 ebx=0x00000000 ecx=0x00000001 edx=0x00000000\n"
      "CPU:\n"
      "CPU 2:\n"
      "   0x80000000 0x00: eax=0x80000008 ebx=0x68747541 ecx=0x444d4163 edx=0x69746e65\n");
  // CPU 1 opens with leaf 1 right after leaf 1 of CPU 0. By leaf order alone that line would be a
  // second sub-leaf of CPU 0. The bare "CPU:" line with nothing under it adds no processor.
  ASSERT_EQ(machine.Processors.size(), 3u);
  EXPECT_EQ(machine.Processors[1].Leaf(1, 0).EBX, 0x01100800u);
  EXPECT_EQ(machine.Processors[1].Leaf(0xD, 0xB).EAX, 0x10u);  // the sub-leaf as named
  EXPECT_EQ(machine.Processors[1].Leaf(0xD, 0).EAX, 0u);
  EXPECT_EQ(machine.Processors[2].Leaf(0x80000000, 0).EAX, 0x80000008u);
}

// The first block of a published dump: from its first leaf 0 to the next.
std::string FirstBlock(const std::string& whole) {
  // The second search starts one character on, or it would find the same leaf 0 again. A dump with
  // a single block gives everything from its leaf 0 to the end. The text must contain a leaf 0, as
  // substr throws for a start that was not found.
  const size_t start = whole.find("CPUID 00000000");
  const size_t next = whole.find("CPUID 00000000", start + 1);
  return whole.substr(start, next == std::string::npos ? std::string::npos : next - start);
}

TEST_F(RecordedDumps, CountAProcessorRecordedTwiceOnce) {
  SKIP_WITHOUT_SHARED_DATA(PublishedDumps);
  const std::string whole = DumpText(PublishedDumps / "GenuineIntel00006F6_Conroe_CPUID.txt");
  const std::string firstBlock = FirstBlock(whole);
  const Identity expected = Identify(Parse(whole));

  const RecordedMachine repeated = Parse(whole + firstBlock + whole);
  // The dump has two blocks, so the joined text has 2 + 1 + 2 = 5. Two of them are distinct, which
  // leaves 3 repeats. All five stay in Processors, and only the counting leaves the repeats out.
  EXPECT_EQ(repeated.Processors.size(), 5u);
  EXPECT_EQ(repeated.RepeatedProcessors(), 3u);
  EXPECT_EQ(Identify(repeated).Processor, expected.Processor);

  // One answer differs: another processor, however alike.
  std::string other = firstBlock;
  // Changes the last digit of one register. If the dump did not hold this value, replace would
  // throw, so the test cannot pass on an unchanged block.
  other.replace(other.find("0000E3BD"), 8, "0000E3BC");
  const RecordedMachine differing = Parse(whole + other);
  EXPECT_EQ(differing.RepeatedProcessors(), 0u);
  // Three distinct blocks now stand where the original had two, so the counts in the description
  // must change.
  EXPECT_NE(Identify(differing).Processor, expected.Processor);
}

TEST_F(RecordedDumps, FilesThatCannotBeReadAreNamed) {
  // A FIFO without a writer: refused at once, where reading would wait.
  const std::string fifo =
      (std::filesystem::temp_directory_path() / ("dump-fifo-" + std::to_string(getpid()))).string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // A folder without files: as hwloc-gather-cpuid's folder it has none.
  const std::string folder = fifo + "-folder";
  std::filesystem::create_directories(folder);
  // The missing file, the empty folder and the FIFO have nothing to read, while /dev/zero never
  // ends, so a reader that waits for the end of its input would hang here.
  for (const std::string& file : {std::string("/nonexistent/dump.txt"), folder, fifo,
                                 std::string("/dev/zero")}) {
    SCOPED_TRACE(file);
    try {
      ReadCPUIDDump(file);
      ADD_FAILURE() << "no error";
    } catch (const CPUIDDumpError& error) {
      // rfind with position 0 looks at the start alone, so this asks whether the message begins
      // with the path and a colon.
      EXPECT_EQ(std::string(error.what()).rfind(file + ": ", 0), 0u) << error.what();
    }
  }
  std::filesystem::remove(fifo);
  std::filesystem::remove(folder);
}

TEST_F(RecordedDumps, IgnoreGarbageBetweenTheRegisterLines) {
  SKIP_WITHOUT_SHARED_DATA(PublishedDumps);
  const std::string clean = DumpText(PublishedDumps / "GenuineIntel00006F6_Conroe_CPUID.txt");
  std::string noisy;
  std::istringstream lines(clean);
  // After each real line come a carriage return, a line of control bytes and a line that starts
  // with CPUID but holds no registers. The explicit length carries the garbage past its zero byte.
  for (std::string line; std::getline(lines, line);)
    noisy += line + "\r\n" + std::string("\x01\xFF garbage \x00 CPUID", 17) + "\nCPUID Revision : 6F6h\n\n";
  const Identity expected = Identify(Parse(clean));
  const Identity identity = Identify(Parse(noisy));
  EXPECT_EQ(identity.Tag, expected.Tag);
  EXPECT_EQ(identity.Processor, expected.Processor);
  // The noise must neither split a block nor add one: the dump still has its two processors.
  EXPECT_EQ(identity.LogicalProcessors, 2u);
}

TEST_F(RecordedDumps, DescribeATruncatedDumpWithWhatItHolds) {
  // Cut in the middle of the third of 24 blocks, and after leaf 0 alone.
  SKIP_WITHOUT_SHARED_DATA(PublishedDumps);
  const std::string whole = DumpText(PublishedDumps / "GenuineIntel0090672_AlderLake_01_LC_BC_CPUID.txt");
  size_t cut = 0;
  // Each round steps one character past the last match, so after three rounds cut is at the start
  // of the third block.
  for (int block = 0; block < 3; ++block) cut = whole.find("CPUID 00000000", cut + 1);
  // Ends the text just before the third block's first leaf 0xB. That block keeps its lower leaves
  // and still counts as a processor, which gives 3 below.
  const std::string partial = whole.substr(0, whole.find("CPUID 0000000B", cut));
  Identity identity = Identify(Parse(partial));
  EXPECT_EQ(identity.Tag, "Blended_SSE2_Intel_F6_M151");
  EXPECT_EQ(identity.LogicalProcessors, 3u);
  EXPECT_NE(identity.Processor.find("i9-12900K"), std::string::npos) << identity.Processor;

  // Leaf 0 promises leaf 1, which is missing: it reads as zeros.
  identity = Identify(Parse("CPUID 00000000: 00000020-756E6547-6C65746E-49656E69\n"));
  // A signature of zeros reads as family 0, model 0 and stepping 0. Without the brand leaves the
  // description begins with the vendor, with no brand and no parentheses.
  EXPECT_EQ(identity.Tag, "RTLReplacement_Intel_F0_M0");
  EXPECT_EQ(identity.Processor, "GenuineIntel, type 0, family 0, model 0, stepping 0");
}

// Leaf 0xB of one logical processor of a machine with x2APIC IDs: Threads
// per core, Cores per package.
std::string X2ApicBlock(uint32_t x2apicId, uint32_t threads, uint32_t cores) {
  // Leaf 1 has room for the low 8 bits of the ID only: 0x103 is stored as 0x03, the same as for ID
  // 3 of the other package. Leaf 0xB gives the full ID in EDX and the shifts 1 and 8, so 0x103 is
  // thread 1 of core 1 in package 1.
  char text[512];
  std::snprintf(text, sizeof text,
                "CPUID 00000000: 0000000B-756E6547-6C65746E-49656E69\n"
                "CPUID 00000001: 000806F8-%08X-7FFEFBFF-BFEBFBFF\n"
                "CPUID 0000000B: 00000001-%08X-00000100-%08X [SL 00]\n"
                "CPUID 0000000B: 00000008-%08X-00000201-%08X [SL 01]\n",
                (x2apicId & 0xFF) << 24 | 0x00FF0800, threads, x2apicId, threads * cores, x2apicId);
  return text;
}

TEST_F(RecordedDumps, CountHundredsOfLogicalProcessorsBeyondEightBitAPICIDs) {
  // Two packages of 96 cores with 2 threads each: 384 logical processors.
  std::string dump;
  // The highest core and thread give 95 << 1 | 1 = 191, which stays below the package bit at 256.
  // The IDs are therefore unique, and the last one is 0x1BF.
  for (uint32_t package = 0; package < 2; ++package)
    for (uint32_t core = 0; core < 96; ++core)
      for (uint32_t thread = 0; thread < 2; ++thread)
        dump += X2ApicBlock(package << 8 | core << 1 | thread, 2, 96);
  const Identity identity = Identify(Parse(dump));
  EXPECT_EQ(identity.LogicalProcessors, 384u);
  // The signature 000806F8 has extended model 8 and model F, hence 8F. The counts are 2 x 96 x 2 =
  // 384 logical processors and 2 x 96 = 192 cores.
  EXPECT_EQ(identity.Processor, "GenuineIntel, type 0, family 6, model 8F, stepping 8, "
                                "384 logical CPUs, 192 CPU cores, 2 physical CPUs");
}

TEST_F(RecordedDumps, SurviveTopologyLeavesFullOfJunk) {
  // Every level claims to be the thread level with the widest shift; leaf 1
  // claims 255 logical processors and leaf 4 64 cores.
  std::string dump;
  // The four blocks differ only in the ID in the top byte of leaf 1's EBX. Were they alike there
  // too, they would be repeats of one processor.
  for (uint32_t id = 0; id < 4; ++id) {
    char block[640];
    std::snprintf(block, sizeof block,
                  "CPUID 00000000: 0000001F-756E6547-6C65746E-49656E69\n"
                  "CPUID 00000001: 000906A3-%02XFF0800-7FFAFBFF-BFEBFBFF\n"
                  "CPUID 00000004: FC004121-02C0003F-0000003F-00000000\n",
                  id);
    dump += block;
    // The twelve equal lines carry no mark, so they become sub-leaves 0 to 11 of leaf 0x1F.
    for (int level = 0; level < 12; ++level)
      dump += "CPUID 0000001F: FFFFFFFF-FFFFFFFF-FFFF01FF-FFFFFFFF\n";
  }
  const Identity identity = Identify(Parse(dump));
  EXPECT_EQ(identity.LogicalProcessors, 4u);
  EXPECT_EQ(identity.Tag, "Blended_SSE2_Intel_F6_M154");
  // Whatever the leaves claim, the four recorded processors bound the result: 4 logical processors
  // in one package, with no core count in the text because there is one core.
  EXPECT_NE(identity.Processor.find(", 4 logical CPUs, 1 physical CPUs"), std::string::npos)
      << identity.Processor;
}

TEST_F(RecordedDumps, CountHygonByAMDsRules) {
  // Hygon's family 18h is AMD's Zen under licence: a Zen dump (8 cores of 2
  // threads) with Hygon's vendor string and family-18h signature counts
  // alike, not as 16 logical processors of one core.
  SKIP_WITHOUT_SHARED_DATA(PublishedDumps);
  std::string text = DumpText(PublishedDumps / "AuthenticAMD0800F11_K17_Zen2_CPUID.txt");
  // The dump lists EBX, ECX and EDX, but the vendor string is spelled EBX, EDX, ECX with the low
  // byte first: 6F677948 is "Hygo", 6E65476E "nGen" and 656E6975 "uine". Replaced changes all
  // blocks, which must agree on their vendor.
  text = Replaced(text, "68747541-444D4163-69746E65", "6F677948-656E6975-6E65476E");  // HygonGenuine
  // 00900F01 gives family 0xF + 0x9 = 0x18, or 24 in the tag, with model 0 and stepping 1. The
  // colon and dash around the value tie the change to a line's first register.
  text = Replaced(text, ": 00800F11-", ": 00900F01-");
  const Identity identity = Identify(Parse(text));
  // The tag has no name for this vendor and says Unknown, while the counts still follow AMD's
  // rules.
  EXPECT_EQ(identity.Tag, "Blended_SSE2_Unknown_F24_M0");
  // The brand leaves were not changed, so the text still names the Ryzen beside Hygon's vendor
  // string.
  EXPECT_EQ(identity.Processor,
            "AMD Ryzen 7 1700X Eight-Core Processor (HygonGenuine, type 0, family 018, model 00, "
            "stepping 1), 16 logical CPUs, 8 CPU cores, 1 physical CPUs");
}

}  // namespace
