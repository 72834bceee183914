// SPDX-License-Identifier: MIT
#include "CPUIDDumpLine.h"

namespace {

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsNameCharacter(char c) {
  return IsDigit(c) || c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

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
  // The run of characters For accepts here, consumed.
  template <typename Accepted>
  std::string_view RunOf(Accepted accepted) {
    const size_t start = at_;
    while (!AtEnd() && accepted(line_[at_])) ++at_;
    return line_.substr(start, at_ - start);
  }
  std::string_view HexRun() { return RunOf(IsHexDigit); }
  // A hexadecimal number of one to eight digits, not followed by another.
  bool Number(uint32_t& value) {
    const size_t start = at_;
    const std::string_view digits = HexRun();
    if (digits.empty() || digits.size() > 8) {
      at_ = start;
      return false;
    }
    value = HexValue(digits);
    return true;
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
  out.Form = DumpLineForm::Published;
  return ReadSubLeafMark(line.Rest(), out);
}

// The words form after its first two words: more "0x" words, five in all
// (leaf and registers) or six (leaf, sub-leaf and registers).
DumpLineKind ReadWordsForm(Cursor line, uint32_t leaf, uint32_t second, DumpRegisterLine& out) {
  uint32_t words[6] = {leaf, second};
  size_t count = 2;
  for (;;) {
    Cursor before = line;
    if (!line.SkipBlanks() || !line.Take("0x")) {
      line = before;
      break;
    }
    if (count == 6 || !line.Number(words[count])) return DumpLineKind::Malformed;
    ++count;
  }
  if ((count != 5 && count != 6) || !line.AtNotes()) return DumpLineKind::Malformed;
  const uint32_t* registers = words + count - 4;
  out.Leaf = leaf;
  out.Registers = {registers[0], registers[1], registers[2], registers[3]};
  out.Form = DumpLineForm::Words;
  if (count == 5) return ReadSubLeafMark(line.Rest(), out);  // "[SL nn]" as in the published form
  out.HasSubLeaf = true;
  out.SubLeaf = words[1];
  return DumpLineKind::Register;
}

// "0x" and a hexadecimal run, blanks, "0x": a register line of the raw form
// (a colon after the second number) or of the words form, which must then
// be whole.
DumpLineKind ReadRawForm(Cursor line, DumpRegisterLine& out) {
  if (!line.Take("0x")) return DumpLineKind::Other;
  const std::string_view leaf = line.HexRun();
  if (leaf.empty() || !line.SkipBlanks() || !line.Take("0x")) return DumpLineKind::Other;
  const std::string_view subLeaf = line.HexRun();
  if (leaf.size() > 8 || subLeaf.empty() || subLeaf.size() > 8) return DumpLineKind::Malformed;
  if (!line.Take(':')) return ReadWordsForm(line, HexValue(leaf), HexValue(subLeaf), out);
  if (leaf.size() != 8) return DumpLineKind::Malformed;
  out.Leaf = HexValue(leaf);
  out.HasSubLeaf = true;
  out.SubLeaf = HexValue(subLeaf);
  out.Form = DumpLineForm::CpuidRaw;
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

// The arrays of libcpuid's save form: an index of a leaf (basic_cpuid[1] is
// leaf 1) or of a leaf's sub-leaf (intel_fn4[1] is leaf 4, sub-leaf 1).
struct SavedArray {
  std::string_view Name;
  uint32_t Leaf;
  bool IndexIsSubLeaf;
};
constexpr SavedArray SavedArrays[] = {
    {"basic_cpuid", 0, false},          {"ext_cpuid", 0x80000000, false},
    {"intel_fn4", 4, true},             {"intel_fn11", 0xB, true},
    {"intel_fn12h", 0x12, true},        {"intel_fn14h", 0x14, true},
    {"amd_fn8000001dh", 0x8000001D, true},
};

// "name[index]=" and four registers of eight digits between blanks. Arrays
// this reader does not know are other lines.
DumpLineKind ReadSavedForm(Cursor line, DumpRegisterLine& out) {
  const std::string_view name = line.RunOf(IsNameCharacter);
  if (name.empty() || !line.Take('[')) return DumpLineKind::Other;
  const std::string_view index = line.RunOf(IsDigit);
  if (index.empty() || !line.Take("]=")) return DumpLineKind::Other;
  const SavedArray* array = nullptr;
  for (const SavedArray& known : SavedArrays)
    if (known.Name == name) array = &known;
  if (array == nullptr) return DumpLineKind::Other;
  if (index.size() > 9) return DumpLineKind::Malformed;
  uint32_t number = 0;
  for (const char digit : index) number = number * 10 + static_cast<uint32_t>(digit - '0');
  out.Leaf = array->IndexIsSubLeaf ? array->Leaf : array->Leaf + number;
  out.HasSubLeaf = true;
  out.SubLeaf = array->IndexIsSubLeaf ? number : 0;
  out.Form = DumpLineForm::Saved;
  uint32_t* const registers[] = {&out.Registers.EAX, &out.Registers.EBX, &out.Registers.ECX,
                                 &out.Registers.EDX};
  for (int at = 0; at < 4; ++at)
    if ((at > 0 && !line.SkipBlanks()) || !line.Word(*registers[at])) return DumpLineKind::Malformed;
  return line.AtNotes() ? DumpLineKind::Register : DumpLineKind::Malformed;
}

// Five numbers, "=>", four numbers: the mask of the registers given (4: ECX,
// so the sub-leaf, counts), the registers given and those CPUID returned. A
// line that starts with a number and holds "=>" must be whole.
DumpLineKind ReadPerProcessorForm(Cursor line, std::string_view text, DumpRegisterLine& out) {
  if (!IsHexDigit(line.Next()) || text.find("=>") == std::string_view::npos)
    return DumpLineKind::Other;
  uint32_t given[5];
  for (uint32_t& number : given)
    if (!line.Number(number) || !line.SkipBlanks()) return DumpLineKind::Malformed;
  if (!line.Take("=>")) return DumpLineKind::Malformed;
  uint32_t* const registers[] = {&out.Registers.EAX, &out.Registers.EBX, &out.Registers.ECX,
                                 &out.Registers.EDX};
  for (uint32_t* reg : registers)
    if (!line.SkipBlanks() || !line.Number(*reg)) return DumpLineKind::Malformed;
  line.SkipBlanks();
  if (!line.AtEnd()) return DumpLineKind::Malformed;
  out.Leaf = given[1];
  out.HasSubLeaf = true;
  out.SubLeaf = (given[0] & 4) != 0 ? given[3] : 0;
  out.Form = DumpLineForm::PerProcessor;
  return DumpLineKind::Register;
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

// The save form's "_____ Logical CPU #3 _____".
bool IsSavedProcessorHeader(Cursor line) {
  if (line.RunOf([](char c) { return c == '_'; }).empty()) return false;
  line.SkipBlanks();
  if (!line.Take("Logical CPU #") || line.RunOf(IsDigit).empty()) return false;
  line.SkipBlanks();
  line.RunOf([](char c) { return c == '_'; });
  line.SkipBlanks();
  return line.AtEnd();
}

}  // namespace

DumpLineKind ReadDumpLine(std::string_view Line, DumpRegisterLine& Out) {
  Cursor line(Line);
  line.SkipBlanks();
  if (IsProcessorHeader(line) || IsSavedProcessorHeader(line)) return DumpLineKind::ProcessorHeader;
  for (const auto form : {ReadPublishedForm, ReadRawForm, ReadSavedForm}) {
    const DumpLineKind kind = form(line, Out);
    if (kind != DumpLineKind::Other) return kind;
  }
  return ReadPerProcessorForm(line, Line, Out);
}
