// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "ChartArguments.h"
#include "QStringPrinting.h"

namespace {

// Checks ReadChartArguments, which turns the words of a command line into ChartArguments or throws
// a UsageError. Two tables give accepted command lines with the values expected from them, one for
// files, output and block, the other for the output format. A further test shows that help and
// version are honoured even beside words that are refused on their own, and the last table pairs
// refused command lines with their complete messages.
TEST(ChartArguments, ReadsOutputBlockAndFiles) {
  struct Case {
    QStringList Arguments;
    QString Output;
    int Block;
    QStringList Files;
  };
  // Without -o the output is named after the first file: its folder goes and the last extension
  // becomes .png, so /elsewhere/a.txt gives a.png and the dots in 2.0.1 stay. Options and files
  // may be mixed in any order. After "--" words count as files even when they look like options,
  // hence the output -o.png.
  const Case cases[] = {
      {{"CompareMem_2.0.1_Benchmark_Dothan.txt"},
       "CompareMem_2.0.1_Benchmark_Dothan.png",
       1,
       {"CompareMem_2.0.1_Benchmark_Dothan.txt"}},
      {{"/elsewhere/a.txt", "b.txt"}, "a.png", 1, {"/elsewhere/a.txt", "b.txt"}},
      {{"results"}, "results.png", 1, {"results"}},
      {{"-o", "out/chart.svg", "--block", "3", "a.txt"}, "out/chart.svg", 3, {"a.txt"}},
      {{"a.txt", "-o", "chart.PNG", "b.txt"}, "chart.PNG", 1, {"a.txt", "b.txt"}},
      {{"--", "-o", "--block"}, "-o.png", 1, {"-o", "--block"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Arguments.join(u' ').toStdString());
    const ChartArguments arguments = ReadChartArguments(c.Arguments);
    EXPECT_FALSE(arguments.Help);
    EXPECT_EQ(arguments.OutputFileName, c.Output);
    EXPECT_EQ(arguments.BlockNumber, c.Block);
    EXPECT_EQ(arguments.ResultFileNames, c.Files);
  }
  // 200 is the default; 1000 is the largest value accepted, and 1001 is refused in the last test.
  EXPECT_EQ(ReadChartArguments({"a.txt"}).TopGroups, 200);
  EXPECT_EQ(ReadChartArguments({"--top", "1000", "a.txt"}).TopGroups, 1000);
  // Help needs no result file, although a command line without one is otherwise refused.
  EXPECT_TRUE(ReadChartArguments({"--help"}).Help);
  EXPECT_TRUE(ReadChartArguments({"a.txt", "-h"}).Help);
}

TEST(ChartArguments, DataByFormatOrByTheOutputsExtension) {
  struct Case {
    QStringList Arguments;
    QString Format, Output;
    // Tells a typed --block from the default number 1, which BlockNumber alone cannot do.
    bool BlockGiven;
  };
  // --format decides before the extension, so rows.txt is written as JSON. Without it the
  // extension decides whatever its case, as X.CSV shows, and png is the fallback.
  const Case cases[] = {
      {{"a.txt"}, "png", "a.png", false},
      {{"-o", "c.svg", "a.txt"}, "svg", "c.svg", false},
      {{"--format", "csv", "a.txt"}, "csv", "", false},
      {{"--format=json", "a.txt", "--block", "2"}, "json", "", true},
      {{"-o", "x.json", "a.txt"}, "json", "x.json", false},
      {{"-o", "X.CSV", "a.txt"}, "csv", "X.CSV", false},
      {{"--format", "json", "-o", "rows.txt", "a.txt"}, "json", "rows.txt", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Arguments.join(u' ').toStdString());
    const ChartArguments arguments = ReadChartArguments(c.Arguments);
    EXPECT_EQ(arguments.Format, c.Format);
    EXPECT_EQ(arguments.OutputFileName, c.Output);
    EXPECT_EQ(arguments.BlockGiven, c.BlockGiven);
  }
}

TEST(ChartArguments, HelpAndVersionWinOverEverythingElse) {
  EXPECT_TRUE(ReadChartArguments({"--colour", "--help"}).Help);
  // A block of 0 and an output ending in .jpg are both errors without -h.
  EXPECT_TRUE(ReadChartArguments({"--block", "0", "-o", "c.jpg", "-h"}).Help);
  // When both are asked for, help is the one that must be set.
  EXPECT_TRUE(ReadChartArguments({"--version", "--help"}).Help);
  const ChartArguments version = ReadChartArguments({"-x", "--format", "xml", "--version"});
  EXPECT_TRUE(version.Version);
  EXPECT_FALSE(version.Help);
}

TEST(ChartArguments, RefusesWhatItCannotFollow) {
  struct Case {
    QStringList Arguments;
    const char* Message;
  };
  // The numbers sit just outside the limits: 0 for --block, 0 and 1001 for --top. "+2" is refused
  // although its value would do, since digits alone are accepted. Several unknown options are
  // gathered into one message, where --colour=red is named without its value.
  const Case cases[] = {
      {{}, "no result file given"},
      {{"-o", "chart.png"}, "no result file given"},
      {{"a.txt", "-o"}, "-o needs a value"},
      {{"a.txt", "--block"}, "--block needs a value"},
      {{"a.txt", "--block", "0"}, "--block needs a whole number of 1 or more, not \"0\""},
      {{"a.txt", "--block", "two"}, "--block needs a whole number of 1 or more, not \"two\""},
      {{"a.txt", "--block", "+2"}, "--block needs a whole number of 1 or more, not \"+2\""},
      {{"a.txt", "--top", "0"}, "--top needs a whole number from 1 to 1000, not \"0\""},
      {{"a.txt", "--top", "1001"}, "--top needs a whole number from 1 to 1000, not \"1001\""},
      {{"a.txt", "-x"}, "unknown option \"-x\""},
      {{"a.txt", "-o", "chart.jpg"}, "the output \"chart.jpg\" ends in none of .png, .svg, .csv and .json"},
      {{"a.txt", "--format", "xml"}, "--format needs csv or json, not \"xml\""},
      {{"a.txt", "--format", "csv", "-o", "c.png"}, "--format csv writes data, not the picture \"c.png\""},
      {{"a.txt", "--format"}, "--format needs a value"},
      {{"a.txt", "-xy"}, "unknown option \"-xy\""},  // one word, as typed
      {{"a.txt", "-platform", "xcb", "--colour=red"}, "unknown options \"-platform\", \"--colour\""},
      {{"p.json", "--absolute", "--heat-map", "A:64"}, "--absolute and --heat-map exclude each other"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Arguments.join(u' ').toStdString());
    try {
      ReadChartArguments(c.Arguments);
      ADD_FAILURE() << "no error";
    } catch (const UsageError& error) {
      // The whole message is compared, so a changed word in it has to be changed here too.
      EXPECT_STREQ(error.what(), c.Message);
    }
  }
}

}  // namespace
