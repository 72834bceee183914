// SPDX-License-Identifier: MIT
// Every dump of the public CPUID corpora beside the checkout, each
// collection in the form it publishes, against the independent answer it
// keeps beside each dump: libcpuid's expected values, hwloc's topologies,
// the hypervisor profiles' and the feature library's expectations, this
// machine's /proc/cpuinfo and lscpu. The corpora are unpacked into a
// temporary folder for the run; without them the tests are skipped.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "CPUIDDump.h"
#include "CacheLeaves.h"
#include "FakeProcessor.h"
#include "KorvanixCPUID.h"
#include "ProcessorSignature.h"
#include "SharedData.h"
#include "SystemInfoUnit.h"

namespace {

namespace fs = std::filesystem;

const fs::path CorporaFolder = SharedDataFolder("cpuid-corpora");

std::string Slurp(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Runs a command of fixed words (no shell input from the corpora).
bool RunCommand(const std::string& command) { return std::system(command.c_str()) == 0; }

// What identification makes of a recorded machine.
struct Identified {
  std::string Vendor;
  unsigned Family = 0;
  unsigned Model = 0;
  unsigned Stepping = 0;
  std::string Brand;
  uint16_t Features = 0;
  ProcessorCounts Counts;
  std::vector<MachineCache> Caches;
};

Identified Identify(const RecordedMachine& machine) {
  const InstalledProcessor installed(machine);
  DetectCPU();
  DetectTarget();
  Identified identity;
  identity.Vendor = GetCPUVendorString();
  identity.Family = DisplayFamily(Processor.Signature);
  identity.Model = DisplayModel(Processor.Signature);
  identity.Stepping = Stepping(Processor.Signature);
  identity.Brand = GetCPUBrandString();
  identity.Features = Processor.Features;
  const std::vector<ProcessorPlace> places = machine.PlaceEveryProcessor();
  identity.Counts = CountProcessors(places);
  identity.Caches = DeterministicCaches(machine, places);
  return identity;
}

// The size in KB of the cache of Level and Type (or unified), 0 without one.
uint32_t CacheKB(const std::vector<MachineCache>& caches, uint32_t level, const std::string& type) {
  for (const MachineCache& cache : caches)
    if (cache.Level == level && (cache.Type == type || cache.Type == "unified")) return cache.SizeKB;
  return 0;
}

// Whether the machine's processors describe caches of different sizes.
bool Hybrid(const RecordedMachine& machine) {
  std::vector<uint32_t> first;
  for (const RecordedProcessor& processor : machine.Processors) {
    std::vector<uint32_t> sizes;
    for (const MachineCache& cache : DeterministicCaches(processor, {ProcessorPlace{0, 0}}))
      sizes.push_back(cache.SizeKB);
    if (first.empty()) first = sizes;
    if (sizes != first) return true;
  }
  return false;
}

class PublicCorpora : public ::testing::Test {
 protected:
  // Unpacked once for all tests of the run.
  static void SetUpTestSuite() {
    if (!fs::is_directory(CorporaFolder)) return;
    Unpacked() = fs::temp_directory_path() / ("cpuid-corpora-" + std::to_string(getpid()));
    fs::remove_all(Unpacked());
    fs::create_directories(Unpacked() / "hwloc");
    const std::string into = " -C '" + Unpacked().string() + "'";
    bool unpacked =
        RunCommand("tar -xJf '" + (CorporaFolder / "instlatx64.tar.xz").string() + "'" + into) &&
        RunCommand("tar -xJf '" + (CorporaFolder / "public-corpora.tar.xz").string() + "'" + into);
    for (const fs::directory_entry& entry : fs::directory_iterator(Unpacked() / "corpus" / "hwloc"))
      if (unpacked && entry.path().extension() == ".bz2")
        unpacked = RunCommand("tar -xjf '" + entry.path().string() + "' -C '" +
                              (Unpacked() / "hwloc").string() + "'");
    Failed() = !unpacked;
  }
  static void TearDownTestSuite() {
    if (!Unpacked().empty()) fs::remove_all(Unpacked());
    DetectCPU();
    DetectTarget();
  }
  void SetUp() override {
    SKIP_WITHOUT_SHARED_DATA(CorporaFolder);
    ASSERT_FALSE(Failed()) << "the corpora could not be unpacked with tar into " << Unpacked();
  }

  static fs::path& Unpacked() {
    static fs::path path;
    return path;
  }
  static bool& Failed() {
    static bool failed = false;
    return failed;
  }

  // The files of Folder and below, in order.
  static std::vector<fs::path> FilesUnder(const fs::path& folder, const std::string& extension = "") {
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
      if (entry.is_regular_file() && (extension.empty() || entry.path().extension() == extension))
        files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
  }
};

TEST_F(PublicCorpora, LibcpuidTestsReadInBothFormsWithTheirFamilyModelSteppingAndCaches) {
  const std::vector<fs::path> tests = FilesUnder(Unpacked() / "corpus" / "libcpuid", ".test");
  ASSERT_EQ(tests.size(), 419u);
  size_t saved = 0;
  for (const fs::path& test : tests) {
    SCOPED_TRACE(test.filename().string());
    const std::string text = Slurp(test);
    if (text.find("basic_cpuid[0]=") != std::string::npos) ++saved;
    // The expected values follow the last line of dashes: architecture,
    // feature level, purpose, family, model, stepping, extended family and
    // model, cores, logical processors, L1 data, L1 instruction, L2, L3 (KB).
    std::vector<std::string> lines = Lines(text);
    const auto dashes = std::find_if(lines.rbegin(), lines.rend(), [](const std::string& line) {
      return !line.empty() && line.find_first_not_of('-') == std::string::npos;
    });
    ASSERT_NE(dashes, lines.rend());
    const std::vector<std::string> expected(dashes.base(), lines.end());
    ASSERT_GE(expected.size(), 14u);
    const RecordedMachine machine = ParseCPUIDDump(std::string_view(text), test.string());
    const Identified identity = Identify(machine);
    EXPECT_EQ(identity.Stepping, std::stoul(expected[5]));
    EXPECT_EQ(identity.Family, std::stoul(expected[6]));
    EXPECT_EQ(identity.Model, std::stoul(expected[7]));
    // Where the processor has cache leaves and libcpuid knows a size (-1:
    // it does not), the leaves give that size; not on hybrids, whose kinds
    // of core have caches of their own (libcpuid gives another kind's).
    if (!identity.Caches.empty() && !Hybrid(machine)) {
      const struct {
        uint32_t Level;
        const char* Type;
        const std::string& Expected;
      } caches[] = {{1, "data", expected[10]},
                    {1, "instruction", expected[11]},
                    {2, "unified", expected[12]},
                    {3, "unified", expected[13]}};
      for (const auto& cache : caches) {
        long wanted = std::stol(cache.Expected);
        // libcpuid gives this two-die package's L3 as one (0x80000006's
        // 12 MB); the cache leaf, the kernel and hwloc give each die's 6 MB.
        if (test.filename() == "amd-opteron-processor-6274-dual.test" && cache.Level == 3) wanted = 6144;
        if (wanted > 0) {
          EXPECT_EQ(CacheKB(identity.Caches, cache.Level, cache.Type), wanted)
              << "L" << cache.Level << " " << cache.Type;
        }
      }
    }
  }
  EXPECT_EQ(saved, 85u);  // cpuid_tool --save's form, the others the published one
}

// hwloc's expected topology: its packages, cores and processing units, and
// the first package's identification.
struct Topology {
  size_t Packages = 0;
  size_t Cores = 0;
  size_t LogicalProcessors = 0;
  std::map<std::string, std::string> Info;
};

Topology ReadTopology(const fs::path& xml) {
  const std::string text = Slurp(xml);
  Topology topology;
  const auto count = [&text](const std::string& type) {
    size_t found = 0;
    for (size_t at = text.find("type=\"" + type + "\""); at != std::string::npos;
         at = text.find("type=\"" + type + "\"", at + 1))
      ++found;
    return found;
  };
  topology.Packages = count("Package");
  topology.Cores = count("Core");
  topology.LogicalProcessors = count("PU");
  static const std::regex info("<info name=\"(CPU[A-Za-z]+)\" value=\"([^\"]*)\"/>");
  for (std::sregex_iterator match(text.begin(), text.end(), info), end; match != end; ++match)
    topology.Info.emplace((*match)[1], (*match)[2]);  // the first package's come first
  return topology;
}

std::string Trimmed(std::string text) {
  text.erase(0, text.find_first_not_of(' '));
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

TEST_F(PublicCorpora, HwlocFoldersCountAsTheirTopologies) {
  size_t machines = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(Unpacked() / "hwloc")) {
    if (!entry.is_directory()) continue;
    ++machines;
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    const Topology expected = ReadTopology(Unpacked() / "corpus" / "hwloc" / (name + ".xml"));
    const RecordedMachine machine = ReadCPUIDDump(entry.path().string());
    EXPECT_EQ(machine.Processors.size(), expected.LogicalProcessors);
    const Identified identity = Identify(machine);
    EXPECT_EQ(identity.Counts.LogicalProcessors, expected.LogicalProcessors);
    EXPECT_EQ(identity.Counts.Cores, expected.Cores);
    EXPECT_EQ(identity.Counts.Packages, expected.Packages);
    const auto info = [&expected](const char* key) {
      const auto found = expected.Info.find(key);
      return found == expected.Info.end() ? std::string() : found->second;
    };
    if (!info("CPUVendor").empty()) {
      EXPECT_EQ(identity.Vendor, info("CPUVendor"));
    }
    if (!info("CPUFamilyNumber").empty()) {
      EXPECT_EQ(std::to_string(identity.Family), info("CPUFamilyNumber"));
    }
    if (!info("CPUModelNumber").empty()) {
      EXPECT_EQ(std::to_string(identity.Model), info("CPUModelNumber"));
    }
    if (!info("CPUStepping").empty()) {
      EXPECT_EQ(std::to_string(identity.Stepping), info("CPUStepping"));
    }
    if (!info("CPUModel").empty()) {
      EXPECT_EQ(identity.Brand, Trimmed(info("CPUModel")));
    }
  }
  EXPECT_EQ(machines, 31u);
}

TEST_F(PublicCorpora, PublishedTextDumpsAllReadWithZhaoxinModelsAndBoardsWithoutIds) {
  const std::vector<fs::path> dumps = FilesUnder(Unpacked() / "dumps");
  EXPECT_EQ(dumps.size(), 588u);
  std::map<std::string, Identified> identified;
  for (const fs::path& dump : dumps) {
    SCOPED_TRACE(dump.filename().string());
    try {
      identified[dump.filename().string()] = Identify(ReadCPUIDDump(dump.string()));
    } catch (const CPUIDDumpError& error) {
      ADD_FAILURE() << error.what();
    }
  }
  // Zhaoxin's family 7, as the kernel and lscpu number its models.
  const struct {
    const char* File;
    unsigned Model;
  } zhaoxin[] = {
      {"CentaurHauls00307B0_6640MA_CPUID.txt", 59},     {"CentaurHauls00307B1_ZXE_CPUID.txt", 59},
      {"CentaurHauls00307B2_KX6000_01_CPUID.txt", 59},  {"CentaurHauls00507B3_KX40000_01_CPUID.txt", 91},
      {"CentaurHauls00607B1_KX7000_05_CPUID.txt", 107},
  };
  for (const auto& entry : zhaoxin) {
    SCOPED_TRACE(entry.File);
    ASSERT_EQ(identified.count(entry.File), 1u);
    EXPECT_EQ(identified[entry.File].Family, 7u);
    EXPECT_EQ(identified[entry.File].Model, entry.Model);
  }
  // Dual boards of processors older than the APIC ID field: blocks alike.
  for (const char* dual :
       {"GenuineIntel0000617_P6_CPUID.txt", "GenuineIntel0000619_P6_CPUID.txt",
        "GenuineIntel0000651_P2_Descuthes_CPUID.txt", "GenuineIntel00006B1_P3_Tualatin_CPUID.txt"}) {
    SCOPED_TRACE(dual);
    ASSERT_EQ(identified.count(dual), 1u);
    EXPECT_EQ(identified[dual].Counts.Packages, 2u);
    EXPECT_EQ(identified[dual].Counts.LogicalProcessors, 2u);
  }
}

// The leaves of a case of the JSON files the README describes, as a machine
// of one logical processor.
RecordedMachine MachineOfLeaves(const QJsonArray& leaves) {
  RecordedMachine machine;
  RecordedProcessor& processor = machine.Processors.emplace_back();
  for (const QJsonValue& leaf : leaves) {
    const QJsonArray fields = leaf.toArray();
    const auto field = [&fields](int index) { return static_cast<uint32_t>(fields[index].toDouble()); };
    processor.Record(field(0), field(1), {field(2), field(3), field(4), field(5)});
  }
  return machine;
}

TEST_F(PublicCorpora, HypervisorProfilesAndFeatureTestsByTheirLeaves) {
  const struct {
    const char* File;
    int Cases;
  } collections[] = {{"vbox.cases.json", 28}, {"cpu_features.cases.json", 67}};
  for (const auto& collection : collections) {
    const QByteArray bytes = QByteArray::fromStdString(Slurp(Unpacked() / "corpus" / collection.File));
    const QJsonArray cases = QJsonDocument::fromJson(bytes).array();
    EXPECT_EQ(cases.size(), collection.Cases) << collection.File;
    for (const QJsonValue& value : cases) {
      const QJsonObject entry = value.toObject();
      SCOPED_TRACE(std::string(collection.File) + ": " + entry["name"].toString().toStdString());
      const QJsonObject expected = entry["expected"].toObject();
      // The profiles of processors older than CPUID (8086, 80186) hold
      // made-up leaves; their family is the hypervisor's own code.
      if (expected["family"].toDouble() < 3) continue;
      const Identified identity = Identify(MachineOfLeaves(entry["leaves"].toArray()));
      if (expected.contains("vendor")) {
        EXPECT_EQ(identity.Vendor, expected["vendor"].toString().toStdString());
      }
      if (expected.contains("family")) {
        EXPECT_EQ(identity.Family, expected["family"].toDouble());
      }
      if (expected.contains("model")) {
        // The hypervisor's profile of a Zhaoxin family-7 part gives its base
        // model (11); the kernel and lscpu extend it: 0x1B for 0x000107B5.
        const bool zhaoxin = entry["name"].toString() == "ZHAOXIN_KaiXian_KX_U5581_1_8GHz.h";
        EXPECT_EQ(identity.Model, zhaoxin ? 27 : expected["model"].toDouble());
      }
      if (expected.contains("stepping")) {
        EXPECT_EQ(identity.Stepping, expected["stepping"].toDouble());
      }
      if (expected.contains("brand")) {
        EXPECT_EQ(identity.Brand, Trimmed(expected["brand"].toString().toStdString()));
      }
      const struct {
        const char* Name;
        uint16_t Feature;
      } features[] = {{"mmx", FeatureSet::MMX},
                      {"sse", FeatureSet::SSE},
                      {"sse2", FeatureSet::SSE2},
                      {"sse3", FeatureSet::SSE3}};
      for (const auto& feature : features) {
        if (expected.contains(feature.Name)) {
          EXPECT_EQ((identity.Features & feature.Feature) != 0, expected[feature.Name].toBool())
              << feature.Name;
        }
      }
    }
  }
}

TEST_F(PublicCorpora, ThisMachinesCapturesAsItsKernelSeesIt) {
  for (const char* capture : {"this-machine-cpuid-r", "this-machine-tessarine-dump"}) {
    SCOPED_TRACE(capture);
    const fs::path local = Unpacked() / "corpus" / "local";
    const QJsonObject expected =
        QJsonDocument::fromJson(
            QByteArray::fromStdString(Slurp(local / (std::string(capture) + ".expected.json"))))
            .object();
    const Identified identity = Identify(ReadCPUIDDump((local / (std::string(capture) + ".txt")).string()));
    EXPECT_EQ(identity.Vendor, expected["vendor"].toString().toStdString());
    EXPECT_EQ(identity.Family, expected["family"].toDouble());
    EXPECT_EQ(identity.Model, expected["model"].toDouble());
    EXPECT_EQ(identity.Stepping, expected["stepping"].toDouble());
    EXPECT_EQ(identity.Brand, expected["brand"].toString().toStdString());
    EXPECT_EQ(identity.Counts.LogicalProcessors, expected["logical"].toDouble());
    EXPECT_EQ(identity.Counts.Cores, expected["cores"].toDouble());
    EXPECT_EQ(identity.Counts.Packages, expected["packages"].toDouble());
  }
}

}  // namespace
