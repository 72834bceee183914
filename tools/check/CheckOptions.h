// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "ProgramOptions.h"

// What tessarine-check was asked to do.
struct CheckOptions {
  std::string Library;
  std::string Symbol;
  bool Validate = true;
  bool Benchmark = true;
  // The routine has the C library's signature and meaning:
  // int f(const void*, const void*, size_t), 0 when equal.
  bool MemcmpStyle = false;
  bool Json = false;
  int Repeat = 1;
  // The longest a step may take in the child process that calls the routine
  // (loading the library, the ABI check, the validation, each benchmark).
  int TimeoutSeconds = DefaultTimeoutSeconds;
  bool Help = false;
  bool Version = false;

  // Generous: the slowest candidate of the tool validates in well under a
  // tenth of it on a busy two-core machine.
  static constexpr int DefaultTimeoutSeconds = 300;
};

// Reads the arguments after the program name. Options may stand anywhere;
// "--" ends them; --help and --version win over everything else. Throws
// UsageError.
CheckOptions ParseCheckOptions(const std::vector<std::string>& Arguments);

// The text of --help.
std::string CheckUsage();
