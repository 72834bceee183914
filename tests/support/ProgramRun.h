// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// What a finished child program left.
struct ProgramRun {
  int ExitStatus;      // the exit code, or -1 when a signal ended it
  std::string Output;  // its standard output and standard error, interleaved
};

// Runs Arguments[0] with Arguments as its argument vector, no shell between:
// blanks, quotes and dollar signs reach the program as they are. Standard
// input comes from Input (an empty path: /dev/null). Throws
// std::runtime_error when the program cannot be started.
ProgramRun RunProgram(const std::vector<std::string>& Arguments, const std::filesystem::path& Input = {});
