// SPDX-License-Identifier: MIT
// Reading a baseline and comparing two runs, on rankings made up here.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <map>
#include <random>

#include "BaselineComparison.h"
#include "BaselineReport.h"
#include "BaselineRun.h"
#include "RankJson.h"

namespace {

// Builds rankings as JSON with known levels and seeded noise, reads them through ReadBaseline or
// BaselineFromJson, and compares the results with CompareRuns. The tests follow that path: what
// the reader refuses, how totals become ratios, which runs may be compared, when a change counts
// as one, and how it appears in text, CSV and JSON. Most cases start from a sound ranking and
// alter one thing, so that a wrong result points to that one thing.
const char* const Processor = "AMD EPYC (AuthenticAMD, type 0, family 01A, model 02, stepping 1), 2596.1 MHz, 15 CPU cores";

// Per-round totals around Level, with a relative jitter of Jitter.
QJsonArray Totals(double Level, int Rounds, unsigned Seed, double Jitter = 0.002) {
  // A fixed seed repeats the same totals on each run. The standard does not fix how
  // normal_distribution computes its values, so another library may give others; the checks on
  // noisy totals therefore leave a margin.
  std::mt19937 generator(Seed);
  std::normal_distribution<double> noise(0.0, Jitter);
  QJsonArray totals;
  for (int n = 0; n < Rounds; ++n) totals.append(Level * (1 + noise(generator)));
  return totals;
}

// A ranking as tessarine-rank --json writes it, as far as a comparison reads it.
QJsonObject Ranking(const std::map<QString, QJsonArray>& Routines) {
  // The map is sorted by name, so the routines come out as CompareMemRTL, Mine, Other whatever
  // order the caller wrote. ReadBaseline's test relies on Mine being at index 1.
  QJsonArray routines;
  for (const auto& [name, totals] : Routines)
    routines.append(QJsonObject{{"name", name},
                                {"user", !name.startsWith("CompareMem")},
                                {"ratioToReference", QJsonObject{{"median", 1.0}}},
                                {"totalPerRound", totals}});
  // The round count stays at 40 even when a test passes fewer totals; the reader compares each
  // routine's number of totals with the reference's, not with this field.
  return {{"program", "tessarine-rank"},
          {"format_version", RankFormatVersion},
          {"seed", "1"},
          {"rounds", 40},
          {"reference", "CompareMemRTL"},
          {"workloadVersion", WorkloadVersion},
          {"slices", QJsonObject{{"small", QJsonObject{{"steps", 20000001}}}}},
          {"conditions", QJsonObject{{"processor", 3},
                                     {"description", Processor},
                                     {"loadBefore", QJsonArray{1.0, 1.0, 1.0}},
                                     {"loadAfter", QJsonArray{1.2, 1.0, 1.0}},
                                     {"stolenPercent", 0.1},
                                     {"referenceWidthPercent", 0.5}}},
          {"routines", routines}};
}

// The reference, Mine at ratio MineRatio and Other at 0.8, 40 rounds each.
QJsonObject RunOf(double MineRatio, unsigned Seed, double OtherRatio = 0.8) {
  // Each routine has its own seed. With one seed for all, the noise would cancel out in the ratios
  // to the reference and every round would give the same ratio. A MineRatio of 1.05 puts Mine
  // around 157.5 and Other around 120 against 150.
  return Ranking({{"CompareMemRTL", Totals(150, 40, Seed)},
                  {"Mine", Totals(150 * MineRatio, 40, Seed + 100)},
                  {"Other", Totals(150 * OtherRatio, 40, Seed + 200)}});
}

// Takes raw bytes so that broken JSON can be written too. The file is closed on return, before the
// path is used.
QString Write(const QTemporaryDir& Folder, const QString& Name, const QByteArray& Bytes) {
  const QString path = Folder.filePath(Name);
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(Bytes);
  return path;
}

QByteArray Bytes(const QJsonObject& Object) { return QJsonDocument(Object).toJson(); }

TEST(ReadBaseline, SaysWhatIsWrongWithAFileNamingIt) {
  QTemporaryDir folder;
  QJsonObject oldFormat = RunOf(1.0, 1);
  // Files without this key are read as format version 1.
  oldFormat.remove("format_version");
  QJsonObject versionTwo = RunOf(1.0, 1);
  versionTwo["format_version"] = 2;
  QJsonObject newer = RunOf(1.0, 1);
  // Counted from the current version, so the case stays one too new when the format moves on.
  newer["format_version"] = RankFormatVersion + 1;
  QJsonObject garbledVersion = RunOf(1.0, 1);
  garbledVersion["format_version"] = "two";
  QJsonObject noTotals = RunOf(1.0, 1);
  QJsonArray routines = noTotals["routines"].toArray();
  // Index 1 is Mine, as the routines are sorted by name. The changed copies must be put back level
  // by level, or the ranking would stay whole.
  QJsonObject first = routines[1].toObject();
  first.remove("totalPerRound");
  routines[1] = first;
  noTotals["routines"] = routines;
  // One total short of the reference's 40, so the last round would have no ratio.
  const QJsonObject shortTotals =
      Ranking({{"CompareMemRTL", Totals(150, 40, 1)}, {"Mine", Totals(150, 39, 2)}});
  // Both routines have three totals, so the check of the counts passes and the negative total is
  // what gets reported.
  const QJsonObject negative = Ranking({{"CompareMemRTL", Totals(150, 3, 1)}, {"Mine", QJsonArray{1.0, -2.0, 3.0}}});
  const QJsonObject noReference = Ranking({{"Mine", Totals(150, 40, 2)}});
  QJsonObject noSlices = RunOf(1.0, 1);
  noSlices.remove("slices");
  const QByteArray whole = Bytes(RunOf(1.0, 1));
  // A folder exists and so is not reported as missing; it needs a refusal of its own.
  QDir(folder.path()).mkdir("folder");

  struct Case {
    QString File;
    std::string Problem;
  };
  // Problem is only the start of the message after the file name. For the cut file it ends at the
  // bracket, since the parser's reason depends on where the cut falls.
  const Case cases[] = {
      {folder.filePath("missing.json"), "cannot be read: No such file or directory"},
      {folder.filePath("folder"), "cannot be read: not a regular file"},
      {Write(folder, "empty.json", ""), "not JSON (illegal value at byte 0)"},
      {Write(folder, "cut.json", whole.left(whole.size() / 2)), "not JSON ("},
      {Write(folder, "array.json", "[1, 2]"), "not a ranking of tessarine-rank --json"},
      {Write(folder, "profile.json", R"({"program": "tessarine-profile", "format_version": 1})"),
       "not a ranking of tessarine-rank --json but a file of tessarine-profile"},
      {Write(folder, "comparison.json", Bytes({{"program", "tessarine-rank"}, {"format_version", RankFormatVersion},
                                               {"comparison", QJsonObject{}}})),
       "a comparison (tessarine-rank --compare --json), not a ranking"},
      {Write(folder, "old.json", Bytes(oldFormat)), "format version 1 is older than a comparison needs (3)"},
      {Write(folder, "two.json", Bytes(versionTwo)), "format version 2 is older than a comparison needs (3)"},
      {Write(folder, "newer.json", Bytes(newer)),
       "format version " + std::to_string(RankFormatVersion + 1) + " is newer than this tessarine-rank reads"},
      {Write(folder, "garbled.json", Bytes(garbledVersion)), "damaged ranking: \"format_version\" is no version number"},
      {Write(folder, "nototals.json", Bytes(noTotals)), "damaged ranking: the routine Mine has no \"totalPerRound\""},
      {Write(folder, "short.json", Bytes(shortTotals)),
       "damaged ranking: the routine Mine has 39 totals per round, the reference 40"},
      {Write(folder, "negative.json", Bytes(negative)),
       "damaged ranking: the routine Mine: a total per round that is no positive number"},
      {Write(folder, "noreference.json", Bytes(noReference)),
       "damaged ranking: the reference CompareMemRTL is not among its routines"},
      {Write(folder, "noslices.json", Bytes(noSlices)), "damaged ranking: no \"slices\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.File.toStdString());
    try {
      ReadBaseline(c.File.toStdString());
      // Reached only if nothing was thrown. An exception of another type is not caught below and
      // fails the test as well.
      ADD_FAILURE() << "accepted";
    } catch (const BaselineError& error) {
      const std::string message = error.what();
      // Searching backwards from position 0 finds the text only at the very start, so the message
      // must open with the file's path and the problem.
      EXPECT_EQ(message.rfind(c.File.toStdString() + ": " + c.Problem, 0), 0u) << message;
    }
  }
}

TEST(ReadBaseline, TurnsTotalsIntoRatiosPerRound) {
  const ComparedRun run = BaselineFromJson(
      Ranking({{"CompareMemRTL", QJsonArray{100.0, 200.0}}, {"Mine", QJsonArray{50.0, 150.0}}}), "base.json");
  // The clock rate of 2596.1 MHz is dropped from the identity, because it is measured anew and
  // would make the same machine look like another.
  EXPECT_EQ(run.Identity.Processor,
            "AMD EPYC (AuthenticAMD, type 0, family 01A, model 02, stepping 1), 15 CPU cores");
  // A single processor number in the JSON becomes a list of one.
  EXPECT_EQ(run.Setting.Processors, std::vector<int>{3});
  ASSERT_NE(run.Find("Mine"), nullptr);
  // 50 / 100 is 0.5 and 150 / 200 is 0.75, each total over the reference's total of the same
  // round. These values are exact in binary, so they can be compared without a tolerance.
  EXPECT_EQ(run.Find("Mine")->RatioPerRound, (std::vector<double>{0.5, 0.75}));
  EXPECT_TRUE(run.Find("Mine")->User);
  EXPECT_EQ(run.Find("CompareMemRTL")->RatioPerRound, (std::vector<double>{1.0, 1.0}));
}

ComparedRun Compared(const QJsonObject& Ranking, const std::string& Name) { return BaselineFromJson(Ranking, Name); }

TEST(CompareRuns, RefusesRunsThatDoNotCompare) {
  const ComparedRun old = Compared(RunOf(1.0, 1), "base.json");
  struct Case {
    const char* Key;
    QJsonValue Value;
    std::string Problem;
  };
  // The messages begin with base.json, the name given to the old run, although the new run is the
  // one altered here.
  const Case cases[] = {
      {"description", "Intel Xeon (GenuineIntel, family 06, model 55), 2100.0 MHz",
       "base.json: does not compare with a run on another processor"},
      {"workloadVersion", WorkloadVersion + 1, "base.json: does not compare with a run of another workload version (1 against 2)"},
      {"slices", QJsonObject{{"small", QJsonObject{{"steps", 10}}}},
       "base.json: does not compare with a run whose workloads are cut into other slices"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Key);
    QJsonObject other = RunOf(1.0, 2);
    // The description lies inside the conditions; the other two keys are at the top level of the
    // ranking.
    if (std::string(c.Key) == "description") {
      QJsonObject conditions = other["conditions"].toObject();
      conditions["description"] = c.Value;
      other["conditions"] = conditions;
    } else {
      other[c.Key] = c.Value;
    }
    try {
      CompareRuns(old, Compared(other, "new.json"), {});
      ADD_FAILURE() << "compared";
    } catch (const BaselineError& error) {
      EXPECT_EQ(std::string(error.what()).rfind(c.Problem, 0), 0u) << error.what();
    }
  }
  // Another clock rate measured at start is the same processor.
  QJsonObject faster = RunOf(1.0, 2);
  QJsonObject conditions = faster["conditions"].toObject();
  conditions["description"] = QString(Processor).replace("2596.1", "2601.0");
  faster["conditions"] = conditions;
  EXPECT_NO_THROW(CompareRuns(old, Compared(faster, "new.json"), {}));
}

// The reference points into the comparison passed in, so that must be a named object that outlives
// it; with a temporary it would dangle. Throwing fails the test at once when Mine is missing.
const RoutineChange& Mine(const Comparison& Comparison) {
  for (const RoutineChange& routine : Comparison.Routines)
    if (routine.Name == "Mine") return routine;
  throw std::logic_error("Mine not compared");
}

TEST(CompareRuns, CallsAChangeOnlyBeyondTheNoise) {
  struct Case {
    double NewRatio;
    double OtherRatio;  // Other's ratio in the new run (0.8 in the baseline)
    std::vector<std::string> Unchanged;
    double ReferenceWidth;  // percent, in the new run
    ChangeVerdict Verdict;
  };
  // The noise decides, not the size of the change alone. Other going from 0.8 to 0.848 is a factor
  // of 1.06, so 5 % for Mine is within the noise while 10 % is beyond it. A reference 12 % wide
  // gives 6 % of noise, which again covers 5 %.
  const Case cases[] = {
      {1.05, 0.8, {}, 0.5, ChangeVerdict::Slower},
      {0.95, 0.8, {}, 0.5, ChangeVerdict::Faster},
      {1.01, 0.8, {}, 0.5, ChangeVerdict::NoChange},  // beneath the floor of the noise
      {1.00, 0.8, {}, 0.5, ChangeVerdict::NoChange},
      // Other, known unchanged, moved by 6 %: the noise is as large.
      {1.05, 0.848, {"Oth*"}, 0.5, ChangeVerdict::NoChange},
      {1.10, 0.848, {"Other"}, 0.5, ChangeVerdict::Slower},
      // A reference 12 % wide: half of it is noise.
      {1.05, 0.8, {}, 12.0, ChangeVerdict::NoChange},
  };
  const ComparedRun old = Compared(RunOf(1.0, 1), "base.json");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.NewRatio) + " " + std::to_string(c.OtherRatio) + " " +
                 std::to_string(c.ReferenceWidth));
    // Another seed than the baseline's, so the two runs have different noise, as two real runs
    // would.
    QJsonObject now = RunOf(c.NewRatio, 7, c.OtherRatio);
    QJsonObject conditions = now["conditions"].toObject();
    conditions["referenceWidthPercent"] = c.ReferenceWidth;
    now["conditions"] = conditions;
    const Comparison comparison = CompareRuns(old, Compared(now, "new.json"), c.Unchanged);
    const RoutineChange& mine = Mine(comparison);
    EXPECT_EQ(mine.Verdict, c.Verdict) << ComparisonText(comparison);
    // The range must reach the true ratio within 0.3 %: for 1.05, Low may be at most about 1.053
    // and High must be at least about 1.047.
    EXPECT_LE(mine.Change.Low, c.NewRatio * 1.003);
    EXPECT_GE(mine.Change.High, c.NewRatio / 1.003);
    EXPECT_GE(comparison.NoisePercent, NoiseFloorPercent);
    // A wide reference raises the noise but is no difference in conditions, so it gives no
    // warning.
    EXPECT_TRUE(comparison.Warnings.empty());
    EXPECT_EQ(comparison.Routines.size(), 2u) << "the reference is the yardstick, not compared";
  }
}

TEST(CompareRuns, NamesTheRoutinesOfOneRunAndAnUnchangedPatternThatMatchesNone) {
  const ComparedRun old = Compared(RunOf(1.0, 1), "base.json");
  // 30 rounds against the baseline's 40: runs of different length still compare, and routines are
  // paired by name.
  const ComparedRun now = Compared(
      Ranking({{"CompareMemRTL", Totals(150, 30, 3)}, {"Mine", Totals(150, 30, 4)}, {"Newcomer", Totals(90, 30, 5)}}),
      "new.json");
  const Comparison comparison = CompareRuns(old, now, {});
  EXPECT_EQ(comparison.OnlyOld, std::vector<std::string>{"Other"});
  EXPECT_EQ(comparison.OnlyNew, std::vector<std::string>{"Newcomer"});
  const std::string text = ComparisonText(comparison);
  EXPECT_NE(text.find("Only in the baseline: Other\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Not in the baseline: Newcomer\n"), std::string::npos) << text;
  // Other exists in the old run only. The reference is in both but is never compared, so marking
  // it unchanged is refused too. Both are UsageError, a mistake in the options, not BaselineError.
  EXPECT_THROW(CompareRuns(old, now, {"Other"}), UsageError);
  EXPECT_THROW(CompareRuns(old, now, {"CompareMemRTL"}), UsageError);
}

TEST(SettingWarnings, NameWhatDiffersBetweenTheRuns) {
  // The side all cases are held against; a case with a warning differs from it in one condition
  // only.
  RunSetting base;
  base.Processors = {3};
  base.LoadBefore = 1.0;
  base.LoadAfter = 1.2;
  base.StolenPercent = 0.1;
  struct Case {
    int Processor;        // the other run's
    int SecondProcessor;  // -1: none
    double LoadBefore;
    double LoadAfter;
    double StolenPercent;  // -1: not shown
    std::string Warning;   // "" for none
  };
  // The load is the mean of before and after: 1.0 and 1.2 give 1.10, 9.0 and 11.0 give 10.00. In
  // the first case the mean is 1.70, 0.6 above the base, which is too little to warn about.
  const Case cases[] = {
      {3, -1, 1.5, 1.9, 0.5, ""},  // within a waiting task
      {3, -1, 9.0, 11.0, 0.1, "the load differed: 1.10 in the baseline, 10.00 in the new run"},
      {5, -1, 1.0, 1.2, 0.1, "the runs held different processors: processor 3 in the baseline, processor 5 in the new run"},
      {3, 9, 1.0, 1.2, 0.1,
       "the runs held different processors: processor 3 in the baseline, processors 3 and 9 in the new run"},
      {3, -1, 1.0, 1.2, 4.0, "the host stole different shares of the processor: 0.10 % in the baseline, 4.00 %"},
      {3, -1, -1, -1, -1, ""},  // unknown on one side: nothing to compare
  };
  for (const Case& c : cases) {
    RunSetting other;
    other.Processors = {c.Processor};
    if (c.SecondProcessor >= 0) other.Processors.push_back(c.SecondProcessor);
    other.LoadBefore = c.LoadBefore;
    other.LoadAfter = c.LoadAfter;
    // Left unset for -1, which means not known and is different from a share of zero.
    if (c.StolenPercent >= 0) other.StolenPercent = c.StolenPercent;
    const std::vector<std::string> warnings = SettingWarnings(base, other);
    if (c.Warning.empty()) {
      // The streamed part is evaluated only when the check fails, so front() is never called on an
      // empty list.
      EXPECT_TRUE(warnings.empty()) << warnings.front();
    } else {
      ASSERT_EQ(warnings.size(), 1u) << c.Warning;
      EXPECT_EQ(warnings[0].rfind(c.Warning, 0), 0u) << warnings[0];
    }
  }
}

TEST(CompareRuns, MarksEveryVerdictWhenTheConditionsDiffer) {
  QJsonObject now = RunOf(1.05, 7);
  QJsonObject conditions = now["conditions"].toObject();
  conditions["processor"] = 9;
  now["conditions"] = conditions;
  const Comparison comparison = CompareRuns(Compared(RunOf(1.0, 1), "base.json"), Compared(now, "new.json"), {});
  // Differing conditions do not withdraw the verdict; they only qualify it, so the slowdown of 5 %
  // is still reported.
  EXPECT_EQ(comparison.VerdictText(Mine(comparison)), "slower (conditions differ)");
  EXPECT_NE(ComparisonText(comparison).find("WARNING: the runs held different processors"), std::string::npos);
  const QJsonObject json = ComparisonJson(comparison);
  EXPECT_EQ(json["warnings"].toArray().size(), 1);
  // The JSON must use the same wording and the same order of routines as the comparison itself.
  EXPECT_EQ(json["routines"].toArray()[0].toObject()["verdictText"].toString().toStdString(),
            comparison.VerdictText(comparison.Routines[0]));
}

TEST(CompareRuns, FailIfSlowerTakesOnlyWhatIsSurelySlowerByMore) {
  const Comparison comparison = CompareRuns(Compared(RunOf(1.0, 1), "base.json"), Compared(RunOf(1.05, 7), "new.json"), {});
  const RoutineChange& mine = Mine(comparison);
  ASSERT_EQ(mine.Verdict, ChangeVerdict::Slower);
  // Mine is about 5 % slower: surely more than 3 %, not more than 6 %.
  EXPECT_TRUE(SurelySlowerBeyond(mine, 3.0));
  EXPECT_FALSE(SurelySlowerBeyond(mine, 6.0));
  for (const RoutineChange& routine : comparison.Routines) {
    if (routine.Name == "Other") {
      // Other is at 0.8 in both runs. A limit of zero must not turn mere noise into a failure.
      EXPECT_FALSE(SurelySlowerBeyond(routine, 0.0));
    }
  }
}

TEST(ComparisonReports, CsvLinesMatchTheirHeaderAndTheRankingKeepsItsColumns) {
  const Comparison comparison = CompareRuns(Compared(RunOf(1.0, 1), "base.json"), Compared(RunOf(1.05, 7), "new.json"), {});
  const std::string csv = ComparisonCsv(comparison);
  EXPECT_EQ(csv.rfind("routine,old_ratio,new_ratio,change_percent,change_low_percent,change_high_percent,", 0), 0u);
  EXPECT_NE(csv.find("\r\nMine,"), std::string::npos);
  EXPECT_NE(csv.find(",slower,no\r\n"), std::string::npos) << csv;
  // Written by hand with the reference in the middle, so its row is tested between two that do get
  // values.
  const std::string ranking = "rank,routine,total\r\n1,Other,120\r\n2,CompareMemRTL,150\r\n3,Mine,157\r\n";
  const std::string widened = WithChangeColumns(ranking, comparison);
  EXPECT_EQ(widened.rfind("rank,routine,total,change_percent,change_low_percent,change_high_percent,change_coverage,verdict\r\n", 0), 0u)
      << widened;
  // Five commas after the total are five empty fields, one for each added column, so the
  // reference's row stays as wide as the header.
  EXPECT_NE(widened.find("\r\n2,CompareMemRTL,150,,,,,\r\n"), std::string::npos) << widened;
  EXPECT_NE(widened.find(",slower\r\n"), std::string::npos) << widened;
  const QJsonObject ranked = WithComparison(RunOf(1.05, 7), comparison);
  // Checked in both directions: each compared routine must have a change, and the reference must
  // not.
  for (const QJsonValue& routine : ranked["routines"].toArray())
    EXPECT_EQ(routine.toObject().contains("change"), routine.toObject()["name"] != "CompareMemRTL");
  EXPECT_TRUE(ranked.contains("comparison"));
}

}  // namespace
