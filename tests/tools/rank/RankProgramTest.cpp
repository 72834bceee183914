// SPDX-License-Identifier: MIT
// The real tessarine-rank: what it says to bad input, a routine that fails
// its checks, a short real run with its table, CSV and JSON, and an
// interrupt.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/personality.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "RankJson.h"
#include "RankProgram.h"
#include "RankRounds.h"

namespace {

// Starts the program through RunRankProgram and judges it by what comes back: whether it exited by
// itself, its status, and the text of its two output streams. Refusals go through
// ExpectUsageError, which wants the given status, an empty standard output and the message behind
// the program's name on standard error; its fatal check leaves the helper alone, so the calling
// test goes on to its next command line. Successful runs are read back as text, as CSV from a
// temporary folder, or as JSON. Times differ from run to run, so the tests hold measured figures
// to their shape, sign and order, and pin down only what the arguments settle.
void ExpectUsageError(const QStringList& arguments, const QString& message, int status = 2) {
  // One test calls this many times, so a failure has to name the command line it belongs to.
  SCOPED_TRACE(arguments.join(u' ').toStdString());
  const RankRun run = RunRankProgram(arguments);
  ASSERT_TRUE(run.Exited);
  EXPECT_EQ(run.Status, status);
  // An empty QString equals a null one, so this asks only that nothing was printed.
  EXPECT_EQ(run.Out, QString());
  EXPECT_TRUE(run.Err.contains(QStringLiteral("tessarine-rank: ") + message))
      << run.Err.toStdString() << "\nexpected: " << message.toStdString();
}

// Whether a process here may turn address randomisation off: asked in a
// child, so that this one keeps its own.
bool KernelLetsTheLayoutBeFixed() {
  // The personality belongs to the process: set in the child, it is gone when the child exits.
  const pid_t child = fork();
  // _exit skips the exit handlers and the flush of buffers copied from the test process, which
  // would print its pending output twice. personality gives -1 on failure and otherwise the
  // earlier value, so anything but -1 counts as allowed.
  if (child == 0) _exit(personality(ADDR_NO_RANDOMIZE) == -1 ? 1 : 0);
  int status = 0;
  // The order matters: a failed fork gives -1, and waitpid(-1) would wait for whichever child came
  // first. A child ended by a signal counts as a no.
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(RankProgram, BadInputIsAUsageError) {
  ExpectUsageError({"CompareMem_TRV_SSE2_11_e"}, "no candidate matches \"CompareMem_TRV_SSE2_11_e\"");
  // The first name matches, yet one pattern without a match is enough to refuse the whole command
  // line.
  ExpectUsageError({"CompareMemRTL", "CompareMem_ZZZ_*"}, "no candidate matches \"CompareMem_ZZZ_*\"");
  // Zero lies just below the shortest duration, as it does below the smallest round count in the
  // next case.
  ExpectUsageError({"--all", "--time", "0"}, "--time needs a duration from 1s to 24h");
  ExpectUsageError({"--all", "--rounds", "0"}, "--rounds needs a whole number from 1 to 1000000, not \"0\"");
  ExpectUsageError({"CompareMemRTL", "--cpu", "100000"}, "--cpu 100000: not a processor this process may use");
  ExpectUsageError({}, "nothing to rank");
  ExpectUsageError({"--routine", "/nonexistent/libnothing.so:Compare"}, "cannot load the library");
  // The library loads here, unlike the one above, and the lookup of the symbol fails. The FIXTURE_
  // macros are string literals, so the path and the text around it join at compile time.
  ExpectUsageError({"--routine", QStringLiteral(FIXTURE_CorrectCompare ":NoSuchRoutine")}, QStringLiteral("the library \"" FIXTURE_CorrectCompare "\" has no symbol \"NoSuchRoutine\""));
  // Help is no error: it goes to standard output with status 0, so ExpectUsageError, which wants
  // that stream empty, does not fit.
  const RankRun help = RunRankProgram({"--help"});
  EXPECT_EQ(help.Status, 0);
  EXPECT_TRUE(help.Out.contains("order statistics")) << help.Out.toStdString();
}

TEST(RankProgram, ASweepRefusesWhatItCannotPlace) {
  ExpectUsageError({"--sweep", "--all"}, "--sweep times the algorithms it is given at every position");
  ExpectUsageError({"--sweep", "--routine", QStringLiteral(FIXTURE_CorrectCompare ":CorrectCompare")},
                   "--sweep places the candidates' own code anew; a routine from --routine cannot be placed");
  // Options alone name no algorithm, and a sweep does not fall back on a default choice.
  ExpectUsageError({"--sweep", "--rounds", "1"}, "--sweep needs the algorithms to sweep");
  ExpectUsageError({"--sweep", "CompareMem_QUM_IA32_9_*"}, "no candidate matches \"CompareMem_QUM_IA32_9_*\"");
  // The name is a known candidate, so the refusal differs from the one for a pattern without a
  // match.
  ExpectUsageError({"--sweep", "CompareMemRTL"}, "--sweep: CompareMemRTL is a single routine");
}

// A short real sweep: the sixteen positions of the named copy's algorithm,
// in text, JSON and CSV, with the loops where they lie.
TEST(RankProgram, ASweepTimesEveryPositionOfTheLine) {
  QTemporaryDir folder;
  const QString csv = folder.filePath("sweep.csv");
  // JSON goes to standard output and CSV to a file, so one run serves both sets of checks below.
  const RankRun run =
      RunRankProgram({"--sweep", "CompareMem_QUM_IA32_1_c", "--rounds", "2", "--seed", "3", "--json", "--csv", csv});
  ASSERT_TRUE(run.Exited) << run.Err.toStdString();
  ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
  EXPECT_TRUE(run.Err.contains("Sweeping 1 algorithms at 16 positions")) << run.Err.toStdString();
  const QJsonObject json = QJsonDocument::fromJson(run.Out.toUtf8()).object();
  EXPECT_EQ(json["kind"].toString(), "sweep");
  EXPECT_EQ(json["format_version"].toInt(), RankFormatVersion);
  const QJsonArray sweep = json["sweep"].toArray();
  ASSERT_EQ(sweep.size(), 1);
  // The argument named copy c; the sweep reports the algorithm, without the copy's letter.
  EXPECT_EQ(sweep[0]["algorithm"].toString(), "CompareMem_QUM_IA32_1");
  EXPECT_EQ(sweep[0]["loops"].toArray()[0].toObject()["name"].toString(), "pair");
  const QJsonArray positions = sweep[0]["positions"].toArray();
  // Sixteen positions 4 bytes apart cover a 64-byte line, from 0 to 60. The fatal check also
  // guards the fixed indexes used below.
  ASSERT_EQ(positions.size(), 16);
  int fastest = 0;
  for (qsizetype n = 0; n < positions.size(); ++n) {
    const QJsonObject position = positions[n].toObject();
    EXPECT_EQ(position["position"].toInt(), 4 * n);
    EXPECT_GT(position["ratio"]["median"].toDouble(), 0.0);
    EXPECT_LE(position["ratio"]["low"].toDouble(), position["ratio"]["high"].toDouble());
    EXPECT_FALSE(position["loops"].toArray().isEmpty());
    // Counted over all positions, so that both a missing mark and a second one show up as a total
    // other than 1.
    fastest += position["fastest"].toBool() ? 1 : 0;
  }
  EXPECT_EQ(fastest, 1);
  // The shipped copies lie at 0, 20, 40, 60.
  EXPECT_EQ(positions[15]["copies"].toArray(), QJsonArray{"CompareMem_QUM_IA32_1_d"});
  // Index 1 is position 4, where none of the shipped copies lies.
  EXPECT_TRUE(positions[1]["copies"].toArray().isEmpty());
  // The pair loop crosses a line at 60 only among the copies' positions.
  EXPECT_EQ(positions[15]["loops"].toArray()[0].toObject()["crosses"].toArray(), (QJsonArray{16, 32, 64}));
  // At position 60 the pair loop covers 124..147, so at position 0 it covers 64..87. Of the
  // multiples of 16 only 80 lies inside; 64 is where the loop begins, and the next multiple of 32
  // is 96, past its end.
  EXPECT_EQ(positions[0]["loops"].toArray()[0].toObject()["crosses"].toArray(), (QJsonArray{16}));

  QFile file(csv);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The last row ends with a line break too; skipping empty parts keeps that from counting as a
  // row.
  const QStringList rows = QString::fromUtf8(file.readAll()).split("\r\n", Qt::SkipEmptyParts);
  // A header and sixteen positions, so rows[16] is the last position, 60.
  ASSERT_EQ(rows.size(), 17);
  EXPECT_TRUE(rows[0].startsWith("algorithm,position,copies,total,"));
  EXPECT_TRUE(rows[16].startsWith("CompareMem_QUM_IA32_1,60,d,")) << rows[16].toStdString();
  // The pair loop holds 128, a multiple of 16, 32 and 64. The byte loop, 166..180, holds 176, a
  // multiple of 16 only.
  EXPECT_TRUE(rows[16].endsWith(",pair 124..147 crosses 16 32 64; byte 166..180 crosses 16")) << rows[16].toStdString();
}

// Status 1 rather than 2: the command line is sound and the routine is what fails. The helper also
// checks that no figures were printed for it.
TEST(RankProgram, AUsersRoutineThatFailsItsChecksIsStatusOne) {
  ExpectUsageError({"--routine", QStringLiteral(FIXTURE_ReadsPastEnd ":ReadsPastEnd"), "--rounds", "1"},
                   "ReadsPastEnd fails the validation tests", 1);
  ExpectUsageError({"--routine", QStringLiteral(FIXTURE_Faults ":Faults"), "--rounds", "1"},
                   "Faults fails the ABI check: processor fault", 1);
  // The x86-64 System V ABI has a function preserve rbx for its caller, so a result can be right
  // and the routine still be refused.
  ExpectUsageError({"--routine", QStringLiteral(FIXTURE_ClobbersRbx ":ClobbersRbx"), "--rounds", "1"},
                   "ClobbersRbx fails the ABI check", 1);
  // Passes its checks, faults in the large workload: found while timed.
  ExpectUsageError({"--routine", QStringLiteral(FIXTURE_FaultsOnLongBlocks ":FaultsOnLongBlocks"), "--rounds", "1"},
                   "FaultsOnLongBlocks faults while it is timed: ", 1);
}

TEST(RankProgram, AShortRunRanksWithItsTableAndCsv) {
  QTemporaryDir folder;
  const QString csv = folder.filePath("rank.csv");
  // The pattern picks two copies and --routine adds a third routine. The reference, CompareMemRTL,
  // joins without being named, which makes the 4 of the first line.
  const RankRun run = RunRankProgram({"CompareMem_TRV_SSE2_11_[ab]", "--routine",
                                      QStringLiteral(FIXTURE_MemcmpStyle ":MemcmpStyle:memcmp"), "--rounds", "8",
                                      "--seed", "5", "--csv", csv});
  ASSERT_TRUE(run.Exited) << run.Err.toStdString();
  EXPECT_EQ(run.Status, 0) << run.Err.toStdString();
  const QStringList lines = run.Out.split(u'\n');
  EXPECT_TRUE(lines[0].startsWith("tessarine-rank: 4 routines, 8 complete rounds in ")) << lines[0].toStdString();
  EXPECT_TRUE(lines[0].endsWith(", seed 5"));
  // The table: a header and one row per routine, each with a rank, its
  // total with interval and its ratio with interval.
  const qsizetype header =
      lines.indexOf(QRegularExpression("^rank +routine +total +small +medium +large +ratio \\(95 % interval\\)$"));
  // Without this stop a missing header, index -1, would let the loop below start at the first line
  // of the output.
  ASSERT_GE(header, 0) << run.Out.toStdString();
  QStringList names;
  // The table ends at the first empty line.
  for (qsizetype n = header + 1; n < lines.size() && !lines[n].isEmpty(); ++n) {
    // A rank is one number or a range such as 2-3. The optional range is capture 2, which makes
    // the routine's name capture 3.
    const QRegularExpressionMatch row = QRegularExpression(
        "^(\\d+(-\\d+)?) +(\\S+) +[0-9.]+ ±[0-9.]+%( +[0-9.]+){3} +[0-9.]+ \\([0-9.]+ to [0-9.]+\\)$")
                                            .match(lines[n]);
    EXPECT_TRUE(row.hasMatch()) << lines[n].toStdString();
    names << row.captured(3);
  }
  // The order of the rows depends on the timing, so the names are compared sorted. R sorts before
  // the underscore, which puts CompareMemRTL first.
  names.sort();
  EXPECT_EQ(names, (QStringList{"CompareMemRTL", "CompareMem_TRV_SSE2_11_a", "CompareMem_TRV_SSE2_11_b", "MemcmpStyle"}));
  // Which verdict comes out depends on the machine, so each wording is accepted; the copies and
  // their positions are fixed.
  EXPECT_TRUE(run.Out.contains(QRegularExpression(
      "\n  CompareMem_TRV_SSE2_11 \\(a, b\\): (copies at 20, 40 mod 64 indistinguishable|placement (may )?matter|too "
      "few rounds)")))
      << run.Out.toStdString();
  // Below the verdict: the loops, and where each copy holds them.
  EXPECT_TRUE(run.Out.contains("\n    loops from the entry: words +42..+64, main +150..+202, "));
  // Position plus offset: words is 20 + 42 to 20 + 64, so 62..84, across 64; main is 20 + 150 to
  // 20 + 202, so 170..222, across 192.
  EXPECT_TRUE(run.Out.contains("\n    a at 20 mod 64: words 62..84 crosses a 64-byte line, main 170..222 crosses "));
  EXPECT_TRUE(run.Out.contains("\nHardware counters: ")) << "counted or said why not";
  // 8 rounds are too few for a verdict, and the run says so.
  EXPECT_TRUE(run.Out.contains("\nStopped: the rounds asked for are done.\n")) << run.Out.toStdString();
  EXPECT_TRUE(run.Out.contains("WARNING: only 8 rounds to go by; at least 12 are needed for a verdict"));
  // No line of the report may be wider than 100 characters, the lines with routine names included.
  for (const QString& line : lines) EXPECT_LE(line.size(), 100) << line.toStdString();
  EXPECT_TRUE(run.Out.contains("\n  load average (1, 5, 15 min) before: "));
  EXPECT_TRUE(run.Out.contains("\n  stolen time on processor "));
  // Progress goes to standard error, which leaves standard output to the results.
  EXPECT_TRUE(run.Err.contains("Validating MemcmpStyle...")) << run.Err.toStdString();
  EXPECT_TRUE(run.Err.contains("(--seed 5 repeats its slices and orders)"));
  EXPECT_TRUE(run.Err.contains("round 1: ")) << run.Err.toStdString();

  QFile file(csv);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QStringList rows = QString::fromUtf8(file.readAll()).split("\r\n", Qt::SkipEmptyParts);
  // A header and the four routines.
  ASSERT_EQ(rows.size(), 5);
  EXPECT_TRUE(rows[0].startsWith("rank,routine,total,total_low,total_high,small,"));
  EXPECT_TRUE(rows[0].endsWith(",strict_rank,ratio_reach_percent,bytes_per_ns_small,bytes_per_ns_medium,"
                               "bytes_per_ns_large,cycles_per_byte_small,cycles_per_byte_medium,"
                               "cycles_per_byte_large,faster_beyond_margin,format_version"))
      << rows[0].toStdString();
  // The last column repeats the format version in every row. The number is written out here, so a
  // new version needs this line changed as well.
  EXPECT_TRUE(rows[1].endsWith(",3")) << rows[1].toStdString();
  // Counting commas compares the number of columns only as long as no field holds a comma, which
  // is so for these names and figures.
  for (const QString& row : rows.mid(1)) EXPECT_EQ(row.count(u','), rows[0].count(u',')) << row.toStdString();
}

TEST(RankProgram, AResultThatCannotBeWrittenLosesNothing) {
  QTemporaryDir folder;
  // A folder where the CSV should go: the rename onto it fails.
  const QString taken = folder.filePath("taken.csv");
  ASSERT_TRUE(QDir().mkdir(taken));
  // The file inside lets the end of the test tell whether the folder kept its contents.
  ASSERT_TRUE(QFile::copy(QStringLiteral(FIXTURE_CorrectCompare), taken + "/keep.so"));
  // Two different failures: the target is a folder, and the folder meant to hold the target does
  // not exist.
  for (const QString& csv : {taken, folder.filePath("missing/rank.csv")}) {
    SCOPED_TRACE(csv.toStdString());
    const RankRun run = RunRankProgram({"CompareMemRTL", "--rounds", "2", "--csv", csv});
    ASSERT_TRUE(run.Exited);
    EXPECT_EQ(run.Status, 1);
    EXPECT_TRUE(run.Err.contains("tessarine-rank: cannot write " + csv)) << run.Err.toStdString();
    // The table still reaches standard output.
    EXPECT_TRUE(run.Out.startsWith("tessarine-rank: 1 routines, 2 complete rounds"));
  }
  EXPECT_TRUE(QFile::exists(taken + "/keep.so"));
  // Only files directly in the folder are listed, so keep.so, one level down, does not count.
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 0) << "no temporary file left";
}

// Checks with EXPECT, since a fatal assertion cannot be used in a function that returns a value.
// After a failed parse the object is empty, and the caller's own checks then fail on missing
// fields.
QJsonObject JsonRun(const QStringList& arguments) {
  const RankRun run = RunRankProgram(arguments);
  EXPECT_TRUE(run.Exited);
  EXPECT_EQ(run.Status, 0) << run.Err.toStdString();
  QJsonParseError error;
  // The whole of standard output has to be one document: a stray line before or after it is a
  // parse error.
  const QJsonDocument document = QJsonDocument::fromJson(run.Out.toUtf8(), &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << run.Out.toStdString();
  return document.object();
}

TEST(RankProgram, JsonHoldsEveryFigureAndRawSliceTimeAndASeedRepeatsTheRounds) {
  const QStringList arguments = {"CompareMem_QUM_IA32_1_a", "CompareMem_QUM_IA32_1_b", "--rounds", "6",
                                 "--seed", "123", "--json"};
  const QJsonObject first = JsonRun(arguments);
  EXPECT_EQ(first["program"].toString(), "tessarine-rank");
  EXPECT_EQ(first["format_version"].toInt(), 3);
  EXPECT_EQ(first["rankMarginPercent"].toDouble(), 1.5);
  const QJsonObject precision = first["precision"].toObject();
  EXPECT_EQ(precision["stoppedBy"].toString(), "rounds");
  EXPECT_EQ(precision["targetPercent"].toDouble(), 0);
  // Six rounds are fewer than the twelve a verdict needs.
  EXPECT_TRUE(precision["tooFewRounds"].toBool());
  EXPECT_EQ(precision["minimumVerdictRounds"].toInt(), 12);
  // The seed is text, unlike the round count: a JSON number read as a double is exact only up to
  // 2^53.
  EXPECT_EQ(first["seed"].toString(), "123");
  EXPECT_EQ(first["rounds"].toInt(), 6);
  EXPECT_TRUE(first["complete"].toBool());
  EXPECT_EQ(first["reference"].toString(), "CompareMemRTL");
  EXPECT_TRUE(first["system"].toObject().contains("cpu"));
  EXPECT_TRUE(first["conditions"].toObject().contains("loadBefore"));
  // Run again with address randomisation off, where the kernel lets it.
  EXPECT_EQ(first["conditions"].toObject()["addressLayout"].toString(),
            KernelLetsTheLayoutBeFixed() ? "fixed" : "random");
  const QJsonObject visits = first["visits"].toObject();
  // The kind's value is its index in DefaultVisits, so both have to keep the same order.
  for (WorkloadKind kind : WorkloadKinds)
    EXPECT_EQ(visits[ShapeOf(kind).Name].toInt(), DefaultVisits[static_cast<size_t>(kind)]) << ShapeOf(kind).Name;
  const QJsonArray routines = first["routines"].toArray();
  // The two copies named and the reference, which is added.
  ASSERT_EQ(routines.size(), 3);
  for (const QJsonValue& value : routines) {
    const QJsonObject routine = value.toObject();
    SCOPED_TRACE(routine["name"].toString().toStdString());
    const QJsonObject total = routine["total"].toObject();
    EXPECT_GT(total["median"].toDouble(), 0);
    EXPECT_LE(total["low"].toDouble(), total["median"].toDouble());
    EXPECT_GE(total["high"].toDouble(), total["median"].toDouble());
    EXPECT_GT(routine["ratioToReference"].toObject()["median"].toDouble(), 0);
    EXPECT_GT(routine["workloads"].toObject()["large"].toObject()["nsPerCall"].toObject()["median"].toDouble(), 0);
    EXPECT_FALSE(routine["rank"].toString().isEmpty());
    EXPECT_FALSE(routine["strictRank"].toString().isEmpty());
    EXPECT_TRUE(routine.contains("fasterBeyondMargin"));
    // A missing field reads as -1 and fails; the usual default of 0 would pass unnoticed.
    EXPECT_GE(routine["ratioReachPercent"].toDouble(-1), 0);
    // The large workload compares megabytes per call: many bytes per ns.
    EXPECT_GT(routine["workloads"].toObject()["large"].toObject()["bytesPerNs"].toObject()["median"].toDouble(), 1);
  }
  const QJsonArray times = first["raw"].toObject()["sliceTimes"].toArray();
  ASSERT_EQ(times.size(), 3);
  EXPECT_EQ(times[0].toObject()["name"].toString(), "CompareMemRTL");
  // One time per round, six in all, however many visits a round makes to the workload.
  EXPECT_EQ(times[1].toObject()["small"].toObject()["nanoseconds"].toArray().size(), 6);
  const QJsonArray rounds = first["raw"].toObject()["rounds"].toArray();
  ASSERT_EQ(rounds.size(), 6);
  // The reference (first) as often as each pass times it.
  EXPECT_EQ(rounds[0].toObject()["order"].toArray().size(), 2 + ReferenceRepeats);
  // Each visit has a slice of its own; index 1 is the medium workload.
  EXPECT_EQ(rounds[0].toObject()["visitSlices"].toObject()["medium"].toArray().size(), DefaultVisits[1]);
  // One entry for two routines: a and b are copies of one algorithm, and the reference has no
  // copies to compare.
  EXPECT_EQ(first["placement"].toArray().size(), 1);

  // The same seed draws the same slices and orders.
  const QJsonObject second = JsonRun(arguments);
  // Keeps just what the seed decides. The times and the slowdown are measured, and would differ
  // between the two runs.
  const auto drawn = [](const QJsonObject& run) {
    QJsonArray rounds;
    for (const QJsonValue& round : run["raw"].toObject()["rounds"].toArray())
      rounds.append(QJsonObject{{"visitSlices", round["visitSlices"]}, {"order", round["order"]}});
    return rounds;
  };
  EXPECT_EQ(drawn(second), drawn(first));
  EXPECT_TRUE(rounds[0].toObject().contains("slowdown"));
}

TEST(RankProgram, APrecisionReachedEndsTheRunBeforeItsTime) {
  // Two routines a factor apart, ±20 %: reached as soon as there are rounds
  // enough for a verdict, long before the hour.
  const RankRun run = RunRankProgram({"CompareMem_QUM_IA32_1_a", "--precision", "20", "--time", "1h"});
  ASSERT_TRUE(run.Exited);
  EXPECT_EQ(run.Status, 0) << run.Err.toStdString();
  EXPECT_TRUE(run.Out.contains("\nStopped: every ratio to the reference is known to ±20.00 % (the aim).\n"))
      << run.Out.toStdString();
  EXPECT_FALSE(run.Out.contains("WARNING: short of the aim"));
  EXPECT_TRUE(run.Err.contains("or until every ratio is known to ±20.00 %")) << run.Err.toStdString();
  // The number of rounds is left open, since it depends on how steady the machine is.
  EXPECT_TRUE(run.Err.contains(QRegularExpression("Done: \\d+ rounds; every ratio to the reference is known")))
      << run.Err.toStdString();
}

TEST(RankProgram, AnInterruptEndsTheRunWithTheFiguresOfTheCompleteRounds) {
  bool sent = false;
  QElapsedTimer sinceFirstRound;
  // The callback gets the standard error so far and the process id while the program runs. The 120
  // seconds are far more than the test needs, so that the interrupt and not the time ends the run.
  const RankRun run = RunRankProgram({"CompareMemRTL", "CompareMem_TRV_SSE2_11_a", "--time", "120"},
                                     [&](const QString& err, qint64 pid) {
                                       if (sent || !err.contains("round 1: ")) return;
                                       // The callback runs again and again; the timer starts at
                                       // the first sight of round 1 and is not restarted.
                                       if (!sinceFirstRound.isValid()) sinceFirstRound.start();
                                       // A further second lets the run get under way, so that the
                                       // signal arrives in the middle of the timing.
                                       if (sinceFirstRound.elapsed() < 1000) return;
                                       ::kill(static_cast<pid_t>(pid), SIGINT);
                                       // One signal only: the first return above then stops later
                                       // calls from sending a second while the figures are being
                                       // written.
                                       sent = true;
                                     });
  // Had no signal gone out, the run would have ended in another way and the checks below would
  // mean nothing.
  ASSERT_TRUE(sent);
  // The interrupt is raised again once the figures are out.
  EXPECT_FALSE(run.Exited);
  // Two routines, not three: the reference was named here and is not added again.
  EXPECT_TRUE(run.Out.contains(QRegularExpression("^tessarine-rank: 2 routines, \\d+ complete rounds")))
      << run.Out.toStdString();
  EXPECT_TRUE(run.Out.contains(QRegularExpression(
      "\nINTERRUPTED: the figures below are those of the \\d+ complete rounds before the interrupt.\n")));
  EXPECT_TRUE(run.Out.contains("CompareMem_TRV_SSE2_11_a"));
  EXPECT_TRUE(run.Err.contains("Interrupted: the figures of the ")) << run.Err.toStdString();
}

}  // namespace
