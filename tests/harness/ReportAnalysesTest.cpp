// SPDX-License-Identifier: MIT
// The sort, the duplicate removal and the two spread analyses, each a table
// of reports and what the analysis makes of them.
#include <gtest/gtest.h>

#include <QLocale>
#include <optional>

#include "FakeWindow.h"
#include "QStringPrinting.h"
#include "NumberText.h"
#include "ReportAnalyses.h"
#include "ReportLineFields.h"

namespace {

// A benchmark line with the given total.
QString Line(const char* name, const char* total) {
  // The scores 1, 2 and 3 stay the same whatever the total, so an expected figure such as 104 can
  // only come from the last of the six tab-separated fields, not from a sum.
  return QString::fromLatin1(name) + QStringLiteral("\t0\t1\t2\t3\t") + QString::fromLatin1(total);
}
// Six fields as in a benchmark line, with "Failed" in place of the first score and 9999 as the
// total, so the analyses rank a failure as a very slow result instead of skipping it.
QString Failure(const char* name) {
  return QString::fromLatin1(name) + QStringLiteral("\t0\tFailed\t9999\t9999\t9999");
}
QString Validation(const char* name, const char* verdict) {
  return QString::fromLatin1(name) + QStringLiteral("\t4\t") + QString::fromLatin1(verdict);
}
QString AlignCheck(const char* name, const char* digit) {
  return QString::fromLatin1(name) + u'\t' + QString::fromLatin1(digit);
}

// A spread text as the user's locale writes it ("3.9" or "3,9").
QString Local(const char* text) {
  // Text without a point comes back unchanged. Expected percentages need this call, as the
  // analyses write them in the system locale; whole totals are compared as plain text.
  return QString::fromLatin1(text).replace(u'.', QLocale::system().decimalPoint());
}

// A marker put into fields before a call: if it is still there afterwards, the analysis wrote
// nothing, while an empty text means it cleared the field. It must stay above Untouched and
// AlignmentUntouched, which copy it while the globals of this file are initialised in order.
const QString Old = QStringLiteral("old");

// --- which lines are results ---

TEST(ResultTotal, OnlyBenchmarkAndFailureLinesHaveOne) {
  // A total needs exactly six fields, with one character in the second and numbers after it, apart
  // from "Failed" as the first score. Five fields, seven fields and a trailing tab that opens an
  // empty seventh field all give no value. The name may be empty.
  const struct {
    const char* Line;
    std::optional<double> Total;
  } cases[] = {
      {"CompareMemRTL\t4\t10\t20\t30\t60", 60},
      {"CompareMem_TRV_SSE2_1_a\tC\tFailed\t9999\t9999\t9999", 9999},
      {"\t0\tFailed\t9999\t9999\t9999", 9999},  // failed before the name was read
      {"CompareMemRTL\t4\tPassed", std::nullopt},
      {"CompareMemRTL\t4\tFailed", std::nullopt},
      {"CompareMemRTL\t4", std::nullopt},  // Align Check
      {"60", std::nullopt},
      {"", std::nullopt},
      {"A\t4\t10\t20\t60", std::nullopt},
      {"A\t4\t10\t20\t30\t60\t70", std::nullopt},
      {"A\t4\t10\t20\t30\t60\t", std::nullopt},
      {"A\t4\t10\t20\t30\tPassed", std::nullopt},
      {"A\t4\t10\tFailed\t30\t60", std::nullopt},  // "Failed" stands only for the first score
      {"A\t4\tx\t20\t30\t60", std::nullopt},
      {"A\t45\t10\t20\t30\t60", std::nullopt},  // the digit is one character
      {"A\t\t10\t20\t30\t60", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ResultTotal(QString::fromLatin1(c.Line)), c.Total) << c.Line;
    // If the two functions drifted apart, a line could count as a result without a total to rank
    // it by.
    EXPECT_EQ(IsResultLine(QString::fromLatin1(c.Line)), c.Total.has_value()) << c.Line;
  }
}

// The same five results alone and among the lines other commands leave: the
// other lines go to the end in their order, and every figure is that of the
// results alone.
TEST(ReportAnalyses, OtherLinesTakeNoPart) {
  // The names differ only in their last letter, so ShowAlignmentSpread may pair any two of them,
  // while ShowSpread pairs only lines of one identical name.
  const char* const A = "CompareMem_QUM_SSE2_7_a";
  const char* const B = "CompareMem_QUM_SSE2_7_b";
  const char* const C = "CompareMem_QUM_SSE2_7_c";
  const QStringList results = {Line(A, "104"), Line(C, "100"), Line(A, "90"), Failure(B), Line(C, "100")};
  const QStringList sorted = {Line(A, "90"), Line(C, "100"), Line(C, "100"), Line(A, "104"), Failure(B)};
  const QStringList cleaned = {Line(A, "90"), Line(C, "100"), Failure(B)};
  const struct {
    const char* Name;
    QStringList Report;
    QStringList Others;  // the lines that are no results, in report order
  } cases[] = {
      {"results only", results, {}},
      {"with validation lines",
       {Validation(A, "Passed"), results[0], results[1], Validation(C, "Failed"), results[2], results[3], results[4]},
       {Validation(A, "Passed"), Validation(C, "Failed")}},
      {"with Align Check lines",
       {results[0], AlignCheck(A, "0"), AlignCheck(B, "4"), results[1], results[2], results[3], AlignCheck(C, "8"),
        results[4]},
       {AlignCheck(A, "0"), AlignCheck(B, "4"), AlignCheck(C, "8")}},
      {"with a line without tabs", {results[0], results[1], "1", results[2], results[3], results[4]}, {"1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    FakeWindow window;
    window.Report = c.Report;
    // What the benchmark command runs.
    SortReportByTotal(window);
    EXPECT_EQ(window.Report, sorted + c.Others);
    ShowSpread(window);
    EXPECT_EQ(window.FieldText(ResultField::SpreadBench1Edit), "90");
    EXPECT_EQ(window.FieldText(ResultField::SpreadBench2Edit), "104");
    // The difference is divided by the mean of the two totals: 104 - 90 = 14, the mean is 97, and
    // 14 / 97 gives 14.4 percent. The pair of C lines has a spread of 0 and loses.
    EXPECT_EQ(window.FieldText(ResultField::MaxSpreadBenchPercentageEdit), Local("14.4"));
    EXPECT_EQ(window.FieldText(ResultField::FunctionNameEdit), A);
    EXPECT_EQ(window.Colours[ResultField::MaxSpreadBenchPercentageEdit], FieldColour::Red);
    ShowAlignmentSpread(window);
    EXPECT_EQ(window.FieldText(ResultField::AlignSpreadBench1Edit), "90");
    EXPECT_EQ(window.FieldText(ResultField::AlignSpreadBench2Edit), "9999");
    // Here 90 meets the failure's 9999: the difference 9909 over the mean 5044.5 gives 196.4
    // percent, close to 200, the most this formula can give for totals that are not negative.
    EXPECT_EQ(window.FieldText(ResultField::AlignMaxSpreadBenchPercentageEdit), Local("196.4"));
    EXPECT_EQ(window.FieldText(ResultField::AlignFunctionName1Edit), A);
    EXPECT_EQ(window.FieldText(ResultField::AlignFunctionName2Edit), B);

    // What Clean Results runs: one result per name is no pair for the spread.
    RemoveDuplicateResults(window);
    EXPECT_EQ(window.Report, cleaned + c.Others);
    ShowSpread(window);
    // The field held the name found before the cleaning, so an empty text proves that ShowSpread
    // clears old findings when three results remain but no name occurs twice.
    EXPECT_EQ(window.FieldText(ResultField::FunctionNameEdit), "");
    EXPECT_EQ(window.Colours[ResultField::MaxSpreadBenchPercentageEdit], FieldColour::Info);
    // The earlier call already left 196.4 in this field; the marker makes sure that the figure
    // read below was written by the second call.
    window.SetFieldText(ResultField::AlignMaxSpreadBenchPercentageEdit, Old);
    ShowAlignmentSpread(window);
    EXPECT_EQ(window.FieldText(ResultField::AlignMaxSpreadBenchPercentageEdit), Local("196.4"));
  }
}

// --- SortReportByTotal ---

struct SortCase {
  const char* Name;
  QStringList Report;
  QStringList Sorted;  // after the sort, or after it stopped at an error
};

TEST(SortReportByTotal, Cases) {
  // Totals compare as numbers over their full length. As text, 10000 would come before 9998; cut
  // to five characters, 123456 would become 12345 and come before 12346. Equal totals must not
  // swap, which A and C at 300 and B and D at 100 show.
  const SortCase cases[] = {
      {"empty report", {}, {}},
      {"one line, not even a number", {"Passed"}, {"Passed"}},
      {"ascending; equal totals keep their order",
       {Line("A", "300"), Line("B", "100"), Line("C", "300"), Line("D", "100")},
       {Line("B", "100"), Line("D", "100"), Line("A", "300"), Line("C", "300")}},
      {"a failure line counts as 9999",
       {Failure("F"), Line("A", "10000"), Line("B", "9998")},
       {Line("B", "9998"), Failure("F"), Line("A", "10000")}},
      {"the whole total counts, not five characters",
       {Line("A", "123456"), Line("B", "12346")},
       {Line("B", "12346"), Line("A", "123456")}},
      {"the other lines go after all results, in their order",
       {Validation("V", "Passed"), Line("A", "300"), "no tab", Line("B", "100"), AlignCheck("X_1_a", "4")},
       {Line("B", "100"), Line("A", "300"), Validation("V", "Passed"), "no tab", AlignCheck("X_1_a", "4")}},
      {"no results at all: nothing moves",
       {Validation("V", "Passed"), AlignCheck("X_1_a", "4"), "300", AlignCheck("X_1_b", "0")},
       {Validation("V", "Passed"), AlignCheck("X_1_a", "4"), "300", AlignCheck("X_1_b", "0")}},
  };
  for (const SortCase& c : cases) {
    SCOPED_TRACE(c.Name);
    FakeWindow window;
    window.Report = c.Report;
    // The report "Passed" holds no number, so a sort that tried to convert every line could end in
    // an exception; a line without a total has to be set aside instead.
    EXPECT_NO_THROW(SortReportByTotal(window));
    EXPECT_EQ(window.Report, c.Sorted);
  }
}

// --- RemoveDuplicateResults ---

TEST(RemoveDuplicateResults, Cases) {
  // The position decides, not the total: of A with 5, 3 and 4 the line with 5 stays because it is
  // topmost. Lines that are no results neither claim a name nor lose a repeat, so two equal Align
  // Check lines both survive.
  const struct {
    const char* Name;
    QStringList Report;
    QStringList Kept;
  } cases[] = {
      {"empty report", {}, {}},
      {"one line", {Line("A", "1")}, {Line("A", "1")}},
      {"keeps the topmost line of every name",
       {Line("A", "5"), Line("B", "2"), Line("A", "3"), Line("A", "4"), Line("B", "1"), Line("C", "6")},
       {Line("A", "5"), Line("B", "2"), Line("C", "6")}},
      {"neighbouring duplicates", {Line("A", "1"), Line("A", "2"), Line("A", "3")}, {Line("A", "1")}},
      {"names compare case-sensitively", {Line("a", "1"), Line("A", "2")}, {Line("a", "1"), Line("A", "2")}},
      {"a failure line is a result of its name", {Line("A", "7"), Failure("A"), Failure("B")},
       {Line("A", "7"), Failure("B")}},
      {"other lines are neither kept first nor removed",
       {Validation("A", "Passed"), Line("A", "7"), AlignCheck("A", "0"), "A", Line("A", "5"), AlignCheck("A", "0")},
       {Validation("A", "Passed"), Line("A", "7"), AlignCheck("A", "0"), "A", AlignCheck("A", "0")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    FakeWindow window;
    window.Report = c.Report;
    RemoveDuplicateResults(window);
    EXPECT_EQ(window.Report, c.Kept);
  }
}

// Removal looks only at positions, so a caller who wants the fastest results has to sort first.
// Unsorted, A keeps 300 and the faster 100 is dropped; sorted to 100, 200, 300, A keeps 100.
TEST(RemoveDuplicateResults, AfterTheSortKeepsTheFastestResult) {
  const QStringList report = {Line("A", "300"), Line("B", "200"), Line("A", "100")};
  FakeWindow unsorted;
  unsorted.Report = report;
  RemoveDuplicateResults(unsorted);
  EXPECT_EQ(unsorted.Report, (QStringList{Line("A", "300"), Line("B", "200")}));

  FakeWindow sorted;
  sorted.Report = report;
  SortReportByTotal(sorted);
  RemoveDuplicateResults(sorted);
  EXPECT_EQ(sorted.Report, (QStringList{Line("A", "100"), Line("B", "200")}));
}

// --- ShowSpread ---

struct SpreadFields {
  // Bench1 is the total of the line higher up in the report and Bench2 that of the lower one,
  // whichever is faster: 104 above 100 is shown in that order.
  QString Bench1;
  QString Bench2;
  QString Percentage;
  QString Name;
  FieldColour Colour;
};

// What the analysis clears to when it finds nothing, and what a report too
// short to analyse leaves alone.
const SpreadFields NothingFound{"", "", "", "", FieldColour::Info};
// Blue is the colour the test sets beforehand, and no row expects it from an analysis that ran to
// its end, so finding it again proves that the colour was left alone too.
const SpreadFields Untouched{Old, Old, Old, Old, FieldColour::Blue};

TEST(ShowSpread, Cases) {
  // The spread is the difference over the mean: 104 and 100 give 4 / 102 = 3.9 percent, 0 and 100
  // give 100 / 50 = 200. Up to 2 the field is green, up to 5 yellow and above that red: 101 and 99
  // give exactly 2, 41 and 39 exactly 5. Fewer than two result lines leave the fields untouched;
  // two without a shared name clear them. Totals are cut to five characters here, unlike in the
  // sort. A later equal spread replaces the earlier one.
  const struct {
    const char* Name;
    QStringList Report;
    SpreadFields Shown;
  } cases[] = {
      {"empty report", {}, Untouched},
      {"one line", {Line("N", "100")}, Untouched},
      {"104 and 100", {Line("N", "104"), Line("N", "100")}, {"104", "100", Local("3.9"), "N", FieldColour::Yellow}},
      {"equal totals are shown", {Line("N", "100"), Line("N", "100")}, {"100", "100", Local("0.0"), "N", FieldColour::Green}},
      {"0 and 100", {Line("N", "0"), Line("N", "100")}, {"0", "100", Local("200.0"), "N", FieldColour::Red}},
      {"exactly 2 is green", {Line("N", "101"), Line("N", "99")}, {"101", "99", Local("2.0"), "N", FieldColour::Green}},
      {"exactly 5 is yellow", {Line("N", "41"), Line("N", "39")}, {"41", "39", Local("5.0"), "N", FieldColour::Yellow}},
      {"a six-character total is read as five",
       {Line("N", "123456"), Line("N", "12345")},
       {"12345", "12345", Local("0.0"), "N", FieldColour::Green}},
      {"a failure line takes part as 9999",
       {Failure("N"), Line("N", "9000")},
       {"9999", "9000", Local("10.5"), "N", FieldColour::Red}},
      {"different names make no pair", {Line("A", "100"), Line("B", "104")}, NothingFound},
      {"validation lines take no part", {Validation("N", "Passed"), Validation("N", "Passed")}, Untouched},
      {"a validation line between two results",
       {Line("N", "104"), Validation("N", "Passed"), Line("N", "100")},
       {"104", "100", Local("3.9"), "N", FieldColour::Yellow}},
      {"the last of equal spreads is shown",
       {Line("A", "100"), Line("A", "104"), Line("B", "104"), Line("B", "100")},
       {"104", "100", Local("3.9"), "B", FieldColour::Yellow}},
      {"a later smaller spread does not replace a larger one",
       {Line("A", "100"), Line("A", "110"), Line("B", "100"), Line("B", "101")},
       {"100", "110", Local("9.5"), "A", FieldColour::Red}},
      {"lines without a tab take no part", {"1000", "1000"}, Untouched},
      {"one result and a line without a tab", {Line("N", "100"), "N"}, Untouched},
      {"one result among Align Check lines of its name",
       {AlignCheck("N", "0"), Line("N", "100"), AlignCheck("N", "4")},
       Untouched},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    FakeWindow window;
    window.Report = c.Report;
    for (ResultField field : {ResultField::SpreadBench1Edit, ResultField::SpreadBench2Edit,
                              ResultField::MaxSpreadBenchPercentageEdit, ResultField::FunctionNameEdit})
      window.SetFieldText(field, Old);
    window.SetFieldColour(ResultField::MaxSpreadBenchPercentageEdit, FieldColour::Blue);
    ShowSpread(window);
    EXPECT_EQ(window.FieldText(ResultField::SpreadBench1Edit), c.Shown.Bench1);
    EXPECT_EQ(window.FieldText(ResultField::SpreadBench2Edit), c.Shown.Bench2);
    EXPECT_EQ(window.FieldText(ResultField::MaxSpreadBenchPercentageEdit), c.Shown.Percentage);
    EXPECT_EQ(window.FieldText(ResultField::FunctionNameEdit), c.Shown.Name);
    EXPECT_EQ(window.Colours[ResultField::MaxSpreadBenchPercentageEdit], c.Shown.Colour);
    EXPECT_EQ(window.Report, c.Report);
    // Every finding is repainted at once, so it can be watched.
    EXPECT_EQ(window.Repaints > 0, !c.Shown.Name.isEmpty() && c.Shown.Name != Old);
  }
}

// --- ShowAlignmentSpread ---

struct AlignmentFields {
  QString Bench1;
  QString Bench2;
  QString Percentage;
  // Two names, since the pair may be two copies of one algorithm; both are the same when one copy
  // occurs twice.
  QString Name1;
  QString Name2;
};

const AlignmentFields NoPair{"", "", "", "", ""};
const AlignmentFields AlignmentUntouched{Old, Old, Old, Old, Old};

TEST(ShowAlignmentSpread, Cases) {
  const char* const A = "CompareMem_TRV_SSE2_1_a";
  const char* const C = "CompareMem_TRV_SSE2_1_c";
  // Two results pair when their names agree up to the final letter and that letter is a to d; _1_a
  // and _10_a are different algorithms. CompareMemRTL has no such ending and stays out even when
  // it occurs twice. Unlike in ShowSpread, the first of equal spreads stays and a spread of 0 is
  // not shown, so only a strictly larger spread may replace what was found.
  const struct {
    const char* Name;
    QStringList Report;
    AlignmentFields Shown;
  } cases[] = {
      {"one line", {Line(A, "100")}, AlignmentUntouched},
      {"copies a and c of one algorithm", {Line(A, "100"), Line(C, "104")}, {"100", "104", Local("3.9"), A, C}},
      {"algorithms 1 and 10 differ", {Line(A, "100"), Line("CompareMem_TRV_SSE2_10_a", "104")}, NoPair},
      {"the reference never takes part", {Line("CompareMemRTL", "100"), Line("CompareMemRTL", "104")}, NoPair},
      {"one copy twice matches", {Line(A, "110"), Line(A, "100")}, {"110", "100", Local("9.5"), A, A}},
      {"a letter outside a to d", {Line("CompareMem_TRV_SSE2_1_e", "100"), Line(A, "104")}, NoPair},
      {"the first of equal spreads is shown",
       {Line("X_1_a", "100"), Line("X_1_b", "104"), Line("Y_1_a", "104"), Line("Y_1_b", "100")},
       {"100", "104", Local("3.9"), "X_1_a", "X_1_b"}},
      {"spreads of 0 show nothing", {Line(A, "100"), Line(C, "100")}, NoPair},
      {"validation lines of two copies take no part", {Validation(A, "Passed"), Validation(C, "Passed")},
       AlignmentUntouched},
      {"Align Check lines give no spread of their digits",
       {Line(A, "100"), Line(C, "100"), AlignCheck(A, "0"), AlignCheck(C, "8")},
       NoPair},
      {"a failure line takes part as 9999", {Failure(A), Line(C, "9000")}, {"9999", "9000", Local("10.5"), A, C}},
      {"lines without a tab take no part", {"X_1_a", "X_1_b"}, AlignmentUntouched},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    FakeWindow window;
    window.Report = c.Report;
    for (ResultField field :
         {ResultField::AlignSpreadBench1Edit, ResultField::AlignSpreadBench2Edit,
          ResultField::AlignMaxSpreadBenchPercentageEdit, ResultField::AlignFunctionName1Edit,
          ResultField::AlignFunctionName2Edit})
      window.SetFieldText(field, Old);
    ShowAlignmentSpread(window);
    EXPECT_EQ(window.FieldText(ResultField::AlignSpreadBench1Edit), c.Shown.Bench1);
    EXPECT_EQ(window.FieldText(ResultField::AlignSpreadBench2Edit), c.Shown.Bench2);
    EXPECT_EQ(window.FieldText(ResultField::AlignMaxSpreadBenchPercentageEdit), c.Shown.Percentage);
    EXPECT_EQ(window.FieldText(ResultField::AlignFunctionName1Edit), c.Shown.Name1);
    EXPECT_EQ(window.FieldText(ResultField::AlignFunctionName2Edit), c.Shown.Name2);
    EXPECT_TRUE(window.Colours.empty()) << "the alignment spread sets no colour";
  }
}

// --- the conversions the analyses rely on ---

TEST(NumberText, ConvertsNumbersAndNamesTheTextThatIsNone) {
  EXPECT_EQ(TextToFloat("12345"), 12345.0);
  EXPECT_EQ(TextToFloat(" 42 "), 42.0);
  EXPECT_EQ(TextToFloat(Local("3.5")), 3.5);
  for (const char* text : {"", "Passed", "12abc", "1 2"}) {
    // No text in the list stands for -1, so an unchanged -1 proves that a failed conversion stored
    // neither a 0 nor the digits read so far, such as the 12 of "12abc".
    double value = -1;
    EXPECT_FALSE(TryTextToFloat(text, value)) << text;
    EXPECT_EQ(value, -1) << "a failed conversion leaves the value alone";
    try {
      TextToFloat(text);
      ADD_FAILURE() << text;
    } catch (const ConversionError& error) {
      EXPECT_EQ(error.what(), "'" + std::string(text) + "' is not a valid floating point value");
    }
  }
  EXPECT_EQ(FixedPointText(3.921568627, 1), Local("3.9"));
  EXPECT_EQ(FixedPointText(1234.56, 1), Local("1234.6")) << "no group separator";
}

}  // namespace
