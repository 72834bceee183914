// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <stdexcept>

#include "OptionTable.h"

namespace {

// Pins the help text that OptionTableHelp builds from a table of option rows: names and value
// placeholders on the left, wrapped text from the given column, and closing rows for help and
// version that the table does not hold.
TEST(OptionTableHelp, NamesAndValuesFromTheTableTextsWrappedAtTheColumn) {
  bool json = false;
  std::string file;
  int rounds = 0;
  std::vector<OptionRow> table = {
      WithHelp(SwitchRow("json", json), "the result as one JSON object"),
      WithHelp({{"o"}, "FILE", [](const std::string&) {}}, "the file to write"),
      WithHelp(WholeNumberRow("rounds", "N", rounds, 1, 9),
               "rounds at each point, a text long enough to need a second line and a third one too, so that the "
               "wrapping shows: 0.5 % stays whole"),
      WithHelp(FileRow("baseline", file), "too long a name for the column", "OLD.json"),
  };
  // The first line of the long text ends at 78 characters, and the next word would take it to 82,
  // so it breaks there.
  EXPECT_EQ(OptionTableHelp(table, 16),
            "  --json        the result as one JSON object\n"
            "  -o FILE       the file to write\n"
            "  --rounds N    rounds at each point, a text long enough to need a second line\n"
            "                and a third one too, so that the wrapping shows: 0.5 % stays\n"
            "                whole\n"
            "  --baseline OLD.json\n"
            "                too long a name for the column\n"
            "  -h, --help    print this text and exit\n"
            "  --version     print the program's name and version and exit\n");
  // A name that leaves exactly two spaces before the column stays on its line.
  EXPECT_EQ(OptionTableHelp({table[2]}, 14).substr(0, 16), "  --rounds N  ro");
  // The name takes 12 characters with its indent, so column 13 leaves a single space and the text
  // moves to the next line.
  EXPECT_EQ(OptionTableHelp({table[2]}, 13).substr(0, 13), "  --rounds N\n");
}

TEST(OptionTableHelp, ARowWithoutTextOrAMissingRowIsAFaultOfTheProgram) {
  bool json = false;
  std::vector<OptionRow> table = {SwitchRow("json", json)};
  EXPECT_THROW(OptionTableHelp(table, 16), std::logic_error);
  // SetHelp changes the row inside the table, so the same call now passes.
  SetHelp(table, "json", "as JSON");
  EXPECT_NO_THROW(OptionTableHelp(table, 16));
  EXPECT_THROW(SetHelp(table, "csv", "as CSV"), std::logic_error);
}

}  // namespace
