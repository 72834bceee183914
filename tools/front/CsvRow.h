// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

// A field as a CSV file holds it: as it stands, or in double quotes with its
// own quotes doubled where it holds a comma, a quote or a line break.
std::string CsvField(std::string_view Text);

// One row of a CSV file, built field by field and joined by commas.
class CsvRow {
 public:
  // A text, quoted where it needs to be.
  CsvRow& Text(std::string_view Text);
  // A number with Decimals digits after the point ("%.*f").
  CsvRow& Fixed(double Value, int Decimals);
  CsvRow& Whole(long long Value);
  // "yes" or "no".
  CsvRow& YesNo(bool Value);
  // The fields of another row, after this row's.
  CsvRow& Fields(const CsvRow& Other);

  // The fields joined, without a line end.
  const std::string& Joined() const { return text_; }
  // The row as a line of a file: the fields and End.
  std::string Line(std::string_view End = "\r\n") const;

 private:
  CsvRow& Raw(std::string_view Field);

  std::string text_;
  bool empty_ = true;
};
