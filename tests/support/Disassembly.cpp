// SPDX-License-Identifier: MIT
#include "Disassembly.h"

#include <regex>
#include <sstream>
#include <stdexcept>

#include "ProgramRun.h"

// Runs objdump on a file and sorts its text into a map from function name to instructions. Both
// functions read line by line: a symbol line selects the list that current points to, and
// instruction lines are added there. Disassemble keeps the instruction text, while
// DisassemblePlaced turns addresses into offsets from the symbol.
Disassembly Disassemble(const std::string& File) {
  const ProgramRun run = RunProgram({OBJDUMP_PATH, "-d", "-C", "-M", "intel", "--no-show-raw-insn", File});
  if (run.ExitStatus != 0) throw std::runtime_error("objdump failed on " + File + ": " + run.Output);
  static const std::regex symbol(R"(^[0-9a-f]+ <(.+)>:$)");
  static const std::regex instruction(R"(^\s*[0-9a-f]+:\s+(.*\S)\s*$)");
  static const std::regex blanks(R"(\s+)");
  Disassembly functions;
  // Null until the first symbol, which skips the heading lines. The pointer stays good as
  // functions grows, since a std::map does not move its elements.
  std::vector<std::string>* current = nullptr;
  std::istringstream lines(run.Output);
  std::string line;
  while (std::getline(lines, line)) {
    std::smatch match;
    if (std::regex_match(line, match, symbol)) {
      current = &functions[match[1]];
    } else if (current != nullptr && std::regex_match(line, match, instruction)) {
      current->push_back(std::regex_replace(match[1].str(), blanks, " "));
    }
  }
  return functions;
}

PlacedDisassembly DisassemblePlaced(const std::string& File) {
  // Without -C, the keys here are the mangled C++ names.
  const ProgramRun run = RunProgram({OBJDUMP_PATH, "-d", "-M", "intel", "--no-show-raw-insn", File});
  if (run.ExitStatus != 0) throw std::runtime_error("objdump failed on " + File + ": " + run.Output);
  static const std::regex symbol(R"(^([0-9a-f]+) <(.+)>:$)");
  static const std::regex instruction(R"(^\s*([0-9a-f]+):\s+(\S+)\s*(\S*).*$)");
  static const std::regex target(R"(^[0-9a-f]+$)");
  PlacedDisassembly functions;
  std::vector<PlacedInstruction>* current = nullptr;
  long start = 0;
  std::istringstream lines(run.Output);
  std::string line;
  while (std::getline(lines, line)) {
    std::smatch match;
    if (std::regex_match(line, match, symbol)) {
      start = std::stol(match[1].str(), nullptr, 16);
      current = &functions[match[2]];
    } else if (current != nullptr && std::regex_match(line, match, instruction)) {
      const int offset = static_cast<int>(std::stol(match[1].str(), nullptr, 16) - start);
      // A length is known only once the next instruction starts: offsets 0 and 3 give the first
      // one length 3.
      if (!current->empty()) current->back().Length = offset - current->back().Offset;
      PlacedInstruction placed{offset, 0, match[2].str(), std::nullopt};
      // Only a bare hexadecimal operand is a target; registers and 0x constants do not match. With
      // start 1130, "jl 1150" gives 32, and a target before the function gives a negative offset.
      if (std::regex_match(match[3].str(), target))
        placed.Target = static_cast<int>(std::stol(match[3].str(), nullptr, 16) - start);
      current->push_back(placed);
    } else if (line.empty()) {
      current = nullptr;
    }
  }
  return functions;
}
