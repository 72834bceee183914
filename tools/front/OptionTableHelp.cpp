// SPDX-License-Identifier: MIT
// The option part of a companion's --help, laid out from its option table.
#include <stdexcept>

#include "OptionTable.h"
#include "ReportLines.h"

namespace {

// "-o FILE", "-h, --help", "--rounds N".
std::string NamesAndValue(const std::vector<std::string>& Names, const std::string& ValueName) {
  std::string text;
  for (const std::string& name : Names) text += (text.empty() ? "" : ", ") + std::string(name.size() == 1 ? "-" : "--") + name;
  return ValueName.empty() ? text : text + " " + ValueName;
}

// Puts Head after two spaces and Help from Column on. With Column 20, "--rounds N" takes 12
// characters and is padded with 8 spaces; a head of 17 takes 19, too close to the column, and gets
// its own line.
std::string HelpLines(const std::string& Head, const std::string& Help, size_t Column) {
  const std::string indent(Column, ' ');
  // Column must be below ReportColumnsOfHelp, as the subtraction is unsigned.
  const std::string lines = WrapText(Help, "", ReportColumnsOfHelp - Column);
  std::string text = "  " + Head;
  // A head that leaves no two spaces before the column stands alone.
  if (text.size() + 2 > Column)
    text += "\n" + indent;
  else
    text += std::string(Column - text.size(), ' ');
  for (size_t start = 0; start < lines.size();) {
    const size_t end = lines.find('\n', start);
    // The first line follows the head or an indent already added, so only later lines get one.
    // WrapText ends every line with a newline, so find always succeeds.
    text += (start == 0 ? "" : indent) + lines.substr(start, end - start + 1);
    start = end + 1;
  }
  return text;
}

}  // namespace

std::string OptionTableHelp(const std::vector<OptionRow>& Table, size_t Column) {
  std::string text;
  for (const OptionRow& row : Table) {
    if (row.Help.empty()) throw std::logic_error("--" + row.Names.front() + " has no help text");
    text += HelpLines(NamesAndValue(row.Names, row.ValueName), row.Help, Column);
  }
  text += HelpLines("-h, --help", "print this text and exit", Column);
  return text + HelpLines("--version", "print the program's name and version and exit", Column);
}

OptionRow WithHelp(OptionRow Row, std::string Help, std::string ValueName) {
  Row.Help = std::move(Help);
  // An empty ValueName keeps the row's own, so adding help never turns an option with a value into
  // a switch.
  if (!ValueName.empty()) Row.ValueName = std::move(ValueName);
  return Row;
}

void SetHelp(std::vector<OptionRow>& Table, const std::string& Name, std::string Help) {
  for (OptionRow& row : Table) {
    // Only a row's first name counts: one named "o" and "output" is found as "o" alone.
    if (row.Names.front() != Name) continue;
    row.Help = std::move(Help);
    return;
  }
  throw std::logic_error("no option --" + Name + " to describe");
}
