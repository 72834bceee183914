// SPDX-License-Identifier: MIT
#include "CsvRow.h"

#include <cstdio>

// Builds a CSV row as one growing string. Every field ends up in Raw, which places the commas, and
// free text passes through CsvField first so that its own commas cannot split it.
std::string CsvField(std::string_view Text) {
  if (Text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(Text);
  std::string quoted = "\"";
  for (const char c : Text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

CsvRow& CsvRow::Raw(std::string_view Field) {
  // empty_ decides, not text_.empty(): an empty first field still counts, so "" then "a" gives
  // ",a".
  if (!empty_) text_ += ',';
  text_ += Field;
  empty_ = false;
  return *this;
}

CsvRow& CsvRow::Text(std::string_view Text) { return Raw(CsvField(Text)); }

CsvRow& CsvRow::Fixed(double Value, int Decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", Decimals, Value);
  return Raw(text);
}

CsvRow& CsvRow::Whole(long long Value) { return Raw(std::to_string(Value)); }

CsvRow& CsvRow::YesNo(bool Value) { return Raw(Value ? "yes" : "no"); }

// Other's text is quoted and joined already, so quoting it again would make it a single field. An
// empty row adds nothing, not even a comma.
CsvRow& CsvRow::Fields(const CsvRow& Other) { return Other.empty_ ? *this : Raw(Other.text_); }

std::string CsvRow::Line(std::string_view End) const { return text_ + std::string(End); }
