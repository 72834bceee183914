// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>

// The companions' text reports keep every line within ReportColumns.
inline constexpr size_t ReportColumns = 100;

// Joins two words where a line must not break; WrapText writes it as a
// space.
inline constexpr char NoBreakSpace = '\x01';

// Prose broken at spaces into lines of at most Columns, each ending in a
// newline: the text's own indent stays on its first line, later lines start
// with Indent, and a figure keeps its unit ("0.5 %" is never split). A word
// longer than a line stands alone on its line. Words joined by NoBreakSpace
// stay on one line.
std::string WrapText(const std::string& Text, const std::string& Indent = "  ", size_t Columns = ReportColumns);
