#include "CPUIDDump.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

uint32_t HexValue(const char* digits, size_t count) {
  uint32_t value = 0;
  for (size_t i = 0; i < count; ++i) {
    const char c = digits[i];
    const uint32_t digit = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
    value = value << 4 | digit;
  }
  return value;
}

// Exactly eight hexadecimal digits at text[at].
bool ReadWord(const std::string& text, size_t at, uint32_t& value) {
  if (text.size() < at + 8) return false;
  for (size_t i = at; i < at + 8; ++i)
    if (!IsHexDigit(text[i])) return false;
  value = HexValue(text.data() + at, 8);
  return true;
}

struct RegisterLine {
  uint32_t Leaf;
  CPUIDRegisters Registers;
  bool HasSubLeaf;
  uint32_t SubLeaf;
};

enum class LineKind { Other, Register, Malformed };

// "CPUID" and blanks, then a hexadecimal word: a register line, which must
// then be whole. "CPUID Manufacturer : ..." and the like are other lines.
LineKind ReadRegisterLine(const std::string& line, RegisterLine& out) {
  size_t at = 0;
  while (at < line.size() && IsBlank(line[at])) ++at;
  if (line.compare(at, 5, "CPUID") != 0) return LineKind::Other;
  at += 5;
  if (at >= line.size() || !IsBlank(line[at])) return LineKind::Other;
  while (at < line.size() && IsBlank(line[at])) ++at;
  size_t end = at;
  while (end < line.size() && IsHexDigit(line[end])) ++end;
  if (end == at || (end < line.size() && line[end] != ':' && !IsBlank(line[end])))
    return LineKind::Other;

  if (end - at != 8 || !ReadWord(line, at, out.Leaf)) return LineKind::Malformed;
  at = end;
  if (at < line.size() && line[at] == ':') ++at;
  if (at >= line.size() || !IsBlank(line[at])) return LineKind::Malformed;
  while (at < line.size() && IsBlank(line[at])) ++at;
  uint32_t* const registers[] = {&out.Registers.EAX, &out.Registers.EBX, &out.Registers.ECX,
                                 &out.Registers.EDX};
  for (int index = 0; index < 4; ++index) {
    if (!ReadWord(line, at, *registers[index])) return LineKind::Malformed;
    at += 8;
    if (index < 3 && (at >= line.size() || line[at++] != '-')) return LineKind::Malformed;
  }
  if (at < line.size() && !IsBlank(line[at])) return LineKind::Malformed;

  // An optional "[SL nn]" among the notes after the registers.
  out.HasSubLeaf = false;
  const size_t marker = line.find("[SL ", at);
  if (marker != std::string::npos) {
    size_t digits = marker + 4;
    size_t digitsEnd = digits;
    while (digitsEnd < line.size() && IsHexDigit(line[digitsEnd]) && digitsEnd - digits < 8)
      ++digitsEnd;
    if (digitsEnd == digits || digitsEnd >= line.size() || line[digitsEnd] != ']')
      return LineKind::Malformed;
    out.HasSubLeaf = true;
    out.SubLeaf = HexValue(line.data() + digits, digitsEnd - digits);
  }
  return LineKind::Register;
}

// The start of a line for a message, with anything unprintable as '?'.
std::string Shown(const std::string& line) {
  std::string shown = line.substr(0, 80);
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < ' ' || static_cast<unsigned char>(c) > '~') c = '?';
  return shown;
}

}  // namespace

RecordedMachine ParseCPUIDDump(std::istream& Text, const std::string& Name) {
  RecordedMachine machine;
  std::string line;
  size_t number = 0;
  uint32_t previousLeaf = 0;
  while (std::getline(Text, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    RegisterLine read{};
    const LineKind kind = ReadRegisterLine(line, read);
    if (kind == LineKind::Other) continue;
    if (kind == LineKind::Malformed)
      throw CPUIDDumpError(Name + ": line " + std::to_string(number) +
                           ": malformed CPUID register line: " + Shown(line));
    const bool newProcessor = machine.Processors.empty() ||
                              (read.Leaf == 0 && !machine.Processors.back().Empty()) ||
                              read.Leaf < previousLeaf;
    if (newProcessor) machine.Processors.emplace_back();
    RecordedProcessor& processor = machine.Processors.back();
    const uint32_t subLeaf = read.HasSubLeaf ? read.SubLeaf : processor.SubLeavesOf(read.Leaf);
    processor.Record(read.Leaf, subLeaf, read.Registers);
    previousLeaf = read.Leaf;
  }
  if (Text.bad()) throw CPUIDDumpError(Name + ": cannot be read");
  if (machine.Processors.empty()) throw CPUIDDumpError(Name + ": holds no CPUID register line");
  return machine;
}

RecordedMachine ReadCPUIDDump(const std::string& FileName) {
  std::error_code error;
  if (std::filesystem::is_directory(FileName, error))
    throw CPUIDDumpError(FileName + ": cannot be read: " + std::strerror(EISDIR));
  std::ifstream file(FileName, std::ios::binary);
  if (!file) throw CPUIDDumpError(FileName + ": cannot be read: " + std::strerror(errno));
  return ParseCPUIDDump(file, FileName);
}
