// SPDX-License-Identifier: MIT
#include "CsvRow.h"

#include <gtest/gtest.h>

namespace {

// Pins how a field is quoted and how chained calls join into a row: a comma, quote, carriage
// return or line feed brings quotes around the field, with inner quotes doubled, while a semicolon
// or space does not.
TEST(CsvRow, AFieldIsQuotedOnlyWhereItWouldBreakTheRow) {
  const std::pair<const char*, const char*> fields[] = {
      {"", ""},
      {"CompareMem_TRV_SSE2_11_a", "CompareMem_TRV_SSE2_11_a"},
      {"a;b c", "a;b c"},
      {"mine,fast", "\"mine,fast\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"two\nlines", "\"two\nlines\""},
      {"cr\r", "\"cr\r\""},
      {"\"", "\"\"\"\""},
  };
  for (const auto& [text, field] : fields) EXPECT_EQ(CsvField(text), field) << text;
}

TEST(CsvRow, FieldsJoinWithCommasAndEmptyFieldsKeepTheirPlace) {
  CsvRow change;
  change.Fixed(-1.25, 4).Text("slower");
  CsvRow row;
  row.Text("").Text("a,b").Fixed(2.0 / 3, 6).Whole(-7).YesNo(true).YesNo(false).Fields(change).Text("");
  EXPECT_EQ(row.Joined(), ",\"a,b\",0.666667,-7,yes,no,-1.2500,slower,");
  EXPECT_EQ(row.Line(), row.Joined() + "\r\n");
  EXPECT_EQ(row.Line("\n"), row.Joined() + "\n");
  // Adding a row without fields adds no comma either, so only the line end is left.
  EXPECT_EQ(CsvRow().Fields(CsvRow()).Line(), "\r\n");
  CsvRow one;
  one.Text("");
  EXPECT_EQ(CsvRow().Text("x").Fields(one).Joined(), "x,") << "an empty field of the other row stays a field";
}

}  // namespace
