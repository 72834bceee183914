// SPDX-License-Identifier: MIT
#include "CPUIDDumpLine.h"

namespace {

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

uint32_t HexValue(std::string_view digits) {
  uint32_t value = 0;
  for (const char c : digits) {
    const uint32_t digit = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
    value = value << 4 | digit;
  }
  return value;
}

// Reads the line from left to right; every step either consumes what it
// expects or leaves the position where it was.
class Cursor {
 public:
  explicit Cursor(std::string_view line) : line_(line) {}

  bool AtEnd() const { return at_ >= line_.size(); }
  char Next() const { return AtEnd() ? '\0' : line_[at_]; }
  // Skips blanks and tabs; true when there were any.
  bool SkipBlanks() {
    const size_t start = at_;
    while (!AtEnd() && IsBlank(line_[at_])) ++at_;
    return at_ > start;
  }
  bool Take(char c) {
    if (Next() != c) return false;
    ++at_;
    return true;
  }
  bool Take(std::string_view text) {
    if (line_.substr(at_, text.size()) != text) return false;
    at_ += text.size();
    return true;
  }
  // The run of hexadecimal digits here, consumed.
  std::string_view HexRun() {
    const size_t start = at_;
    while (!AtEnd() && IsHexDigit(line_[at_])) ++at_;
    return line_.substr(start, at_ - start);
  }
  // Exactly eight hexadecimal digits, not followed by another.
  bool Word(uint32_t& value) {
    const size_t start = at_;
    const std::string_view digits = HexRun();
    if (digits.size() != 8) {
      at_ = start;
      return false;
    }
    value = HexValue(digits);
    return true;
  }
  // The end of the line or a blank: where a register line's notes begin.
  bool AtNotes() const { return AtEnd() || IsBlank(line_[at_]); }
  std::string_view Rest() const { return AtEnd() ? std::string_view{} : line_.substr(at_); }

 private:
  std::string_view line_;
  size_t at_ = 0;
};

// An optional "[SL nn]" among the notes after the registers.
DumpLineKind ReadSubLeafMark(std::string_view notes, DumpRegisterLine& out) {
  out.HasSubLeaf = false;
  const size_t marker = notes.find("[SL ");
  if (marker == std::string_view::npos) return DumpLineKind::Register;
  Cursor mark(notes.substr(marker + 4));
  const std::string_view digits = mark.HexRun();
  if (digits.empty() || digits.size() > 8 || !mark.Take(']')) return DumpLineKind::Malformed;
  out.HasSubLeaf = true;
  out.SubLeaf = HexValue(digits);
  return DumpLineKind::Register;
}

// "CPUID", blanks, then a hexadecimal run ending in a colon or blank: a
// register line of the published form, which must then be whole.
// "CPUID Manufacturer : ..." and the like are other lines.
DumpLineKind ReadPublishedForm(Cursor line, DumpRegisterLine& out) {
  if (!line.Take("CPUID") || !line.SkipBlanks()) return DumpLineKind::Other;
  const std::string_view leaf = line.HexRun();
  if (leaf.empty() || !(line.AtEnd() || line.Next() == ':' || IsBlank(line.Next())))
    return DumpLineKind::Other;
  if (leaf.size() != 8) return DumpLineKind::Malformed;
  out.Leaf = HexValue(leaf);

  bool separated = line.SkipBlanks();
  separated |= line.Take(':');
  separated |= line.SkipBlanks();
  uint32_t* const registers[] = {&out.Registers.EAX, &out.Registers.EBX, &out.Registers.ECX,
                                 &out.Registers.EDX};
  for (int index = 0; index < 4; ++index) {
    if (!separated || !line.Word(*registers[index])) return DumpLineKind::Malformed;
    if (index == 3) break;
    separated = line.SkipBlanks();
    separated |= line.Take('-');
    separated |= line.SkipBlanks();
  }
  if (!line.AtNotes()) return DumpLineKind::Malformed;
  return ReadSubLeafMark(line.Rest(), out);
}

// "0x" and a hexadecimal run, blanks, "0x": a register line of the raw form,
// which must then be whole.
DumpLineKind ReadRawForm(Cursor line, DumpRegisterLine& out) {
  if (!line.Take("0x")) return DumpLineKind::Other;
  const std::string_view leaf = line.HexRun();
  if (leaf.empty() || !line.SkipBlanks() || !line.Take("0x")) return DumpLineKind::Other;
  const std::string_view subLeaf = line.HexRun();
  if (leaf.size() != 8 || subLeaf.empty() || subLeaf.size() > 8 || !line.Take(':'))
    return DumpLineKind::Malformed;
  out.Leaf = HexValue(leaf);
  out.HasSubLeaf = true;
  out.SubLeaf = HexValue(subLeaf);
  const struct {
    std::string_view Name;
    uint32_t* Value;
  } registers[] = {{"eax=0x", &out.Registers.EAX}, {"ebx=0x", &out.Registers.EBX},
                   {"ecx=0x", &out.Registers.ECX}, {"edx=0x", &out.Registers.EDX}};
  for (const auto& reg : registers)
    if (!line.SkipBlanks() || !line.Take(reg.Name) || !line.Word(*reg.Value))
      return DumpLineKind::Malformed;
  return line.AtNotes() ? DumpLineKind::Register : DumpLineKind::Malformed;
}

// "CPU", optionally blanks and a number, then a colon and nothing else.
bool IsProcessorHeader(Cursor line) {
  if (!line.Take("CPU")) return false;
  line.SkipBlanks();
  while (IsDigit(line.Next())) line.Take(line.Next());
  if (!line.Take(':')) return false;
  line.SkipBlanks();
  return line.AtEnd();
}

}  // namespace

DumpLineKind ReadDumpLine(std::string_view Line, DumpRegisterLine& Out) {
  Cursor line(Line);
  line.SkipBlanks();
  if (IsProcessorHeader(line)) return DumpLineKind::ProcessorHeader;
  const DumpLineKind published = ReadPublishedForm(line, Out);
  return published != DumpLineKind::Other ? published : ReadRawForm(line, Out);
}
