// SPDX-License-Identifier: MIT
#include "ReportLines.h"

// Fills each line with words until the next one would pass Columns, then starts another with
// Indent. Spaces that must not break are held as NoBreakSpace meanwhile, which keeps the length
// the same, and become spaces again at the end.
std::string WrapText(const std::string& Text, const std::string& Indent, size_t Columns) {
  // " %" joins its figure while the words are laid out.
  constexpr char Joined = NoBreakSpace;
  std::string text = Text;
  for (size_t at = text.find(" %"); at != std::string::npos; at = text.find(" %", at)) text[at] = Joined;
  size_t start = text.find_first_not_of(' ');
  // Text that is empty or all spaces has no word to lay out and comes back with just a newline.
  if (start == std::string::npos) return Text + "\n";
  const size_t indent = start;
  std::string line = text.substr(0, indent);
  std::string result;
  while (start < text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    if (line.size() > indent && line.size() + 1 + word.size() > Columns) {
      result += line + "\n";
      line = Indent + word;
    } else {
      line += (line.size() > indent ? " " : "") + word;
    }
    start = end + 1;
  }
  result += line + "\n";
  for (char& c : result)
    if (c == Joined) c = ' ';
  return result;
}
