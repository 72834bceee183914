// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "KorvanixCPUID.h"
#include "CPUIDDump.h"
#include "OnlineProcessors.h"
#include "SharedData.h"
#include "SystemInfoUnit.h"
#include "UsableProcessors.h"

namespace {

// This machine's capture.
const std::filesystem::path Dumps = TESSARINE_DUMPS;
// Published dumps of real processors.
const std::filesystem::path PublishedDumps = SharedDataFolder("cpuid-dumps");

// Status stays -1 when the tool did not exit by itself, for instance when a signal ended it, so it
// can match none of the statuses 0, 1 and 2 expected below.
struct ToolRun {
  int Status = -1;
  std::string Out;
  std::string Err;
};

// A missing or unreadable file gives an empty string and no error; the comparison with the
// expected text is what shows it.
std::string Slurp(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Where the tool's standard output goes.
enum class Output { File, FullDisk, Closed };

// Runs tessarine-cpu with Arguments, held to the processor HeldTo (-1: as
// this process).
ToolRun RunTool(const std::vector<std::string>& arguments, int heldTo = -1,
                Output output = Output::File) {
  // The process ID keeps test processes that run side by side out of each other's files. Runs
  // within one process follow one another and may share the name, since each removes the folder at
  // its end.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("cpu-tool-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string out = (folder / "out").string();
  const std::string err = (folder / "err").string();
  // The child sets up its own affinity and streams and then becomes the tool, so nothing changes
  // for this process. The arguments reach the tool as they are, with no shell to quote them for.
  const pid_t child = fork();
  if (child == 0) {
    // The affinity mask survives execv, so the tool is already held to the one processor when it
    // starts.
    if (heldTo >= 0) {
      cpu_set_t one;
      CPU_ZERO(&one);
      CPU_SET(heldTo, &one);
      // _exit skips the exit handlers and stdio buffers copied from the test program, which exit
      // would run and flush a second time. 126 and 127 differ from every status the tests expect.
      if (sched_setaffinity(0, sizeof one, &one) != 0) _exit(126);
    }
    const char* const outPath = output == Output::FullDisk ? "/dev/full" : out.c_str();
    // The tool inherits both streams across execv. They go to files, not pipes, so the parent can
    // wait first without the tool blocking on a full pipe.
    if (!std::freopen(outPath, "w", stdout) || !std::freopen(err.c_str(), "w", stderr)) _exit(126);
    // Closed only after both streams are reopened: a file opened later could take the free
    // descriptor 1, and the tool would have a standard output after all.
    if (output == Output::Closed) close(STDOUT_FILENO);
    std::vector<char*> argv{const_cast<char*>(TESSARINE_CPU)};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    // execv finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    execv(TESSARINE_CPU, argv.data());
    // Reached only when execv failed, since it does not return on success.
    _exit(127);
  }
  ToolRun run;
  int status = 0;
  // WEXITSTATUS has a meaning only when WIFEXITED holds, so the two are tested in this order.
  if (waitpid(child, &status, 0) == child && WIFEXITED(status)) run.Status = WEXITSTATUS(status);
  // Read after the wait, when the tool can write no more. With Output::FullDisk no "out" file is
  // created, and Out is empty.
  run.Out = Slurp(out);
  run.Err = Slurp(err);
  std::filesystem::remove_all(folder);
  return run;
}

// The newline at the end adds no entry: "a\nb\n" and "a\nb" both give two lines. Empty lines in
// between are kept and count in the size checks.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Only forms a path: the caller creates the file or folder and removes it. The process ID
// separates test processes, but two tests in this file need different names.
std::string Temporary(const std::string& name) {
  return (std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()))).string();
}

TEST(CpuTool, DescribesARecordedProcessorInFourLinesAndItsBlocks) {
  // A capture of the Debian cpuid tool ("cpuid -r") on this machine.
  const ToolRun run = RunTool({(Dumps / "AuthenticAMD0B00F21_EPYC_cpuid-r.txt").string()});
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Err, "");
  // The processor line writes family and model in hexadecimal and the tag in decimal: family 01A
  // is F26.
  EXPECT_EQ(Lines(run.Out),
            (std::vector<std::string>{"target: Blended_SSE2", "tag: Blended_SSE2_AMD_F26_M2",
                                      "instruction sets: AMD MMX SSE SSE2 SSE3",
                                      "processor: AMD EPYC (AuthenticAMD, type 0, family 01A, model 02, "
                                      "stepping 1), 15 CPU cores, 1 physical CPUs",
                                      "logical processors in the dump: 15"}));
}

TEST(CpuTool, DescribesAPublishedDumpOfTwoPackages) {
  SKIP_WITHOUT_SHARED_DATA(PublishedDumps);
  const ToolRun run = RunTool({(PublishedDumps / "GenuineIntel00106A2_Nehalem-EP_CPUID_2.txt").string()});
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(Lines(run.Out),
            (std::vector<std::string>{
                "target: Blended_SSE2", "tag: Blended_SSE2_Intel_F6_M26",
                "instruction sets: Intel MMX SSE SSE2 SSE3",
                "processor: Genuine Intel(R) CPU           @ 0000 @ 2.67GHz (GenuineIntel, type 0, "
                "family 6, model 1A, stepping 2), 16 logical CPUs, 8 CPU cores, 2 physical CPUs",
                "logical processors in the dump: 16"}));
}

TEST(CpuTool, SaysWhenItCountedBlocksWithoutProcessorIds) {
  // Two Pentium III boards read alike: no APIC ID, no topology leaf.
  const std::string file = Temporary("cpu-tool-no-ids");
  // The highest leaf given is 2, below the topology leaf 0xB. The 673 in leaf 1 is the family 6,
  // model 7, stepping 3 expected below.
  const std::string block = "CPUID 00000000: 00000002-756E6547-6C65746E-49656E69\n"
                            "CPUID 00000001: 00000673-00000000-00000000-0383FBFF\n";
  // The unnamed stream is closed at the end of the statement, so the file is complete before the
  // tool opens it. The same block twice gives two processors that nothing tells apart.
  std::ofstream(file) << block << block;
  const ToolRun run = RunTool({file});
  std::filesystem::remove(file);
  EXPECT_EQ(run.Status, 0) << run.Err;
  const std::vector<std::string> lines = Lines(run.Out);
  // An ASSERT, because lines[3] to lines[5] are read next.
  ASSERT_EQ(lines.size(), 6u) << run.Out;
  EXPECT_EQ(lines[3], "processor: Intel Pentium III [Katmai] (GenuineIntel, type 0, family 6, model 7, "
                      "stepping 3), 2 physical CPUs");
  EXPECT_EQ(lines[4], "logical processors in the dump: 2");
  EXPECT_EQ(lines[5], "processor IDs absent: counted by blocks");
}

TEST(CpuTool, NotesTheRepeatsOfADumpAfterTheFourLines) {
  SKIP_WITHOUT_SHARED_DATA(PublishedDumps);
  const std::string dump = Slurp(PublishedDumps / "GenuineIntel00106A4_Bloomfield_CPUID.txt");
  const std::string file = Temporary("cpu-tool-repeats");
  // Three copies of a dump with 8 logical processors: 24 blocks, of which 24 - 8 = 16 repeat an ID
  // already seen.
  std::ofstream(file) << dump << dump << dump;
  const ToolRun once = RunTool({(PublishedDumps / "GenuineIntel00106A4_Bloomfield_CPUID.txt").string()});
  const ToolRun thrice = RunTool({file});
  std::filesystem::remove(file);
  EXPECT_EQ(thrice.Status, 0) << thrice.Err;
  const std::vector<std::string> onceLines = Lines(once.Out);
  const std::vector<std::string> lines = Lines(thrice.Out);
  ASSERT_EQ(lines.size(), 6u) << thrice.Out;
  // The fourth line holds the processor counts, so this also shows that repeated blocks do not
  // raise them.
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4),
            std::vector<std::string>(onceLines.begin(), onceLines.begin() + 4));
  EXPECT_EQ(lines[4], "logical processors in the dump: 24");
  EXPECT_EQ(lines[5], "duplicate processor IDs ignored: 16");
}

// The four lines the tool gives this machine, computed here as it does.
std::vector<std::string> ThisMachinesLines() {
  // Both calls leave their findings in state that Target and the getters read, so they must come
  // before the list is built.
  DetectCPU();
  DetectTarget();
  return {std::string("target: ") + TargetNames[Target], "tag: " + CPUTag(),
          "instruction sets: " + GetInstructionSetText(),
          "processor: " + GetCPUIdentificationText() + GetProcessorCountText(GetProcessorCounts())};
}

TEST(CpuTool, DescribesThisMachineAsTheToolDoesAlsoWhenHeldToOneProcessor) {
  const std::vector<std::string> expected = ThisMachinesLines();
  // The expected lines are the same for both runs: a tool held to the last online processor must
  // still count the whole machine.
  for (const int heldTo : {-1, OnlineProcessors().back()}) {
    SCOPED_TRACE(heldTo);
    const ToolRun run = RunTool({}, heldTo);
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(Lines(run.Out), expected);  // no clock rate without --clock
  }
}

TEST(CpuTool, MeasuresTheClockOnRequest) {
  const std::vector<std::string> expected = ThisMachinesLines();
  const ToolRun run = RunTool({"--clock"});
  EXPECT_EQ(run.Status, 0) << run.Err;
  const std::vector<std::string> lines = Lines(run.Out);
  ASSERT_EQ(lines.size(), 4u) << run.Out;
  // Uses what ThisMachinesLines detected above. The clock rate differs from run to run, so the
  // line is taken apart: the identification in front, the counts at the end and the rate in
  // between.
  const std::string identification = "processor: " + GetCPUIdentificationText();
  const std::string counts = GetProcessorCountText(GetProcessorCounts());
  EXPECT_EQ(lines[3].rfind(identification + ", ", 0), 0u) << lines[3];
  // What is left between the two known ends. If the line has 100 characters, the identification 60
  // and the counts 28, the rate has 12, as in ", 2670.0 MHz".
  const std::string rate = lines[3].substr(identification.size(),
                                           lines[3].size() - identification.size() - counts.size());
  // regex_match must cover the whole text, so nothing else may stand in the middle. Either a point
  // or a comma is taken as the decimal separator.
  EXPECT_TRUE(std::regex_match(rate, std::regex(", [0-9]+[.,][0-9] MHz"))) << lines[3];
  EXPECT_EQ(lines[3].substr(lines[3].size() - counts.size()), counts);
}

TEST(CpuTool, GivesTheDescriptionAsOneJsonObject) {
  SKIP_WITHOUT_SHARED_DATA(PublishedDumps);
  const ToolRun dump =
      RunTool({"--json", (PublishedDumps / "GenuineIntel00106A2_Nehalem-EP_CPUID_2.txt").string()});
  EXPECT_EQ(dump.Status, 0) << dump.Err;
  // Exactly one newline, so the object is not spread over indented lines.
  ASSERT_EQ(std::count(dump.Out.begin(), dump.Out.end(), '\n'), 1) << dump.Out;
  QJsonParseError error{};
  const QJsonObject json = QJsonDocument::fromJson(QByteArray::fromStdString(dump.Out), &error).object();
  ASSERT_EQ(error.error, QJsonParseError::NoError) << dump.Out;
  EXPECT_EQ(json["target"].toString(), "Blended_SSE2");
  EXPECT_EQ(json["tag"].toString(), "Blended_SSE2_Intel_F6_M26");
  EXPECT_EQ(json["instructionSets"].toString(), "Intel MMX SSE SSE2 SSE3");
  EXPECT_EQ(json["vendor"].toString(), "GenuineIntel");
  EXPECT_EQ(json["vendorName"].toString(), "Intel");
  EXPECT_EQ(json["family"].toInt(), 6);
  // A decimal number here, where the text form writes model 1A.
  EXPECT_EQ(json["model"].toInt(), 26);
  EXPECT_EQ(json["stepping"].toInt(), 2);
  EXPECT_EQ(json["brand"].toString(), "Genuine Intel(R) CPU           @ 0000 @ 2.67GHz");
  EXPECT_EQ(json["counts"].toObject()["logicalProcessors"].toInt(), 16);
  EXPECT_EQ(json["counts"].toObject()["cores"].toInt(), 8);
  EXPECT_EQ(json["counts"].toObject()["packages"].toInt(), 2);
  // The identification's own figures, and the machine's caches: 32 KB L1
  // and 256 KB L2 a core, 8 MB L3 a package.
  EXPECT_FALSE(json.contains("caches"));
  EXPECT_EQ(json["legacyCacheFields"].toObject()["l1DataKB"].toInt(), 32);
  EXPECT_EQ(json["legacyCacheFields"].toObject()["l2KB"].toInt(), 256);
  const QJsonArray caches = json["cacheLeaves"].toArray();
  // The entries 0 and 3 are read below, so the size must be right first.
  ASSERT_EQ(caches.size(), 4);
  const QJsonObject l1 = caches[0].toObject();
  EXPECT_EQ(l1["level"].toInt(), 1);
  EXPECT_EQ(l1["type"].toString(), "data");
  EXPECT_EQ(l1["sizeKB"].toInt(), 32);
  // Two logical processors share each L1 cache, so the 16 of this dump have 16 / 2 = 8 of them,
  // one per core.
  EXPECT_EQ(l1["sharedByLogicalProcessors"].toInt(), 2);
  EXPECT_EQ(l1["instances"].toInt(), 8);
  EXPECT_EQ(l1["leaf"].toString(), "0x4");
  const QJsonObject l3 = caches[3].toObject();
  EXPECT_EQ(l3["level"].toInt(), 3);
  EXPECT_EQ(l3["sizeKB"].toInt(), 8192);
  EXPECT_EQ(l3["ways"].toInt(), 16);
  EXPECT_EQ(l3["lineBytes"].toInt(), 64);
  // One for each of the two packages.
  EXPECT_EQ(l3["instances"].toInt(), 2);
  EXPECT_EQ(json["dumpProcessors"].toInt(), 16);
  EXPECT_EQ(json["duplicateProcessorIdsIgnored"].toInt(), 0);
  EXPECT_EQ(json["processorIdsAbsent"].toBool(), false);
  // A dump cannot tell a clock rate; the live run below asks for one and must have the key.
  EXPECT_FALSE(json.contains("clockMHz"));

  const ToolRun live = RunTool({"--json", "--clock"});
  EXPECT_EQ(live.Status, 0) << live.Err;
  // Parse errors are not looked at separately: they would give an empty object, and the comparison
  // of the tag would fail.
  const QJsonObject machine = QJsonDocument::fromJson(QByteArray::fromStdString(live.Out)).object();
  const std::vector<std::string> lines = ThisMachinesLines();
  EXPECT_EQ("tag: " + machine["tag"].toString().toStdString(), lines[1]);
  EXPECT_GT(machine["clockMHz"].toDouble(), 1.0);
  // The key belongs to descriptions of a dump; this one is of the running machine.
  EXPECT_FALSE(machine.contains("dumpProcessors"));
}

TEST(CpuTool, DumpsThisMachineSoThatTheDumpReadsBackAsIt) {
  const std::string file = Temporary("cpu-tool-dump");
  const ToolRun dump = RunTool({"--dump"});
  ASSERT_EQ(dump.Status, 0) << dump.Err;
  EXPECT_EQ(dump.Err, "");
  std::ofstream(file) << dump.Out;
  const ToolRun read = RunTool({file});
  EXPECT_EQ(read.Status, 0) << read.Err;
  std::vector<std::string> lines = Lines(read.Out);
  // The dump holds a block for each of these processors, which may be fewer than those online.
  const std::vector<int> usable = UsableProcessors();
  ASSERT_EQ(lines.size(), 5u) << read.Out;
  EXPECT_EQ(lines[4], "logical processors in the dump: " + std::to_string(usable.size()));
  // Takes off the line about the dump, which a live description does not have, and leaves the four
  // lines that can be compared.
  lines.pop_back();
  // The counts are the whole machine's only where the dump holds all of it.
  if (usable == OnlineProcessors()) {
    EXPECT_EQ(lines, ThisMachinesLines());
  }

  // Held to one processor: that processor's block alone, under its number.
  const int last = OnlineProcessors().back();
  // The tool inherits the mask with a single processor, so its dump must hold that one block.
  const ToolRun one = RunTool({"--dump"}, last);
  EXPECT_EQ(one.Status, 0) << one.Err;
  EXPECT_EQ(one.Out.rfind("------[ Logical CPU #" + std::to_string(last) + " ]------\nCPUID 00000000: ", 0), 0u)
      << one.Out.substr(0, 200);
  // The first header has "Logical CPU" at index 8, so a search from 10 passes over it, and a hit
  // would be a second block.
  EXPECT_EQ(one.Out.find("Logical CPU", 10), std::string::npos);
  std::filesystem::remove(file);
}

TEST(CpuTool, ReportsADumpThatCannotBeWrittenWithStatus1) {
  // /dev/full can be opened like a file and fails only when written to. Short output may wait in a
  // buffer until it is flushed, so the tool must also notice a failure at that last step.
  const struct {
    const char* Name;
    Output Where;
    const char* Reason;
  } cases[] = {{"a full disk", Output::FullDisk, "No space left on device"},
               {"a closed standard output", Output::Closed, "Bad file descriptor"}};
  for (const auto& failing : cases) {
    SCOPED_TRACE(failing.Name);
    const ToolRun run = RunTool({"--dump"}, -1, failing.Where);
    EXPECT_EQ(run.Status, 1);
    // The reasons are the system's own texts for the two errors, so the whole message can be
    // compared.
    EXPECT_EQ(run.Err, std::string("tessarine-cpu: cannot write to standard output: ") +
                           failing.Reason + "\n");
  }
  EXPECT_EQ(RunTool({}, -1, Output::FullDisk).Status, 1);  // the description likewise
}

TEST(CpuTool, BadInputGivesAMessageNamingTheFileAndStatus2) {
  const std::filesystem::path folder = Temporary("cpu-tool-input");
  std::filesystem::create_directories(folder);
  // A block header without a register line: the file has text, but nothing that can be read as a
  // dump.
  std::ofstream(folder / "empty.txt") << "------[ Logical CPU #0 ]------\n\nno registers here\n";
  std::filesystem::create_directories(folder / "gathered");
  std::ofstream(folder / "gathered" / "hwloc-cpuid-info") << "Architecture: x86\n";
  std::ofstream(folder / "broken.txt") << "CPUID 00000000: 0000000D-756E6547-6C65746E-49656E69\n"
                                          "\nCPUID 00000001: 000306C3-0010\n";
  std::ofstream(folder / "broken-raw.txt")
      << "CPU 0:\n   0x00000000 0x00: eax=0x0000001c ebx=0x68747541 ecx=0x444d4163 edx=0x69746e65\n"
         "   0x00000001 0x00: eax=0x00b00f21 ebx=0x00100800 ecx=0xff\n";
  // The length is given because the text holds null bytes, at the first of which the string would
  // otherwise end. The literal is split after \x7F so that the E is not read as another
  // hexadecimal digit. The message must show a question mark for each unprintable byte, six of
  // them between ELF and CPUID.
  std::ofstream(folder / "garbage.bin") << std::string("\x7F" "ELF\x02\x01\x01\0\0\0CPUID\xFF\n", 17);
  const std::string dump = Slurp(Dumps / "AuthenticAMD0B00F21_EPYC_cpuid-r.txt");
  // Keeps 30 characters of the line found, which is "   0x0000000b 0x01: eax=0x0000", so the dump
  // breaks off inside a register value with no newline after it.
  std::ofstream(folder / "truncated.txt") << dump.substr(0, dump.find("   0x0000000b 0x01") + 30);
  // One byte over the limit, as a sparse file: refused without being read.
  std::filesystem::resize_file((std::ofstream(folder / "huge.txt"), folder / "huge.txt"),
                               (64u << 20) + 1);
  // Nothing ever writes to this FIFO. A tool that simply opened it for reading would wait for a
  // writer, and the test would hang, not fail.
  ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
  const struct {
    std::string File;
    // What follows the file's name; the loop puts the program's name and the path in front.
    std::string Message;
  } cases[] = {
      {(folder / "missing.txt").string(), ": cannot be read: No such file or directory"},
      // As a folder of hwloc-gather-cpuid's, whose files hold no register line.
      {(folder / "gathered").string(), ": a folder, and none of its files holds a CPUID register line (a folder as "
                        "hwloc-gather-cpuid writes it holds a file per logical processor: pu0, pu1, ...)"},
      {(folder / "empty.txt").string(), ": holds no CPUID register line in a form read here (" +
                                            std::string(CPUIDDumpForms) +
                                            "); line 1 is none of them: ------[ Logical CPU #0 ]------"},
      {(folder / "garbage.bin").string(), ": holds no CPUID register line in a form read here (" +
                                              std::string(CPUIDDumpForms) +
                                              "); line 1 is none of them: ?ELF??????CPUID?"},
      {(folder / "broken.txt").string(), ": line 3: malformed CPUID register line: CPUID 00000001: 000306C3-0010"},
      {(folder / "broken-raw.txt").string(), ": line 3: malformed CPUID register line:    0x00000001 0x00: eax=0x00b00f21 ebx=0x00100800 ecx=0xff"},
      {(folder / "truncated.txt").string(), ": line 7: malformed CPUID register line:    0x0000000b 0x01: eax=0x0000"},
      {(folder / "huge.txt").string(), ": larger than 64 MiB, too large for a CPUID dump"},
      {(folder / "fifo").string(), ": not a regular file"},
      {"/dev/zero", ": not a regular file"},
      // A regular file whose reading fails (at offset 0 there is no mapping).
      {"/proc/self/mem", ": cannot be read: Input/output error"},
  };
  for (const auto& bad : cases) {
    SCOPED_TRACE(bad.File);
    const ToolRun run = RunTool({bad.File});
    EXPECT_EQ(run.Status, 2);
    // Nothing may have been printed before the error was found.
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, "tessarine-cpu: " + bad.File + bad.Message + "\n");
  }
  // Takes the FIFO and the sparse file with it, as both lie in the folder.
  std::filesystem::remove_all(folder);
}

TEST(CpuTool, ReadsItsOptionsLikeOtherCommandLineTools) {
  const ToolRun help = RunTool({"--help"});
  EXPECT_EQ(help.Status, 0);
  // Only the first line is fixed here; the rest of the help text is free to change.
  EXPECT_EQ(help.Out.rfind("Usage: tessarine-cpu [--json] [--clock] [DUMP]\n", 0), 0u) << help.Out;
  EXPECT_EQ(help.Err, "");
  const ToolRun version = RunTool({"--version"});
  EXPECT_EQ(version.Status, 0);
  EXPECT_EQ(version.Out, "tessarine-cpu " + GetProgramVersion() + "\n");
  // The expectation above is itself built from GetProgramVersion and would accept whatever it
  // returns, so 0.0.0 is ruled out separately.
  EXPECT_NE(GetProgramVersion(), "0.0.0");

  // --help and --version win over everything else on the line.
  for (const std::vector<std::string>& winning :
       {std::vector<std::string>{"-h"}, {"--dump", "--help"}, {"--bogus", "--help"},
        {"a.txt", "b.txt", "-h"}}) {
    // Two of these lines would be refused without the help option, one for an unknown option and
    // one for a second dump.
    const ToolRun run = RunTool(winning);
    EXPECT_EQ(run.Status, 0) << winning.front();
    EXPECT_EQ(run.Out, help.Out) << winning.front();
  }
  EXPECT_EQ(RunTool({"--json", "--bogus", "--version"}).Out, version.Out);

  const struct {
    std::vector<std::string> Arguments;
    // Without the program's name in front and the hint to --help after it, which the loop adds.
    const char* Message;
  } wrong[] = {
      {{"-x"}, "unknown option \"-x\""},
      {{"--jason"}, "unknown option \"--jason\""},
      {{"--json=yes"}, "--json takes no value"},
      {{"a.txt", "b.txt"}, "one DUMP at most, not 2"},
      {{"--dump", "a.txt"}, "--dump writes this machine's dump and takes nothing else"},
      {{"--dump", "--json"}, "--dump writes this machine's dump and takes nothing else"},
      {{"--clock", "a.txt"}, "--clock measures this machine; a dump has no clock rate"},
  };
  for (const auto& usage : wrong) {
    SCOPED_TRACE(usage.Message);
    const ToolRun run = RunTool(usage.Arguments);
    // Wrong usage shares status 2 with unreadable input, while 1 stands for output that could not
    // be written.
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, std::string("tessarine-cpu: ") + usage.Message +
                           "\nTry 'tessarine-cpu --help'.\n");
  }
}

}  // namespace
