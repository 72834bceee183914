// SPDX-License-Identifier: MIT
// The dump forms besides the published one, told apart by content: libcpuid's
// save form, hwloc's per-processor files and their folder, leaf and registers
// as words; and what the counts, the model and the caches make of them. The
// dumps here are made up for the tests.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "CPUIDDump.h"
#include "CacheLeaves.h"
#include "FakeProcessor.h"
#include "KorvanixCPUID.h"
#include "SystemInfoUnit.h"

namespace {

class DumpForms : public ::testing::Test {
 protected:
  void TearDown() override {
    DetectCPU();
    DetectTarget();
  }
};

struct Identity {
  std::string Tag;
  std::string Processor;
};

Identity Identify(const RecordedMachine& machine) {
  const InstalledProcessor installed(machine);
  DetectCPU();
  DetectTarget();
  return {CPUTag(), GetCPUIdentificationText() + GetProcessorCountText(GetProcessorCounts())};
}

RecordedMachine Parse(const std::string& text) { return ParseCPUIDDump(std::string_view(text), "test.txt"); }

// One logical processor of cpuid_tool --save: its sub-leaf arrays follow the
// extended leaves, and only the next processor's header or leaf 0 starts another.
std::string SavedProcessor(int number, uint32_t x2apicId) {
  char text[1400];
  std::snprintf(text, sizeof text,
                "_________________ Logical CPU #%d _________________\n"
                "basic_cpuid[0]=0000000b 756e6547 6c65746e 49656e69\n"
                "basic_cpuid[1]=000306c3 %02x100800 7ffafbff bfebfbff\n"
                "basic_cpuid[4]=1c004121 01c0003f 0000003f 00000000\n"
                "basic_cpuid[11]=00000001 00000002 00000100 %08x\n"
                "ext_cpuid[0]=80000008 00000000 00000000 00000000\n"
                "ext_cpuid[1]=00000000 00000000 00000021 2c100800\n"
                "intel_fn4[0]=1c004121 01c0003f 0000003f 00000000\n"
                "intel_fn4[1]=1c004122 01c0003f 0000003f 00000000\n"
                "intel_fn4[2]=1c004143 01c0003f 000001ff 00000000\n"
                "intel_fn4[3]=1c03c163 03c0003f 00001fff 00000006\n"
                "intel_fn4[4]=00000000 00000000 00000000 00000000\n"
                "intel_fn11[0]=00000001 00000002 00000100 %08x\n"
                "intel_fn11[1]=00000004 00000008 00000201 %08x\n",
                number, x2apicId, x2apicId, x2apicId, x2apicId);
  return text;
}

TEST_F(DumpForms, ReadTheSaveFormByItsArraysAndHeaders) {
  // Two processors of one core, then the expected values libcpuid's tests
  // keep after the dump: other lines.
  const RecordedMachine machine =
      Parse(SavedProcessor(0, 0) + SavedProcessor(1, 1) + std::string(80, '-') + "\nx86\n6\n60\n");
  ASSERT_EQ(machine.Processors.size(), 2u);
  const RecordedProcessor& first = machine.Processors[0];
  EXPECT_EQ(first.Leaf(1, 0).EAX, 0x000306C3u);
  EXPECT_EQ(first.Leaf(4, 3).EAX, 0x1C03C163u);  // intel_fn4[3]: leaf 4, sub-leaf 3
  EXPECT_EQ(first.Leaf(0xB, 1).EBX, 8u);
  EXPECT_EQ(first.Leaf(0x80000001, 0).EDX, 0x2C100800u);  // ext_cpuid[1]
  EXPECT_EQ(machine.Processors[1].Leaf(0xB, 0).EDX, 1u);
  const Identity identity = Identify(machine);
  EXPECT_EQ(identity.Tag, "Blended_SSE2_Intel_F6_M60");
  EXPECT_EQ(identity.Processor,
            "GenuineIntel, type 0, family 6, model 3C, stepping 3, 2 logical CPUs, 1 physical CPUs");

  // Without headers, as single-processor saves are: leaf 0 starts the block.
  std::string headerless = SavedProcessor(0, 0);
  headerless.erase(0, headerless.find('\n') + 1);
  EXPECT_EQ(Parse(headerless).Processors.size(), 1u);
}

TEST_F(DumpForms, ReadLeafAndRegistersAsWords) {
  const RecordedMachine machine = Parse(
      "0x00000000\t0x0000000D\t0x756E6547\t0x6C65746E\t0x49656E69\n"
      "0x00000001  0x000306C3  0x00100800  0x7FDAFBBF  0xBFEBFBFF\n"
      "0x00000004 0x1C004121 0x01C0003F 0x0000003F 0x00000000\n"
      "0x00000004 0x1C004122 0x01C0003F 0x0000003F 0x00000000\n"   // the next sub-leaf
      "0x0000000D 0x1 0x0000000F 0x00000340 0x00000000 0x00000000  notes\n");  // sub-leaf named
  ASSERT_EQ(machine.Processors.size(), 1u);
  const RecordedProcessor& cpu = machine.Processors[0];
  EXPECT_EQ(cpu.Leaf(0, 0).EAX, 0xDu);
  EXPECT_EQ(cpu.Leaf(4, 1).EAX, 0x1C004122u);
  EXPECT_EQ(cpu.Leaf(0xD, 1).EAX, 0xFu);
  EXPECT_EQ(Identify(machine).Tag, "Blended_SSE2_Intel_F6_M60");
}

// A file as hwloc-gather-cpuid writes for one logical processor, with its
// x2APIC ID in leaf 0xB: two threads a core, up to eight cores.
std::string PerProcessorFile(uint32_t x2apicId) {
  char text[800];
  std::snprintf(text, sizeof text,
                "# mask e[abcd]x => e[abcd]x\n"
                "1 0 0 0 0 => b 756e6547 6c65746e 49656e69\n"
                "1 1 0 0 0 => 306c3 %x100800 7ffafbff bfebfbff\n"
                "5 4 0 0 0 => 1c004121 1c0003f 3f 0\n"
                "5 b 0 0 0 => 1 2 100 %x\n"
                "5 b 0 1 0 => 4 8 201 %x\n"
                "1 80000000 0 0 0 => 80000008 0 0 0\n",
                x2apicId & 0xFF, x2apicId, x2apicId);
  return text;
}

class TemporaryFolder {
 public:
  TemporaryFolder()
      : path_(std::filesystem::temp_directory_path() / ("dump-forms-" + std::to_string(getpid()))) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TemporaryFolder() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& Path() const { return path_; }
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(path_ / name) << text;
  }

 private:
  std::filesystem::path path_;
};

TEST_F(DumpForms, ReadAFolderOfPerProcessorFilesInTheOrderOfTheirNames) {
  const TemporaryFolder folder;
  for (const uint32_t id : {0u, 1u, 2u, 10u}) folder.Write("pu" + std::to_string(id), PerProcessorFile(id));
  folder.Write("hwloc-cpuid-info", "Architecture: x86\n");
  std::filesystem::create_directories(folder.Path() / "pu99");  // a folder: skipped
  const RecordedMachine machine = ReadCPUIDDump(folder.Path().string());
  ASSERT_EQ(machine.Processors.size(), 4u);
  EXPECT_EQ(machine.Processors[2].Leaf(0xB, 0).EDX, 2u);   // pu2 before pu10
  EXPECT_EQ(machine.Processors[3].Leaf(0xB, 1).EDX, 10u);
  EXPECT_EQ(machine.Processors[0].Leaf(4, 0).EBX, 0x1C0003Fu);
  EXPECT_EQ(Identify(machine).Processor,
            "GenuineIntel, type 0, family 6, model 3C, stepping 3, 4 logical CPUs, 3 CPU cores, "
            "1 physical CPUs");

  // One such file alone is one processor.
  EXPECT_EQ(ReadCPUIDDump((folder.Path() / "pu10").string()).Processors.size(), 1u);
}

TEST_F(DumpForms, NameTheFolderOrItsFileThatCannotBeRead) {
  const TemporaryFolder folder;
  const auto errorOf = [&] {
    try {
      ReadCPUIDDump(folder.Path().string());
    } catch (const CPUIDDumpError& error) {
      return std::string(error.what());
    }
    return std::string("no error");
  };
  const std::string none = folder.Path().string() +
                           ": a folder, and none of its files holds a CPUID register line (a folder as "
                           "hwloc-gather-cpuid writes it holds a file per logical processor: pu0, pu1, ...)";
  EXPECT_EQ(errorOf(), none);
  folder.Write("hwloc-cpuid-info", "Architecture: x86\n");
  EXPECT_EQ(errorOf(), none);
  folder.Write("pu0", PerProcessorFile(0));
  folder.Write("pu1", "1 0 0 0 0 => b 756e6547 6c65746e 49656e69\n1 1 0 0 0 => 306c3\n");
  EXPECT_EQ(errorOf(), (folder.Path() / "pu1").string() +
                           ": line 2: malformed CPUID register line: 1 1 0 0 0 => 306c3");
}

// A processor without processor IDs (leaf 1's APIC ID field is 0, no
// topology leaf), as a Pentium III is.
FakeProcessor PentiumIII() {
  return FakeProcessor{VendorLeaf(2, "GenuineIntel"), {1, {0x00000673, 0, 0, 0x0383FBFF}}};
}

TEST_F(DumpForms, CountBlocksWithoutProcessorIdsOneProcessorEach) {
  const RecordedMachine dual = MachineOf(PentiumIII(), {0, 0});
  EXPECT_TRUE(dual.ProcessorIdsAbsent());
  EXPECT_EQ(dual.RepeatedProcessors(), 0u);
  EXPECT_EQ(Identify(dual).Processor,
            "Intel Pentium III [Katmai] (GenuineIntel, type 0, family 6, model 7, stepping 3), "
            "2 physical CPUs");

  const RecordedMachine single = MachineOf(PentiumIII(), {0});
  EXPECT_FALSE(single.ProcessorIdsAbsent());
  EXPECT_EQ(Identify(single).Processor,
            "Intel Pentium III [Katmai] (GenuineIntel, type 0, family 6, model 7, stepping 3)");

  // With IDs, a block recorded again is a repeat, as before.
  const RecordedMachine repeated = MachineOf(PentiumIII(), {1, 1});
  EXPECT_FALSE(repeated.ProcessorIdsAbsent());
  EXPECT_EQ(repeated.RepeatedProcessors(), 1u);
  EXPECT_EQ(Identify(repeated).Processor,
            "Intel Pentium III [Katmai] (GenuineIntel, type 0, family 6, model 7, stepping 3)");
}

TEST_F(DumpForms, TakeCoresFrom80000008OnlyWhereTheVendorDefinesIt) {
  // Eight logical processors in one package, no leaf 4, NC = 7 in 0x80000008
  // (an emulator fills it whatever the vendor string).
  const auto machine = [](const char (&vendor)[13]) {
    return MachineOf(FakeProcessor{VendorLeaf(1, vendor),
                                   {1, {0x00000F4A, 0x00080800, 0x00000001, 0x1789FBFF}},
                                   {0x80000000, {0x80000008, 0, 0, 0}},
                                   {0x80000008, {0x00003028, 0, 0x00000007, 0}}},
                     {0, 1, 2, 3, 4, 5, 6, 7});
  };
  EXPECT_NE(Identify(machine("Virtual CPU ")).Processor.find(", 8 logical CPUs, 1 physical CPUs"),
            std::string::npos);
  EXPECT_NE(Identify(machine("GenuineIntel")).Processor.find(", 8 logical CPUs, 1 physical CPUs"),
            std::string::npos);
  EXPECT_NE(Identify(machine("AuthenticAMD")).Processor.find(", 8 CPU cores, 1 physical CPUs"),
            std::string::npos);
}

TEST_F(DumpForms, ExtendTheModelForEveryFamilyFromSixUp) {
  const struct {
    const char Vendor[13];
    uint32_t Signature;
    const char* Tag;
    const char* Text;
  } cases[] = {
      // Zhaoxin's family 7: the kernel and lscpu say 59 and 91, not 11.
      {"CentaurHauls", 0x000307B2, "Blended_SSE2_Centaur (VIA)_F7_M59", "family 7, model 3B, stepping 2"},
      {"  Shanghai  ", 0x000507B3, "Blended_SSE2_Unknown_F7_M91", "family 7, model 5B, stepping 3"},
      {"GenuineIntel", 0x000906A3, "Blended_SSE2_Intel_F6_M154", "family 6, model 9A, stepping 3"},
      {"AuthenticAMD", 0x00A20F12, "Blended_SSE2_AMD_F25_M33", "family 019, model 21, stepping 2"},
      // Below family 6 the extended model bits do not count.
      {"GenuineIntel", 0x00010543, "Blended_SSE2_Intel_F5_M4", "family 5, model 4, stepping 3"},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.Tag);
    const Identity identity = Identify(
        MachineOf(FakeProcessor{VendorLeaf(1, entry.Vendor), {1, {entry.Signature, 0, 1, 0x07808111}}}, {0}));
    EXPECT_EQ(identity.Tag, entry.Tag);
    EXPECT_NE(identity.Processor.find(entry.Text), std::string::npos) << identity.Processor;
  }
}

std::string Described(const MachineCache& cache) {
  return "L" + std::to_string(cache.Level) + " " + cache.Type + " " + std::to_string(cache.SizeKB) +
         " KB, " + std::to_string(cache.Ways) + " ways, " + std::to_string(cache.LineBytes) +
         " B lines, shared by " + std::to_string(cache.SharedBy) + ", " +
         std::to_string(cache.Instances) + " of them (" + cache.Leaf + ")";
}

std::vector<std::string> CachesOf(const RecordedMachine& machine) {
  std::vector<std::string> caches;
  for (const MachineCache& cache : DeterministicCaches(machine, machine.PlaceEveryProcessor()))
    caches.push_back(Described(cache));
  return caches;
}

TEST_F(DumpForms, DescribeTheCachesByTheDeterministicLeaves) {
  // Leaf 4 of two threads of one core: per core L1 and L2, L3 for sixteen.
  EXPECT_EQ(CachesOf(Parse(SavedProcessor(0, 0) + SavedProcessor(1, 1))),
            (std::vector<std::string>{
                "L1 data 32 KB, 8 ways, 64 B lines, shared by 2, 1 of them (0x4)",
                "L1 instruction 32 KB, 8 ways, 64 B lines, shared by 2, 1 of them (0x4)",
                "L2 unified 256 KB, 8 ways, 64 B lines, shared by 2, 1 of them (0x4)",
                "L3 unified 8192 KB, 16 ways, 64 B lines, shared by 16, 1 of them (0x4)"}));

  // An AMD processor of two cores before topology extensions: 0x80000005/6,
  // L1 and L2 per core, L3 per package.
  const FakeProcessor k10{VendorLeaf(5, "AuthenticAMD"),
                          {1, {0x00100F42, 0x00020800, 0x00802009, 0x178BFBFF}},
                          {0x80000000, {0x8000001B, 0, 0, 0}},
                          {0x80000001, {0x00100F42, 0, 0x000037FF, 0xEFD3FBFF}},
                          {0x80000005, {0xFF30FF10, 0xFF30FF20, 0x40020140, 0x40020140}},
                          {0x80000006, {0x20800000, 0x42004200, 0x02008140, 0x0030A140}},
                          {0x80000008, {0x00003030, 0, 0x00000001, 0}}};
  EXPECT_EQ(CachesOf(MachineOf(k10, {0, 1})),
            (std::vector<std::string>{
                "L1 data 64 KB, 2 ways, 64 B lines, shared by 1, 2 of them (0x80000005)",
                "L1 instruction 64 KB, 2 ways, 64 B lines, shared by 1, 2 of them (0x80000005)",
                "L2 unified 512 KB, 16 ways, 64 B lines, shared by 1, 2 of them (0x80000006)",
                "L3 unified 6144 KB, 32 ways, 64 B lines, shared by 2, 1 of them (0x80000006)"}));

  // Neither leaf: no caches (the identification's legacy fields stay apart).
  EXPECT_TRUE(CachesOf(MachineOf(PentiumIII(), {0})).empty());
}

}  // namespace
