// SPDX-License-Identifier: MIT
#include "ReadTrace.h"

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "ProgramRun.h"

namespace {

// Reads this far outside a block still count as its (stray) reads.
constexpr int64_t StrayMargin = 64;

// Addresses in the driver's process, as it printed them. They are only compared with traced
// addresses here, never dereferenced. Length can be zero or negative, since the driver accepts
// such cases.
struct Blocks {
  uint64_t First;
  uint64_t Second;
  int64_t Length;
};

// A fresh folder under the system's temporary folder, removed with all it
// holds when the trace is read.
struct TemporaryFolder {
  TemporaryFolder() {
    std::random_device seed;
    const auto base = std::filesystem::temp_directory_path();
    // create_directory returns false when the name already exists, and another random name is
    // tried, up to 101 in all. Other errors throw from the call itself.
    for (int attempt = 0;; ++attempt) {
      Path = base / ("read-trace-" + std::to_string(seed()));
      if (std::filesystem::create_directory(Path)) return;
      if (attempt == 100) throw std::runtime_error("no temporary folder in " + base.string());
    }
  }
  ~TemporaryFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor, which
    // also runs while an exception from the trace unwinds.
    std::error_code ignored;
    std::filesystem::remove_all(Path, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  std::filesystem::path Path;
};

// A file that cannot be opened gives an empty string, not an error; for the trace, the case count
// at the end of TraceReadsWith then exposes it.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Valgrind expands %p and %q{...} in a log file name; %% stands for one %.
std::string LogFileName(const std::filesystem::path& path) {
  std::string name;
  for (char c : path.string()) {
    name += c;
    // Doubling each percent sign turns "a%p" into "a%%p", which valgrind reads back as "a%p".
    if (c == '%') name += '%';
  }
  return name;
}

bool Near(uint64_t address, uint64_t block, int64_t length) {
  // The unsigned difference wraps for an address below the block, and the cast makes it negative:
  // 4 bytes before the start gives -4. For a length of 8, offsets -64 to 71 are accepted. Only the
  // first byte of a read is tested, not its width.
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

std::filesystem::path BuiltReadTraceDriver() { return READ_TRACE_DRIVER; }

std::vector<TraceResult> TraceReads(const std::vector<TraceCase>& Cases) {
  return TraceReadsWith(BuiltReadTraceDriver(), Cases);
}

std::vector<TraceResult> TraceReadsWith(const std::filesystem::path& Driver, const std::vector<TraceCase>& Cases) {
  const TemporaryFolder folder;
  const std::filesystem::path cases = folder.Path / "cases";
  const std::filesystem::path traceFile = folder.Path / "trace";
  {
    // The inner scope closes the stream, so all cases are written out before the driver is started
    // on the file.
    std::ofstream input(cases);
    for (const TraceCase& c : Cases)
      input << c.Candidate << ' ' << c.Length << ' ' << c.P1Misalign << ' ' << c.P2Misalign << ' '
            << c.DifferAt << '\n';
  }
  // allregs-at-mem-access: otherwise valgrind drops loads whose flags are
  // overwritten before use, and the trace misses reads.
  const ProgramRun run = RunProgram({VALGRIND_PROGRAM, "--tool=lackey", "--trace-mem=yes",
                                     "--vex-iropt-register-updates=allregs-at-mem-access",
                                     "--log-file=" + LogFileName(traceFile), Driver.string()},
                                    cases);
  const std::string& driverOutput = run.Output;
  const std::string trace = ReadFile(traceFile);
  if (run.ExitStatus != 0) throw std::runtime_error("read trace driver failed: " + driverOutput);

  // The driver prints the marker addresses, then one line per case.
  std::istringstream driver(driverOutput);
  std::string word;
  uint64_t beginMarker = 0;
  uint64_t endMarker = 0;
  std::vector<Blocks> blocks;
  // One slot per case, in input order; the driver answers in the same order, so blocks.size() is
  // the index of the case being read.
  std::vector<TraceResult> results(Cases.size());
  while (driver >> word) {
    if (word == "MARKERS") {
      // Only the addresses are hexadecimal. The stream keeps its base, so it must return to
      // decimal before the length and result are read.
      driver >> std::hex >> beginMarker >> endMarker >> std::dec;
    } else if (word == "CASE") {
      Blocks b{};
      int result = -1;
      driver >> std::hex >> b.First >> b.Second >> std::dec >> b.Length >> result;
      // at() throws if the driver prints more cases than were asked for; the check after the loop
      // catches fewer.
      results.at(blocks.size()).Result = result;
      blocks.push_back(b);
    }
  }
  if (blocks.size() != Cases.size()) throw std::runtime_error("driver output: " + driverOutput);

  // Lackey prints " L addr,size" for loads and " M addr,size" for
  // read-modify-writes, addresses in hex.
  std::istringstream lines(trace);
  std::string line;
  // The marker loads drive the scan: the first opens a case, the second closes it and moves
  // current on. Loads outside such a pair, such as the driver's block set-up, are dropped.
  size_t current = 0;
  bool inside = false;
  while (std::getline(lines, line)) {
    // This leaves out stores, instruction fetches and valgrind's own messages. The size test comes
    // first, so the indexing stays within the line.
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
    // Loads near neither block, such as those from the stack, are ignored. With the block at
    // 0x1000, a 4-byte load from 0x1004 is stored as offset 4, width 4.
    if (Near(address, b.First, b.Length))
      results[current].First.push_back({static_cast<int64_t>(address - b.First), width});
    else if (Near(address, b.Second, b.Length))
      results[current].Second.push_back({static_cast<int64_t>(address - b.Second), width});
  }
  // Without this check, a trace that was cut short would leave later cases with empty lists, as if
  // their candidates had read nothing.
  if (current != blocks.size()) throw std::runtime_error("trace ended after case " + std::to_string(current));
  return results;
}
