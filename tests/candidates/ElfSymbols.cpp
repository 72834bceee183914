// SPDX-License-Identifier: MIT
#include "ElfSymbols.h"

#include <elf.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

template <class T>
T At(const std::vector<uint8_t>& file, uint64_t offset) {
  // The offset is compared with the size first, so the subtraction cannot wrap; offset + sizeof(T)
  // could overflow for a corrupt offset.
  if (offset > file.size() || file.size() - offset < sizeof(T)) throw std::runtime_error("truncated ELF file");
  T value;
  // Copied instead of cast, because the offset in the file need not be aligned for T.
  std::memcpy(&value, file.data() + offset, sizeof value);
  return value;
}

}  // namespace

// Loads the whole file, collects the section headers, then walks each symbol table. A file that
// cannot be opened gives an empty buffer, and reading the header then throws.
std::map<std::string, ElfFunction> ReadElfFunctions(const std::string& Path) {
  std::ifstream stream(Path, std::ios::binary);
  const std::vector<uint8_t> file((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
  const auto header = At<Elf64_Ehdr>(file, 0);
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64)
    throw std::runtime_error(Path + " is not an ELF64 file");
  std::vector<Elf64_Shdr> sections;
  for (unsigned n = 0; n < header.e_shnum; ++n)
    sections.push_back(At<Elf64_Shdr>(file, header.e_shoff + uint64_t{n} * header.e_shentsize));

  std::map<std::string, ElfFunction> functions;
  for (const Elf64_Shdr& table : sections) {
    // For a symbol table, sh_link is the index of the string section that holds its names.
    if (table.sh_type != SHT_SYMTAB || table.sh_link >= sections.size()) continue;
    const Elf64_Shdr& names = sections[table.sh_link];
    for (uint64_t offset = 0; offset + sizeof(Elf64_Sym) <= table.sh_size; offset += sizeof(Elf64_Sym)) {
      const auto symbol = At<Elf64_Sym>(file, table.sh_offset + offset);
      if (ELF64_ST_TYPE(symbol.st_info) != STT_FUNC || symbol.st_shndx >= sections.size()) continue;
      const Elf64_Shdr& code = sections[symbol.st_shndx];
      const uint64_t nameOffset = names.sh_offset + symbol.st_name;
      if (nameOffset >= file.size()) throw std::runtime_error("bad symbol name");
      const char* name = reinterpret_cast<const char*>(file.data() + nameOffset);
      ElfFunction function{symbol.st_value, symbol.st_size, {}};
      // Symbol values are virtual addresses in a linked file. With a section at address 0x401000
      // and file offset 0x1000, a symbol at 0x401230 starts at file offset 0x1230.
      const uint64_t start = code.sh_offset + (symbol.st_value - code.sh_addr);
      if (start > file.size() || file.size() - start < symbol.st_size) throw std::runtime_error("bad symbol");
      function.Bytes.assign(file.begin() + static_cast<long>(start),
                            file.begin() + static_cast<long>(start + symbol.st_size));
      // The length is bounded by the rest of the file, in case the name has no terminator. When
      // two symbols share a name, the later one replaces the earlier.
      functions[std::string(name, strnlen(name, file.size() - nameOffset))] = std::move(function);
    }
  }
  return functions;
}
