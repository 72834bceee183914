#include "ReadTrace.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace {

// Reads this far outside a block still count as its (stray) reads.
constexpr int64_t StrayMargin = 64;

struct Blocks {
  uint64_t First;
  uint64_t Second;
  int64_t Length;
};

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

bool Near(uint64_t address, uint64_t block, int64_t length) {
  const auto offset = static_cast<int64_t>(address - block);
  return offset >= -StrayMargin && offset < length + StrayMargin;
}

}  // namespace

std::string FormatReads(const std::vector<TracedRead>& Reads) {
  std::string text;
  for (const TracedRead& read : Reads) {
    if (!text.empty()) text += ' ';
    text += std::to_string(read.Offset) + ':' + std::to_string(read.Width);
  }
  return text;
}

std::vector<TraceResult> TraceReads(const std::vector<TraceCase>& Cases) {
  char folder[] = "/tmp/read-trace-XXXXXX";
  if (mkdtemp(folder) == nullptr) throw std::runtime_error("mkdtemp failed");
  const std::string dir = folder;
  {
    std::ofstream input(dir + "/cases");
    for (const TraceCase& c : Cases)
      input << c.Candidate << ' ' << c.Length << ' ' << c.P1Misalign << ' ' << c.P2Misalign << ' '
            << c.DifferAt << '\n';
  }
  // allregs-at-mem-access: otherwise valgrind drops loads whose flags are
  // overwritten before use, and the trace misses reads.
  const std::string command = std::string(VALGRIND_PROGRAM) +
                              " --tool=lackey --trace-mem=yes"
                              " --vex-iropt-register-updates=allregs-at-mem-access"
                              " --log-file=" + dir + "/trace " + READ_TRACE_DRIVER + " < " + dir +
                              "/cases > " + dir + "/driver 2>&1";
  const int status = std::system(command.c_str());
  const std::string driverOutput = ReadFile(dir + "/driver");
  const std::string trace = ReadFile(dir + "/trace");
  std::system(("rm -rf " + dir).c_str());
  if (status != 0) throw std::runtime_error("read trace driver failed: " + driverOutput);

  // The driver prints the marker addresses, then one line per case.
  std::istringstream driver(driverOutput);
  std::string word;
  uint64_t beginMarker = 0;
  uint64_t endMarker = 0;
  std::vector<Blocks> blocks;
  std::vector<TraceResult> results(Cases.size());
  while (driver >> word) {
    if (word == "MARKERS") {
      driver >> std::hex >> beginMarker >> endMarker >> std::dec;
    } else if (word == "CASE") {
      Blocks b{};
      int result = -1;
      driver >> std::hex >> b.First >> b.Second >> std::dec >> b.Length >> result;
      results.at(blocks.size()).Result = result;
      blocks.push_back(b);
    }
  }
  if (blocks.size() != Cases.size()) throw std::runtime_error("driver output: " + driverOutput);

  // Lackey prints " L addr,size" for loads and " M addr,size" for
  // read-modify-writes, addresses in hex.
  std::istringstream lines(trace);
  std::string line;
  size_t current = 0;
  bool inside = false;
  while (std::getline(lines, line)) {
    if (line.size() < 4 || line[0] != ' ' || (line[1] != 'L' && line[1] != 'M')) continue;
    uint64_t address = 0;
    int width = 0;
    if (std::sscanf(line.c_str() + 2, " %" SCNx64 ",%d", &address, &width) != 2) continue;
    if (address == beginMarker) {
      inside = true;
      continue;
    }
    if (address == endMarker) {
      inside = false;
      ++current;
      continue;
    }
    if (!inside || current >= blocks.size()) continue;
    const Blocks& b = blocks[current];
    if (Near(address, b.First, b.Length))
      results[current].First.push_back({static_cast<int64_t>(address - b.First), width});
    else if (Near(address, b.Second, b.Length))
      results[current].Second.push_back({static_cast<int64_t>(address - b.Second), width});
  }
  if (current != blocks.size()) throw std::runtime_error("trace ended after case " + std::to_string(current));
  return results;
}
