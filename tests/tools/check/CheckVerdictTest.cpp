// SPDX-License-Identifier: MIT
// The verdicts of tessarine-check on routines that are right or wrong in one
// way each: its output lines and its exit status.
#include <gtest/gtest.h>

#include "CheckProgram.h"

namespace {

// Runs the real checker once for each row of a table and compares its exit status and its standard
// output, line by line, with the row. The table at the end of the file hands each VerdictCase to
// the one parameterised test. That test derives the first line of output from the arguments, so a
// row lists only the lines after it. Rows share no state: each starts a new process.
struct VerdictCase {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores, as gtest demands.
  const char* Name;
  // The library first, the symbol second, then the options. The test builds the expected first
  // line from Arguments[0] and Arguments[1], so a row with an option in front would fail although
  // the checker accepts that order.
  QStringList Arguments;
  int Status;
  // Lines of standard output, each expected whole; a line ending in "..."
  // is expected to start with the text before it.
  QStringList Lines;
};

// gtest finds this function by argument-dependent lookup, so it must stay in the namespace of
// VerdictCase. Without it a failing row would be shown as the bytes of the struct.
void PrintTo(const VerdictCase& Case, std::ostream* Stream) { *Stream << Case.Name; }

// Empty because a row needs no setup; the class only gives the test its GetParam.
class CheckVerdict : public testing::TestWithParam<VerdictCase> {};

TEST_P(CheckVerdict, GivesTheExpectedLinesAndStatus) {
  const VerdictCase& c = GetParam();
  const ProgramRun run = RunCheckProgram(c.Arguments);
  // RunCheckProgram leaves Exited false after a crash or a timeout. The row stops here then, since
  // the status and the output would have no meaning.
  ASSERT_TRUE(run.Exited) << "no crash, whatever the routine does";
  // An EXPECT, so that the lines are still compared when the status is wrong. Both streams are
  // printed because the reason may stand in either.
  EXPECT_EQ(run.Status, c.Status) << run.Out.toStdString() << run.Err.toStdString();
  // Skipping empty parts keeps the newline at the end from adding a line. Empty lines inside the
  // output are dropped as well, so a row cannot ask for one.
  const QStringList lines = run.Out.split(u'\n', Qt::SkipEmptyParts);
  // An ASSERT, because the loop below reads lines[n + 1] and would run past the end of a shorter
  // output. A row with three Lines needs exactly four lines here.
  ASSERT_EQ(lines.size(), c.Lines.size() + 1) << run.Out.toStdString();
  // The first line names the symbol, the library and the style.
  const QString routine = QStringLiteral("Routine: %1 in %2 at 0x").arg(c.Arguments[1], c.Arguments[0]);
  // Only the start is compared: the address after "0x" depends on where the library was loaded.
  EXPECT_TRUE(lines[0].startsWith(routine)) << lines[0].toStdString();
  // Compares two truth values, so it fails when the option is given and the ending is missing, and
  // also when the ending appears without the option.
  EXPECT_EQ(lines[0].endsWith(QStringLiteral(", memcmp-style (0 when equal)")),
            c.Arguments.contains(QStringLiteral("--memcmp-style")))
      << lines[0].toStdString();
  // Row line n stands in output line n + 1, after the "Routine:" line.
  for (qsizetype n = 0; n < c.Lines.size(); ++n) {
    const QString& expected = c.Lines[n];
    const QString& line = lines[n + 1];
    // chopped(3) takes off the dots: "Invalid instruction at address ..." asks for a line that
    // starts with the text up to and including the space after "address". A row therefore cannot
    // demand a line that really ends in three dots.
    if (expected.endsWith(QStringLiteral("...")))
      EXPECT_TRUE(line.startsWith(expected.chopped(3))) << line.toStdString();
    else
      EXPECT_EQ(line, expected);
  }
}

// QStringLiteral takes only a string literal, so each FIXTURE_ macro must expand to one when this
// file is compiled.
const QString Correct = QStringLiteral(FIXTURE_CorrectCompare);
const QString PastEnd = QStringLiteral(FIXTURE_ReadsPastEnd);
const QString Faults = QStringLiteral(FIXTURE_Faults);
const QString ClobbersRbx = QStringLiteral(FIXTURE_ClobbersRbx);
const QString MemcmpStyle = QStringLiteral(FIXTURE_MemcmpStyle);
const QString EndsTheProcess = QStringLiteral(FIXTURE_EndsTheProcess);
const QString LoopsForever = QStringLiteral(FIXTURE_LoopsForever);
const QString WritesIntoBlocks = QStringLiteral(FIXTURE_WritesIntoBlocks);
const QString Lingers = QStringLiteral(FIXTURE_Lingers);

// gtest evaluates these values in InitGoogleTest, after the strings above have been built. A
// failed stage stops the later ones, which are then listed as not run. The benchmark has a line
// only when it was asked for: ReadsPastEnd runs without --validate-only and lists four lines,
// Faults runs with it and lists three. The lambda at the end turns Name into the name of the test.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, CheckVerdict,
    testing::Values(
        VerdictCase{"Correct",
                    {Correct, "CorrectCompare", "--validate-only"},
                    0,
                    {"ABI check: Passed", "Validation: Passed", "Result: Passed"}},
        // Test 16's guard page catches the read; the repeated call of the
        // failure report faults again and ends the run.
        VerdictCase{"ReadsPastEnd",
                    {PastEnd, "ReadsPastEnd"},
                    1,
                    {"ABI check: Passed",
                     "Validation: Failed in test 16, Length 1 (processor fault: Access violation at address ...",
                     "Benchmark: not run, validation failed", "Result: Failed"}},
        VerdictCase{"Faults",
                    {Faults, "Faults", "--validate-only"},
                    1,
                    {"ABI check: Failed, processor fault: Invalid instruction at address ...",
                     "Validation: not run, the ABI check failed", "Result: Failed"}},
        VerdictCase{"ClobbersRbx",
                    {ClobbersRbx, "ClobbersRbx"},
                    1,
                    {"ABI check: Failed, rbx clobbered, with Length -10, P1 offset 0, P2 offset 0, equal blocks",
                     "Validation: not run, the ABI check failed", "Benchmark: not run, the ABI check failed",
                     "Result: Failed"}},
        VerdictCase{"MemcmpStyle",
                    {MemcmpStyle, "MemcmpStyle", "--memcmp-style", "--validate-only"},
                    0,
                    {"ABI check: Passed", "Validation: Passed", "Result: Passed"}},
        // Without the option its 0 for equal blocks is a wrong answer.
        VerdictCase{"MemcmpStyleTakenAsCompareMem",
                    {MemcmpStyle, "MemcmpStyle", "--validate-only"},
                    1,
                    {"ABI check: Passed", "Validation: Failed in test 1, Length 2", "Result: Failed"}},
        VerdictCase{"CLibraryMemcmp",
                    {"libc.so.6", "memcmp", "--memcmp-style", "--validate-only"},
                    0,
                    {"ABI check: Passed", "Validation: Passed", "Result: Passed"}},
        // The routine runs in a child process: whatever it does to that
        // process, the checker reports it and fails the check.
        VerdictCase{"ExitsWithZero",
                    {EndsTheProcess, "ExitsWithZero"},
                    1,
                    {"ABI check: Passed",
                     "Validation: Failed, the routine ended the process with exit status 0 during validation",
                     "Benchmark: not run, validation failed", "Result: Failed"}},
        VerdictCase{"ExitsWithThree",
                    {EndsTheProcess, "ExitsWithThree", "--validate-only"},
                    1,
                    {"ABI check: Passed",
                     "Validation: Failed, the routine ended the process with exit status 3 during validation",
                     "Result: Failed"}},
        VerdictCase{"Aborts",
                    {EndsTheProcess, "Aborts", "--validate-only"},
                    1,
                    {"ABI check: Failed, the routine was killed by signal SIGABRT (Aborted) during the ABI check",
                     "Validation: not run, the ABI check failed", "Result: Failed"}},
        VerdictCase{"RaisesTerm",
                    {EndsTheProcess, "RaisesTerm", "--validate-only"},
                    1,
                    {"ABI check: Passed",
                     "Validation: Failed, the routine was killed by signal SIGTERM (Terminated) during validation",
                     "Result: Failed"}},
        VerdictCase{"LoopsInTheAbiCheck",
                    {LoopsForever, "LoopsAtEleven", "--timeout", "1"},
                    1,
                    {"ABI check: Failed, the routine did not return within 1 s (ABI check, Length 11, P1 offset 0, "
                     "P2 offset 0, equal blocks)",
                     "Validation: not run, the ABI check failed", "Benchmark: not run, the ABI check failed",
                     "Result: Failed"}},
        VerdictCase{"LoopsInTheValidation",
                    {LoopsForever, "LoopsInValidation", "--timeout=1", "--validate-only"},
                    1,
                    {"ABI check: Passed",
                     "Validation: Failed, the routine did not return within 1 s (validation, Length 6, P1 offset 0, "
                     "P2 offset 0)",
                     "Result: Failed"}},
        // Only a routine stuck in one call "did not return": a stopped one
        // is ended at once and named so, a slow one is told apart.
        VerdictCase{"StopsItself",
                    {Lingers, "StopsItself", "--validate-only"},
                    1,
                    {"ABI check: Failed, the routine was stopped by signal SIGSTOP (Stopped (signal)) during the ABI "
                     "check",
                     "Validation: not run, the ABI check failed", "Result: Failed"}},
        VerdictCase{"TakesTwentyMillisecondsACall",
                    {Lingers, "TakesTwentyMillisecondsACall", "--timeout", "1", "--validate-only"},
                    1,
                    {"ABI check: Failed, the routine did not finish the ABI check within 1 s: its calls return, but "
                     "slowly (...",
                     "Validation: not run, the ABI check failed", "Result: Failed"}},
        // A routine must leave both blocks as they were, also when its answer
        // is right.
        VerdictCase{"WritesIntoP2InTheAbiCheck",
                    {WritesIntoBlocks, "WritesIntoP2"},
                    1,
                    {"ABI check: Failed, the routine wrote into P2 at offset 7, with Length 11, P1 offset 0, "
                     "P2 offset 0, equal blocks",
                     "Validation: not run, the ABI check failed", "Benchmark: not run, the ABI check failed",
                     "Result: Failed"}},
        VerdictCase{"WritesIntoP1InTheValidation",
                    {WritesIntoBlocks, "WritesIntoP1Later"},
                    1,
                    {"ABI check: Passed", "Validation: Failed, the routine wrote into P1 at offset 4321, Length 5000",
                     "Benchmark: not run, validation failed", "Result: Failed"}}),
    [](const testing::TestParamInfo<VerdictCase>& info) { return std::string(info.param.Name); });

}  // namespace
