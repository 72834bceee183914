// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The function symbols of a linked ELF64 executable, with their code bytes
// read from the file.
struct ElfFunction {
  uint64_t Address = 0;
  uint64_t Size = 0;
  std::vector<uint8_t> Bytes;
};

// Throws std::runtime_error when the file is not a readable ELF64 file.
std::map<std::string, ElfFunction> ReadElfFunctions(const std::string& Path);
