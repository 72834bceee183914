// SPDX-License-Identifier: MIT
// The real tessarine-rank comparing with a baseline: two saved runs with
// --compare, a run with --baseline, --fail-if-slower, and baselines it
// refuses before measuring anything.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "RankProgram.h"

namespace {

// Starts the real program and checks its exit status, output, error text, CSV and JSON. One
// measured ranking is made for the whole suite; the tests alter copies of its JSON, save them in a
// folder of their own and hand them back with --compare or --baseline. Known changes are thus
// tested on made-up totals, while live runs are checked for their form and not for their timings.
// Status 0 is success, 1 a slowdown beyond the limit and 2 a refusal.
QJsonObject Parsed(const RankRun& Run) {
  // These are EXPECT checks because ASSERT works only in functions that return void. On output
  // that is no JSON the caller gets an empty object, and its own checks then fail on the absent
  // keys.
  EXPECT_TRUE(Run.Exited);
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(Run.Out.toUtf8(), &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError) << Run.Out.toStdString() << Run.Err.toStdString();
  return document.object();
}

// Returns the full path to pass to the program. The file is closed when the function returns, so
// its bytes are on disk before a run reads them; a second save under the same name replaces the
// first.
QString Save(const QTemporaryDir& Folder, const QString& Name, const QJsonObject& Object) {
  QFile file(Folder.filePath(Name));
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QJsonDocument(Object).toJson());
  return file.fileName();
}

// The ranking with one routine's totals per round scaled by Factor: that
// routine made slower (or faster) by exactly that much.
QJsonObject Scaled(QJsonObject Ranking, const QString& Name, double Factor) {
  // Arrays and objects taken out of Qt JSON are copies, so each changed level is put back into the
  // one above it. A name that matches no routine leaves the ranking as it was.
  QJsonArray routines = Ranking["routines"].toArray();
  for (qsizetype n = 0; n < routines.size(); ++n) {
    QJsonObject routine = routines[n].toObject();
    if (routine["name"].toString() != Name) continue;
    QJsonArray totals;
    for (const QJsonValue& total : routine["totalPerRound"].toArray()) totals.append(total.toDouble() * Factor);
    routine["totalPerRound"] = totals;
    routines[n] = routine;
  }
  Ranking["routines"] = routines;
  return Ranking;
}

// The ranking with steady made-up totals (40 rounds, 0.2 % apart at most)
// and a narrow reference: what a quiet machine gives, whatever the load
// while the tests run.
QJsonObject Steady(QJsonObject Ranking) {
  QJsonArray routines = Ranking["routines"].toArray();
  for (qsizetype n = 0; n < routines.size(); ++n) {
    QJsonObject routine = routines[n].toObject();
    QJsonArray totals;
    // Routine n lies around 100 * (n + 1) and walks through five small offsets. For n = 0 the
    // first rounds give 99.8, 100, 100.2, 99.9 and 100.1; n shifts where the cycle starts, so
    // ratios between routines still vary a little. All routines get the same number of totals, as
    // the reader demands.
    for (int round = 0; round < 40; ++round)
      totals.append(100.0 * static_cast<double>(n + 1) * (1 + 0.001 * ((round * 7 + static_cast<int>(n)) % 5 - 2)));
    routine["totalPerRound"] = totals;
    routines[n] = routine;
  }
  Ranking["routines"] = routines;
  QJsonObject conditions = Ranking["conditions"].toObject();
  conditions["referenceWidthPercent"] = 0.5;
  Ranking["conditions"] = conditions;
  return Ranking;
}

// The costly measurement is shared by all tests, the folder is not: each test gets a new one,
// removed with its files when the test ends.
class BaselineProgram : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    const RankRun run = RunRankProgram({"CompareMem_QUM_IA32_1_a", "--routine", QStringLiteral(FIXTURE_Tuned ":Tuned"),
                                        "--rounds", "12", "--seed", "9", "--json"});
    // A failure here leaves Saved null, which is why each test first asserts that it is set.
    ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
    // Owned by the suite and deleted in TearDownTestSuite. Tests must copy it before changing
    // anything, or later tests would see the change.
    Saved = new QJsonObject(Parsed(run));
  }
  static void TearDownTestSuite() { delete Saved; }
  static QJsonObject* Saved;
  QTemporaryDir folder;
};
QJsonObject* BaselineProgram::Saved = nullptr;

TEST_F(BaselineProgram, CompareFindsAKnownSlowdownAndFailIfSlowerNamesIt) {
  ASSERT_NE(Saved, nullptr);
  const QString old = Save(folder, "old.json", Steady(*Saved));
  const QString slower = Save(folder, "new.json", Scaled(Steady(*Saved), "Tuned", 1.25));
  const QString csv = folder.filePath("change.csv");
  const RankRun run = RunRankProgram({"--compare", old, slower, "--csv", csv});
  ASSERT_TRUE(run.Exited);
  // A slowdown alone is no failure: without --fail-if-slower the status stays 0.
  EXPECT_EQ(run.Status, 0) << run.Err.toStdString();
  EXPECT_TRUE(run.Out.startsWith("Comparison with the baseline " + old)) << run.Out.toStdString();
  EXPECT_TRUE(run.Out.contains(QRegularExpression("\nTuned +[0-9.]+ +[0-9.]+ +\\+25\\.0 % \\([-+0-9.]+ % to [-+0-9.]+ %\\) +slower\n")))
      << run.Out.toStdString();
  EXPECT_TRUE(run.Out.contains(QRegularExpression(
      "\nCompareMem_QUM_IA32_1_a +[0-9.]+ +[0-9.]+ +[-+]0\\.0 % \\(.*\\) +no change beyond the noise\n")))
      << run.Out.toStdString();
  QFile file(csv);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QStringList rows = QString::fromUtf8(file.readAll()).split("\r\n", Qt::SkipEmptyParts);
  // A header and two routines. The saved ranking has three, but CompareMemRTL is the reference and
  // is not compared with itself.
  ASSERT_EQ(rows.size(), 3);
  for (const QString& row : rows) EXPECT_EQ(row.count(u','), 8) << row.toStdString();

  // Surely slower by more than 10 %, not by more than 30 %.
  const RankRun failed = RunRankProgram({"--compare", old, slower, "--fail-if-slower", "10"});
  EXPECT_EQ(failed.Status, 1);
  EXPECT_TRUE(failed.Err.contains("tessarine-rank: surely slower than the baseline by more than 10 %: Tuned +25.0 % ("))
      << failed.Err.toStdString();
  EXPECT_EQ(RunRankProgram({"--compare", old, slower, "--fail-if-slower", "30"}).Status, 0);

  // The pattern covers CompareMem_QUM_IA32_1_a but neither Tuned nor CompareMemRTL, which has no
  // underscore there.
  const QJsonObject json = Parsed(RunRankProgram({"--compare", old, slower, "--json", "--unchanged", "CompareMem_*"}));
  EXPECT_EQ(json["program"].toString(), "tessarine-rank");
  const QJsonObject comparison = json["comparison"].toObject();
  EXPECT_EQ(comparison["baseline"].toString(), old);
  EXPECT_GE(comparison["noisePercent"].toDouble(), 1.5);
  EXPECT_FALSE(comparison["noiseSource"].toString().isEmpty());
  for (const QJsonValue& value : comparison["routines"].toArray()) {
    const QJsonObject routine = value.toObject();
    if (routine["name"] == "Tuned") {
      // Both files hold the same totals but for the factor, so each round's ratio grows by exactly
      // 1.25 and only rounding is left to allow for.
      EXPECT_NEAR(routine["percent"].toDouble(), 25.0, 1e-6);
    } else {
      EXPECT_TRUE(routine["markedUnchanged"].toBool());
    }
  }
}

TEST_F(BaselineProgram, ARunWithABaselineCarriesTheChangeBesideEachRoutine) {
  ASSERT_NE(Saved, nullptr);
  const QString base = Save(folder, "base.json", *Saved);
  const QString csv = folder.filePath("rank.csv");
  // The other library also names its routine Tuned, and routines are matched by name, so it is
  // compared with the Tuned of the baseline.
  const QJsonObject json =
      Parsed(RunRankProgram({"CompareMem_QUM_IA32_1_a", "--routine", QStringLiteral(FIXTURE_TunedSlower ":Tuned"),
                             "--rounds", "8", "--baseline", base, "--json", "--csv", csv}));
  EXPECT_EQ(json["comparison"].toObject()["baseline"].toString(), base);
  int changed = 0;
  for (const QJsonValue& value : json["routines"].toArray()) {
    const QJsonObject routine = value.toObject();
    // The reference is ranked but carries no change.
    if (routine["name"] == "CompareMemRTL") continue;
    EXPECT_TRUE(routine["change"].toObject().contains("verdict")) << routine["name"].toString().toStdString();
    ++changed;
  }
  // Without this count the loop would also pass on an empty list.
  EXPECT_EQ(changed, 2);
  QFile file(csv);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QStringList rows = QString::fromUtf8(file.readAll()).split("\r\n", Qt::SkipEmptyParts);
  // A header and three routines, since the ranking keeps the reference as a row; its change fields
  // are empty but present, so the comma counts agree.
  ASSERT_EQ(rows.size(), 4);
  EXPECT_TRUE(rows[0].endsWith(",format_version,change_percent,change_low_percent,change_high_percent,change_coverage,verdict"));
  for (const QString& row : rows) EXPECT_EQ(row.count(u','), rows[0].count(u',')) << row.toStdString();

  // The text: the ranking, then the comparison.
  const RankRun text = RunRankProgram({"CompareMem_QUM_IA32_1_a", "--rounds", "6", "--baseline", base});
  // Tuned is not measured this time, so it must be listed as missing and not stop the comparison.
  EXPECT_EQ(text.Status, 0) << text.Err.toStdString();
  EXPECT_TRUE(text.Out.startsWith("tessarine-rank: 2 routines, 6 complete rounds"));
  EXPECT_TRUE(text.Out.contains("\nComparison with the baseline " + base + " (this run over the baseline):\n"));
  EXPECT_TRUE(text.Out.contains("Only in the baseline: Tuned\n")) << text.Out.toStdString();
}

TEST_F(BaselineProgram, ABaselineThatCannotBeComparedIsRefusedBeforeTheRun) {
  ASSERT_NE(Saved, nullptr);
  QJsonObject otherProcessor = *Saved;
  QJsonObject conditions = otherProcessor["conditions"].toObject();
  conditions["description"] = "Some Other Processor (GenuineIntel, family 06, model 55)";
  otherProcessor["conditions"] = conditions;
  QJsonObject otherSlices = *Saved;
  // Empty but present: a ranking with no slices at all would be refused as damaged instead.
  otherSlices["slices"] = QJsonObject{};
  QFile profile(folder.filePath("profile.json"));
  ASSERT_TRUE(profile.open(QIODevice::WriteOnly));
  profile.write(R"({"program": "tessarine-profile", "format_version": 1})");
  // The file object lives until the end of the test, so without closing it the program could find
  // the text still in the buffer and the file empty.
  profile.close();
  QJsonObject withoutVersion = *Saved;
  // A ranking without this key counts as format version 1.
  withoutVersion.remove("format_version");
  struct Case {
    QString File;
    QString Problem;
  };
  const Case cases[] = {
      {folder.filePath("missing.json"), "cannot be read: No such file or directory"},
      {profile.fileName(), "not a ranking of tessarine-rank --json but a file of tessarine-profile"},
      {Save(folder, "cpu.json", otherProcessor), "does not compare with a run on another processor"},
      {Save(folder, "slices.json", otherSlices), "does not compare with a run whose workloads are cut into other slices"},
      {Save(folder, "v1.json", withoutVersion), "format version 1 is older than a comparison needs (3)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.File.toStdString());
    // Both ways of naming a baseline must give the same refusal. The 50 rounds would only be run
    // if the check came too late.
    for (const QStringList& arguments : {QStringList{"CompareMemRTL", "--rounds", "50", "--baseline", c.File},
                                         QStringList{"--compare", c.File, Save(folder, "good.json", *Saved)}}) {
      const RankRun run = RunRankProgram(arguments);
      ASSERT_TRUE(run.Exited);
      EXPECT_EQ(run.Status, 2);
      EXPECT_TRUE(run.Err.contains("tessarine-rank: " + c.File + ": " + c.Problem)) << run.Err.toStdString();
      // The error text of a run that measures contains this word, so its absence shows that no
      // round was started.
      EXPECT_FALSE(run.Err.contains("Ranking ")) << "measured in vain: " << run.Err.toStdString();
      EXPECT_EQ(run.Out, QString());
    }
  }
  // An --unchanged routine that is not in both: refused before the rounds too.
  const RankRun unknown = RunRankProgram(
      {"CompareMemRTL", "--rounds", "50", "--baseline", Save(folder, "good.json", *Saved), "--unchanged", "Tuned"});
  EXPECT_EQ(unknown.Status, 2);
  EXPECT_TRUE(unknown.Err.contains("--unchanged Tuned: no routine of both the baseline and this run matches it"))
      << unknown.Err.toStdString();
  EXPECT_FALSE(unknown.Err.contains("Ranking "));
}

}  // namespace
