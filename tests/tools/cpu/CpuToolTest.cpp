#include <gtest/gtest.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "KorvanixCPUID.h"
#include "OnlineProcessors.h"
#include "SystemInfoUnit.h"

namespace {

const std::filesystem::path Dumps = TESSARINE_DUMPS;

struct ToolRun {
  int Status = -1;
  std::string Out;
  std::string Err;
};

std::string Slurp(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Runs tessarine-cpu with Arguments, held to the processor HeldTo (-1: as
// this process).
ToolRun RunTool(const std::vector<std::string>& arguments, int heldTo = -1) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("cpu-tool-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string out = (folder / "out").string();
  const std::string err = (folder / "err").string();
  const pid_t child = fork();
  if (child == 0) {
    if (heldTo >= 0) {
      cpu_set_t one;
      CPU_ZERO(&one);
      CPU_SET(heldTo, &one);
      if (sched_setaffinity(0, sizeof one, &one) != 0) _exit(126);
    }
    if (!std::freopen(out.c_str(), "w", stdout) || !std::freopen(err.c_str(), "w", stderr)) _exit(126);
    std::vector<char*> argv{const_cast<char*>(TESSARINE_CPU)};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(TESSARINE_CPU, argv.data());
    _exit(127);
  }
  ToolRun run;
  int status = 0;
  if (waitpid(child, &status, 0) == child && WIFEXITED(status)) run.Status = WEXITSTATUS(status);
  run.Out = Slurp(out);
  run.Err = Slurp(err);
  std::filesystem::remove_all(folder);
  return run;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(CpuTool, DescribesARecordedProcessorInFourLines) {
  const ToolRun run = RunTool({(Dumps / "GenuineIntel00106A2_Nehalem-EP_CPUID_2.txt").string()});
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Err, "");
  const std::vector<std::string> lines = Lines(run.Out);
  ASSERT_GE(lines.size(), 4u) << run.Out;
  EXPECT_EQ(lines[0], "target: Blended_SSE2");
  EXPECT_EQ(lines[1], "tag: Blended_SSE2_Intel_F6_M26");
  EXPECT_EQ(lines[2], "instruction sets: Intel MMX SSE SSE2 SSE3");
  EXPECT_EQ(lines[3],
            "processor: Genuine Intel(R) CPU           @ 0000 @ 2.67GHz (GenuineIntel, type 0, "
            "family 6, model 1A, stepping 2), 16 logical CPUs, 8 CPU cores, 2 physical CPUs");
}

TEST(CpuTool, DescribesThisMachineAsTheToolDoesAlsoWhenHeldToOneProcessor) {
  DetectCPU();
  DetectTarget();
  const std::string identification = GetCPUIdentificationText();
  const std::string counts = GetProcessorCountText(GetProcessorCounts());
  for (const int heldTo : {-1, OnlineProcessors().back()}) {
    SCOPED_TRACE(heldTo);
    const ToolRun run = RunTool({}, heldTo);
    EXPECT_EQ(run.Status, 0) << run.Err;
    const std::vector<std::string> lines = Lines(run.Out);
    ASSERT_GE(lines.size(), 4u) << run.Out;
    EXPECT_EQ(lines[0], std::string("target: ") + TargetNames[Target]);
    EXPECT_EQ(lines[1], "tag: " + CPUTag());
    EXPECT_EQ(lines[2], "instruction sets: " + GetInstructionSetText());
    // The clock rate between them is measured afresh.
    EXPECT_EQ(lines[3].rfind("processor: " + identification + ", ", 0), 0u) << lines[3];
    EXPECT_TRUE(lines[3].size() > counts.size() &&
                lines[3].compare(lines[3].size() - counts.size(), counts.size(), counts) == 0 &&
                lines[3].compare(lines[3].size() - counts.size() - 4, 4, " MHz") == 0)
        << lines[3] << " does not end in MHz" << counts;
  }
}

TEST(CpuTool, BadInputGivesAMessageNamingTheFileAndStatus2) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("cpu-tool-input-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "empty.txt") << "------[ Logical CPU #0 ]------\n\nno registers here\n";
  std::ofstream(folder / "broken.txt") << "CPUID 00000000: 0000000D-756E6547-6C65746E-49656E69\n"
                                          "\nCPUID 00000001: 000306C3-0010\n";
  const struct {
    std::string File;
    std::string Message;
  } cases[] = {
      {(folder / "missing.txt").string(), ": cannot be read: No such file or directory"},
      {folder.string(), ": cannot be read: Is a directory"},
      {(folder / "empty.txt").string(), ": holds no CPUID register line"},
      {(folder / "broken.txt").string(), ": line 3: malformed CPUID register line: CPUID 00000001: 000306C3-0010"},
  };
  for (const auto& bad : cases) {
    SCOPED_TRACE(bad.File);
    const ToolRun run = RunTool({bad.File});
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, "tessarine-cpu: " + bad.File + bad.Message + "\n");
  }
  std::filesystem::remove_all(folder);
}

TEST(CpuTool, PrintsUsageOnRequestAndForWrongArguments) {
  const ToolRun help = RunTool({"--help"});
  EXPECT_EQ(help.Status, 0);
  EXPECT_EQ(help.Out.rfind("usage: tessarine-cpu [DUMP]\n", 0), 0u) << help.Out;
  EXPECT_EQ(help.Err, "");
  for (const std::vector<std::string>& wrong : {std::vector<std::string>{"a.txt", "b.txt"},
                                                std::vector<std::string>{"-x"}}) {
    const ToolRun run = RunTool(wrong);
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, help.Out);
  }
}

}  // namespace
