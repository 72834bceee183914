// Identification and counts of real processors from their published CPUID
// dumps, and dumps that are broken in the ways files break.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "CPUIDDump.h"
#include "FakeProcessor.h"
#include "KorvanixCPUID.h"
#include "SystemInfoUnit.h"

namespace {

const std::filesystem::path Dumps = TESSARINE_DUMPS;

struct Identity {
  std::string Tag;
  std::string Processor;  // the description without its clock rate
  size_t LogicalProcessors;
};

Identity Identify(const RecordedMachine& machine) {
  const InstalledProcessor installed(machine);
  DetectCPU();
  DetectTarget();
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

TEST_F(RecordedDumps, IdentifyAndCountEachRealProcessor) {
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
      // Two lines, the last without its line end.
      {"SiS_SiS_SiS_0000505_SiS550_CPUID.txt", "RTLReplacement_SiS_F5_M0",
       "SiS SiS SiS , type 0, family 5, model 0, stepping 5"},
  };
  for (const auto& dump : dumps) {
    SCOPED_TRACE(dump.File);
    const Identity identity = Identify(ReadCPUIDDump(Dumps / dump.File));
    EXPECT_EQ(identity.Tag, dump.Tag);
    EXPECT_EQ(identity.Processor, dump.Processor);
  }
}

std::string DumpText(const char* file) {
  std::ifstream in(Dumps / file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

RecordedMachine Parse(const std::string& text) {
  std::istringstream in(text);
  return ParseCPUIDDump(in, "test.txt");
}

std::string ErrorOf(const std::string& text) {
  try {
    Parse(text);
  } catch (const CPUIDDumpError& error) {
    return error.what();
  }
  return "no error";
}

TEST_F(RecordedDumps, RefuseMalformedRegisterLinesNamingFileAndLine) {
  const std::string good = "CPUID 00000000: 00000001-756E6547-6C65746E-49656E69\n";
  const struct {
    const char* Name;
    const char* Line;
  } cases[] = {
      {"a register cut short", "CPUID 00000001: 00000F34-00020800-0000441D-BFEB"},
      {"three registers", "CPUID 00000001: 00000F34-00020800-0000441D"},
      {"a leaf of seven digits", "CPUID 0000001: 00000F34-00020800-0000441D-BFEBFBFF"},
      {"a digit that is no digit", "CPUID 00000001: 00000F34-0002080G-0000441D-BFEBFBFF"},
      {"blanks for a dash", "CPUID 00000001: 00000F34 00020800 0000441D BFEBFBFF"},
      {"a register of nine digits", "CPUID 00000001: 00000F34-00020800-0000441D-BFEBFBFF0"},
      {"an empty sub-leaf mark", "CPUID 00000004: 00004121-01C0003F-0000001F-00000000 [SL ]"},
  };
  for (const auto& malformed : cases) {
    SCOPED_TRACE(malformed.Name);
    EXPECT_EQ(ErrorOf(good + "Logical CPU #0\n" + malformed.Line + "\n"),
              std::string("test.txt: line 3: malformed CPUID register line: ") + malformed.Line);
  }
  EXPECT_EQ(ErrorOf(""), "test.txt: holds no CPUID register line");
  EXPECT_EQ(ErrorOf("CPUID Manufacturer : GenuineIntel\nCPUID CPU Name: Pentium\n"),
            "test.txt: holds no CPUID register line");
  EXPECT_EQ(ErrorOf(std::string("\x7F" "ELF\0\0\x01", 7)), "test.txt: holds no CPUID register line");
}

TEST_F(RecordedDumps, SplitIntoLogicalProcessorsAndSubLeaves) {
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
  EXPECT_EQ(first.Leaf(4, 0).EAX, 1u);
  EXPECT_EQ(first.Leaf(4, 1).EAX, 2u);
  EXPECT_EQ(first.Leaf(0xB, 1).EAX, 0xBu);
  EXPECT_EQ(first.Leaf(0xB, 0).EAX, 0u);  // not recorded: zeros
  EXPECT_EQ(machine.Processors[1].Leaf(1, 1).EBX, 0x11111111u);
  EXPECT_EQ(machine.Processors[2].Leaf(0, 0).EAX, 1u);
  EXPECT_EQ(machine.Leaf(0x80000000, 0).EAX, 0x80000008u);  // the machine answers as the first
}

TEST_F(RecordedDumps, FilesThatCannotBeReadAreNamed) {
  for (const std::string& file : {std::string("/nonexistent/dump.txt"),
                                 std::filesystem::temp_directory_path().string()}) {
    SCOPED_TRACE(file);
    try {
      ReadCPUIDDump(file);
      ADD_FAILURE() << "no error";
    } catch (const CPUIDDumpError& error) {
      EXPECT_EQ(std::string(error.what()).rfind(file + ": ", 0), 0u) << error.what();
    }
  }
}

TEST_F(RecordedDumps, IgnoreGarbageBetweenTheRegisterLines) {
  const std::string clean = DumpText("GenuineIntel00006F6_Conroe_CPUID.txt");
  std::string noisy;
  std::istringstream lines(clean);
  for (std::string line; std::getline(lines, line);)
    noisy += line + "\r\n" + std::string("\x01\xFF garbage \x00 CPUID", 17) + "\nCPUID Revision : 6F6h\n\n";
  const Identity expected = Identify(Parse(clean));
  const Identity identity = Identify(Parse(noisy));
  EXPECT_EQ(identity.Tag, expected.Tag);
  EXPECT_EQ(identity.Processor, expected.Processor);
  EXPECT_EQ(identity.LogicalProcessors, 2u);
}

TEST_F(RecordedDumps, DescribeATruncatedDumpWithWhatItHolds) {
  // Cut in the middle of the third of 24 blocks, and after leaf 0 alone.
  const std::string whole = DumpText("GenuineIntel0090672_AlderLake_01_LC_BC_CPUID.txt");
  size_t cut = 0;
  for (int block = 0; block < 3; ++block) cut = whole.find("CPUID 00000000", cut + 1);
  const std::string partial = whole.substr(0, whole.find("CPUID 0000000B", cut));
  Identity identity = Identify(Parse(partial));
  EXPECT_EQ(identity.Tag, "Blended_SSE2_Intel_F6_M151");
  EXPECT_EQ(identity.LogicalProcessors, 3u);
  EXPECT_NE(identity.Processor.find("i9-12900K"), std::string::npos) << identity.Processor;

  // Leaf 0 promises leaf 1, which is missing: it reads as zeros.
  identity = Identify(Parse("CPUID 00000000: 00000020-756E6547-6C65746E-49656E69\n"));
  EXPECT_EQ(identity.Tag, "RTLReplacement_Intel_F0_M0");
  EXPECT_EQ(identity.Processor, "GenuineIntel, type 0, family 0, model 0, stepping 0");
}

// Leaf 0xB of one logical processor of a machine with x2APIC IDs: Threads
// per core, Cores per package.
std::string X2ApicBlock(uint32_t x2apicId, uint32_t threads, uint32_t cores) {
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
  for (uint32_t package = 0; package < 2; ++package)
    for (uint32_t core = 0; core < 96; ++core)
      for (uint32_t thread = 0; thread < 2; ++thread)
        dump += X2ApicBlock(package << 8 | core << 1 | thread, 2, 96);
  const Identity identity = Identify(Parse(dump));
  EXPECT_EQ(identity.LogicalProcessors, 384u);
  EXPECT_EQ(identity.Processor, "GenuineIntel, type 0, family 6, model 8F, stepping 8, "
                                "384 logical CPUs, 192 CPU cores, 2 physical CPUs");
}

TEST_F(RecordedDumps, SurviveTopologyLeavesFullOfJunk) {
  // Every level claims to be the thread level with the widest shift; leaf 1
  // claims 255 logical processors and leaf 4 64 cores.
  std::string dump;
  for (uint32_t id = 0; id < 4; ++id) {
    char block[640];
    std::snprintf(block, sizeof block,
                  "CPUID 00000000: 0000001F-756E6547-6C65746E-49656E69\n"
                  "CPUID 00000001: 000906A3-%02XFF0800-7FFAFBFF-BFEBFBFF\n"
                  "CPUID 00000004: FC004121-02C0003F-0000003F-00000000\n",
                  id);
    dump += block;
    for (int level = 0; level < 12; ++level)
      dump += "CPUID 0000001F: FFFFFFFF-FFFFFFFF-FFFF01FF-FFFFFFFF\n";
  }
  const Identity identity = Identify(Parse(dump));
  EXPECT_EQ(identity.LogicalProcessors, 4u);
  EXPECT_EQ(identity.Tag, "Blended_SSE2_Intel_F6_M154");
  EXPECT_NE(identity.Processor.find(", 4 logical CPUs, 1 physical CPUs"), std::string::npos)
      << identity.Processor;
}

}  // namespace
