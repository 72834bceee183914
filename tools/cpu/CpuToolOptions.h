// SPDX-License-Identifier: MIT
#pragma once

// The command line of tessarine-cpu.

#include <string>
#include <vector>

struct CpuToolOptions {
  enum class Action { Describe, Dump, Help, Version, UsageError };
  Action Do = Action::Describe;
  bool Json = false;      // the description as one JSON object
  bool Clock = false;     // measure the clock rate (this machine only)
  std::string DumpFile;   // describe this dump instead of this machine
  std::string Error;      // for UsageError: what is wrong, one line
};

// Reads Arguments (argv without the program name). --help and --version win
// over everything else on the line, also over an unknown option.
CpuToolOptions ParseCpuToolOptions(const std::vector<std::string>& Arguments);

// The text --help prints.
std::string CpuToolUsage();
