// SPDX-License-Identifier: MIT
// The Benchmark command and the scores: scripted counters make the scores
// exact, fixture candidates make the runs cheap, and one real run of the
// reference shows the whole road.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <algorithm>
#include <limits>

#include "BenchmarkFixtures.h"
#include "BenchmarkSuite.h"
#include "BrokenCandidates.h"
#include "FaultGuard.h"
#include "HarnessError.h"
#include "PerformanceCounter.h"
#include "QStringPrinting.h"

namespace {

using Script = std::vector<std::optional<int64_t>>;

constexpr int64_t HalfSecond = 500000000;  // the counter counts nanoseconds

bool AllZero(const uint8_t* buffer) {
  return std::all_of(buffer, buffer + BenchBufferSize, [](uint8_t byte) { return byte == 0; });
}

QString Digit() { return QString(AlignmentDigit()); }

TEST(BenchmarkScore, IsTheFasterRunScaledAndRoundedToNearestTiesToEven) {
  // Large scale 155; the counter runs at 1e9 ticks per second, so these
  // elapsed times give exact products.
  struct Case {
    int64_t Run0;
    int64_t Run1;
    int32_t Score;
  };
  const Case cases[] = {
      {HalfSecond, 900000000, 78},        // 77.5, the first run is faster
      {2500000000, 3 * HalfSecond, 232},  // 232.5, the second run is faster
      {250000000, 250000000, 39},         // 38.75
      {0, 0, 0},
  };
  BenchmarkTestScope scope;
  FixtureWindow window;
  CurrentCandidate = ReturnsOne;
  BenchmarkSuite suite(window);
  ASSERT_EQ(suite.CounterFrequency(), 1000000000);
  for (const Case& c : cases) {
    CounterScript::Install(RunsLasting({c.Run0, c.Run1}));
    EXPECT_EQ(suite.BenchmarkLarge(), c.Score) << c.Run0 << " " << c.Run1;
    EXPECT_EQ(suite.Timings()[0], c.Run0);
    EXPECT_EQ(suite.Timings()[1], c.Run1);
  }
}

TEST(BenchmarkCommand, WritesTheLineTheTotalAndTheHiddenResult) {
  BenchmarkTestScope scope;
  FixtureWindow window(QStringLiteral("Trivial"));
  CurrentCandidate = ReturnsOne;
  BenchmarkSuite suite(window);
  // Every run lasts half a second: 44.5, 68.5 and 77.5 round to even.
  CounterScript::Install(RunsLasting({HalfSecond, HalfSecond, HalfSecond, HalfSecond,
                                      3 * HalfSecond, HalfSecond}));
  BenchmarkButtonClick(window, suite);

  EXPECT_EQ(window.Report, QStringList{"Trivial\t" + Digit() + "\t44\t68\t78\t190"});
  EXPECT_EQ(window.FieldText(ResultField::RuntimeEdit), "190");
  EXPECT_EQ(window.FieldText(ResultField::Edit1), "-1");
  EXPECT_EQ(window.CaptionHistory[CommandButton::BenchmarkButton],
            (std::vector<QString>{"Running", "Benchmark"}));
  EXPECT_EQ(CounterScript::Next, 12u);  // two reads per run, six runs
}

TEST(BenchmarkCommand, ACandidateThatIgnoresItsInputStillGetsALine) {
  // The suite never checks answers; the hidden edit shows the last one.
  const struct {
    CompareMemFunction Candidate;
    const char* Edit1;
  } cases[] = {{ReturnsZero, "0"}, {ReturnsOne, "-1"}};
  const QRegularExpression line(QStringLiteral("^Fixture\t[0-9A-F]\t(\\d+)\t(\\d+)\t(\\d+)\t(\\d+)$"));
  for (const auto& c : cases) {
    BenchmarkTestScope scope;
    FixtureWindow window;
    CurrentCandidate = c.Candidate;
    BenchmarkSuite suite(window);
    BenchmarkButtonClick(window, suite);
    ASSERT_EQ(window.Report.size(), 1);
    const QRegularExpressionMatch match = line.match(window.Report[0]);
    ASSERT_TRUE(match.hasMatch()) << window.Report[0].toStdString();
    EXPECT_EQ(match.captured(1).toInt() + match.captured(2).toInt() + match.captured(3).toInt(),
              match.captured(4).toInt());
    EXPECT_EQ(window.FieldText(ResultField::RuntimeEdit), match.captured(4));
    EXPECT_EQ(window.FieldText(ResultField::Edit1), c.Edit1);
  }
}

// A failure anywhere in the three sub-benchmarks: first the sub-benchmarks
// are called directly for the error itself, then the command shows the
// failure line, and a clean benchmark follows.
struct FailureCase {
  const char* Name;
  CompareMemFunction Candidate;
  std::optional<Script> Counter;  // none: the real clock
  const char* Message;            // the error's message, or its beginning
};

Script Then(Script first, const Script& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

const FailureCase FailureCases[] = {
    {"faulting candidate", BrokenFaults, std::nullopt, "Access violation at address "},
    {"first counter read fails", ReturnsOne, Script{std::nullopt}, "QueryPerformanceCounter failed"},
    {"stop read of the last medium run fails", ReturnsOne,
     Then(RunsLasting({1, 1, 1}), Script{0, std::nullopt}), "QueryPerformanceCounter failed"},
    {"counter runs backwards in a large run", ReturnsOne,
     Then(RunsLasting({1, 1, 1, 1, 1}), Script{100, 99}), "Tick counter wrapped around"},
    {"counter jumps by centuries", ReturnsOne,
     RunsLasting({std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::max()}),
     "Score out of range"},
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.Name; }

class BenchmarkFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(BenchmarkFailure, RaisesItsErrorAndTheCommandWritesTheFailureLine) {
  const FailureCase& c = GetParam();
  BenchmarkTestScope scope;
  FixtureWindow window(QStringLiteral("Broken"));
  CurrentCandidate = c.Candidate;
  BenchmarkSuite suite(window);

  if (c.Counter) CounterScript::Install(*c.Counter);
  try {
    suite.BenchmarkSmall();
    suite.BenchmarkMedium();
    suite.BenchmarkLarge();
    ADD_FAILURE() << "no error";
  } catch (const std::exception& error) {
    EXPECT_EQ(std::string(error.what()).rfind(c.Message, 0), 0u) << error.what();
  }

  // Two lines of one name in reverse order: had the analyses run, the
  // report would be sorted and the spread fields rewritten.
  window.Report = QStringList{"X\t0\t1\t2\t3\t104", "X\t0\t1\t2\t3\t100"};
  window.SetFieldText(ResultField::RuntimeEdit, "777");
  window.SetFieldText(ResultField::SpreadBench1Edit, "kept");
  if (c.Counter) CounterScript::Install(*c.Counter);
  BenchmarkButtonClick(window, suite);
  EXPECT_EQ(window.Report,
            (QStringList{"X\t0\t1\t2\t3\t104", "X\t0\t1\t2\t3\t100",
                         "Broken\t" + Digit() + "\tFailed\t9999\t9999\t9999"}));
  EXPECT_EQ(window.FieldText(ResultField::RuntimeEdit), "777");
  EXPECT_EQ(window.FieldText(ResultField::SpreadBench1Edit), "kept");
  EXPECT_EQ(window.CaptionHistory[CommandButton::BenchmarkButton],
            (std::vector<QString>{"Running", "Benchmark"}));

  // The next benchmark runs cleanly and leaves clean buffers.
  CurrentCandidate = ReturnsOne;
  window.Report.clear();
  CounterScript::Install(RunsLasting({HalfSecond, HalfSecond, HalfSecond, HalfSecond, HalfSecond,
                                      HalfSecond}));
  BenchmarkButtonClick(window, suite);
  EXPECT_EQ(window.Report, QStringList{"Broken\t" + Digit() + "\t44\t68\t78\t190"});
  EXPECT_EQ(window.FieldText(ResultField::RuntimeEdit), "190");
  EXPECT_TRUE(AllZero(suite.BenchBuffer1()));
  EXPECT_TRUE(AllZero(suite.BenchBuffer2()));
}

INSTANTIATE_TEST_SUITE_P(Cases, BenchmarkFailure, testing::ValuesIn(FailureCases),
                         [](const testing::TestParamInfo<FailureCase>& info) {
                           std::string name = info.param.Name;
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });

TEST(BenchmarkCommand, LinesOfOtherCommandsGiveNoFailureLineAndGoAfterTheResults) {
  BenchmarkTestScope scope;
  FixtureWindow window(QStringLiteral("T"));
  CurrentCandidate = ReturnsOne;
  BenchmarkSuite suite(window);
  window.Report = QStringList{"A\t0\t1\t2\t3\t500", "T\t0\tPassed", "T\t0", "B\t0\t1\t2\t3\t300"};
  window.SetFieldText(ResultField::SpreadBench1Edit, "old");
  CounterScript::Install(RunsLasting({HalfSecond, HalfSecond, HalfSecond, HalfSecond, HalfSecond,
                                      HalfSecond}));
  BenchmarkButtonClick(window, suite);
  const QString digit = Digit();
  EXPECT_EQ(window.Report, (QStringList{"T\t" + digit + "\t44\t68\t78\t190", "B\t0\t1\t2\t3\t300",
                                        "A\t0\t1\t2\t3\t500", "T\t0\tPassed", "T\t0"}));
  EXPECT_EQ(window.FieldText(ResultField::RuntimeEdit), "190");
  // Recomputed: three results of three names make no pair.
  EXPECT_EQ(window.FieldText(ResultField::SpreadBench1Edit), "");
  EXPECT_EQ(window.CaptionHistory[CommandButton::BenchmarkButton].back(), "Benchmark");
}

TEST(BenchmarkCommand, TheReferenceRunsTheWholeRoad) {
  // The one real benchmark here: the reference, the real clock, the sort and
  // the spreads against a line already in the report.
  BenchmarkTestScope scope;
  FakeWindow window;
  window.SetSelectedCandidateIndex(0);
  ASSERT_EQ(CurrentCandidate, &CompareMem);
  BenchmarkSuite suite(window);
  window.Report = QStringList{"CompareMemRTL\t0\t1\t1\t1\t99999"};
  BenchmarkButtonClick(window, suite);

  ASSERT_EQ(window.Report.size(), 2);
  const QRegularExpression line(
      QStringLiteral("^CompareMemRTL\t%1\t(\\d+)\t(\\d+)\t(\\d+)\t(\\d+)$").arg(Digit()));
  const QRegularExpressionMatch match = line.match(window.Report[0]);  // sorted first
  ASSERT_TRUE(match.hasMatch()) << window.Report[0].toStdString();
  int total = 0;
  for (int field = 1; field <= 3; ++field) {
    EXPECT_GT(match.captured(field).toInt(), 0) << field;
    total += match.captured(field).toInt();
  }
  EXPECT_EQ(match.captured(4).toInt(), total);
  EXPECT_EQ(window.FieldText(ResultField::RuntimeEdit), match.captured(4));
  // A correct candidate answers true after every restore.
  EXPECT_EQ(window.FieldText(ResultField::Edit1), "-1");
  EXPECT_EQ(window.FieldText(ResultField::FunctionNameEdit), "CompareMemRTL");
  EXPECT_EQ(window.FieldText(ResultField::SpreadBench2Edit), "99999");
  EXPECT_EQ(window.Colours[ResultField::MaxSpreadBenchPercentageEdit], FieldColour::Red);
  EXPECT_TRUE(AllZero(suite.BenchBuffer1()));
  EXPECT_TRUE(AllZero(suite.BenchBuffer2()));
}

}  // namespace

namespace {

TEST(BenchmarkSuite, AnUnreadableFrequencyFailsWindowCreation) {
  const PerformanceFrequencySource previous = SetPerformanceFrequencySource([](int64_t&) { return false; });
  FakeWindow window;
  try {
    BenchmarkSuite suite(window);
    ADD_FAILURE() << "no error";
  } catch (const HarnessError& error) {
    EXPECT_STREQ(error.what(), "QueryPerformanceFrequency failed");
  }
  SetPerformanceFrequencySource(previous);
}

}  // namespace
