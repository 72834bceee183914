// SPDX-License-Identifier: MIT
#include "BaselineRun.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <system_error>

#include "RankJson.h"

namespace {

// Reads a saved ranking into a ComparedRun that CompareRuns can use. ReadBaseline deals with the
// file and its JSON, then BaselineFromJson checks the content and also serves a ranking that never
// was a file. The checks run from the general to the particular: program, format version, kind of
// document, then single fields. Every refusal is a BaselineError that starts with the file's name.
// The totals per round become ratios to the reference only at the end, when all routines are read.
[[noreturn]] void Fail(const std::string& FileName, const std::string& Problem) {
  throw BaselineError(FileName + ": " + Problem);
}

[[noreturn]] void Damaged(const std::string& FileName, const std::string& Problem) {
  Fail(FileName, "damaged ranking: " + Problem);
}

std::string S(const QString& Text) { return Text.toStdString(); }

// A whole number stored as a JSON number.
std::optional<int> WholeNumber(const QJsonValue& Value) {
  if (!Value.isDouble()) return std::nullopt;
  const double number = Value.toDouble();
  // 2.5 is refused as no whole number, and the bound of 1e9 keeps the cast below within the range
  // of int.
  if (number != std::floor(number) || std::fabs(number) > 1e9) return std::nullopt;
  return static_cast<int>(number);
}

int FormatVersion(const QJsonObject& Ranking, const std::string& FileName) {
  // Only an absent field means version 1; one that is present but no whole number from 1 up is
  // damage.
  if (!Ranking.contains("format_version")) return 1;  // written before the field
  const std::optional<int> version = WholeNumber(Ranking["format_version"]);
  if (!version || *version < 1) Damaged(FileName, "\"format_version\" is no version number");
  return *version;
}

RunSetting SettingOf(const QJsonObject& Conditions) {
  RunSetting setting;
  // "processors" where the run took turns on a list; files before it hold
  // only "processor".
  if (Conditions["processors"].isArray()) {
    // An entry that is no whole number becomes -1 and stays in the list, so the list keeps its
    // length.
    for (const QJsonValue& processor : Conditions["processors"].toArray()) setting.Processors.push_back(processor.toInt(-1));
  } else if (Conditions["processor"].isDouble()) {
    setting.Processors.push_back(Conditions["processor"].toInt(-1));
  }
  const QJsonArray before = Conditions["loadBefore"].toArray();
  const QJsonArray after = Conditions["loadAfter"].toArray();
  // Only the first entry is read, the one the load warning calls the 1-minute average. Without an
  // entry the setting keeps its default.
  if (!before.isEmpty()) setting.LoadBefore = before[0].toDouble(-1);
  if (!after.isEmpty()) setting.LoadAfter = after[0].toDouble(-1);
  // Left unset when the file does not record it, so SettingWarnings can tell that from a share of
  // 0.
  if (Conditions["stolenPercent"].isDouble()) setting.StolenPercent = Conditions["stolenPercent"].toDouble();
  return setting;
}

std::vector<double> PositiveNumbers(const QJsonValue& Value, const std::string& FileName, const std::string& Owner) {
  if (!Value.isArray()) Damaged(FileName, Owner + " has no \"totalPerRound\"");
  std::vector<double> numbers;
  for (const QJsonValue& item : Value.toArray()) {
    const double number = item.toDouble(-1);
    // Zero is refused along with negative numbers because the reference's totals are divisors.
    // Writing the test as !(number > 0) would catch a NaN too.
    if (!item.isDouble() || !(number > 0) || !std::isfinite(number))
      Damaged(FileName, Owner + ": a total per round that is no positive number");
    numbers.push_back(number);
  }
  if (numbers.empty()) Damaged(FileName, Owner + " has no totals per round");
  return numbers;
}

}  // namespace

const ComparedRoutine* ComparedRun::Find(const std::string& Name) const {
  // Names are unique in a run read by BaselineFromJson, so the first match is the only one. The
  // pointer holds only while Routines is unchanged.
  for (const ComparedRoutine& routine : Routines)
    if (routine.Name == Name) return &routine;
  return nullptr;
}

std::string ProcessorIdentity(const std::string& Description) {
  QString text = QString::fromStdString(Description);
  // The clock in the description can differ between runs on one processor. Without it "Example
  // CPU, 2400.5 MHz" and "Example CPU, 3100 MHz" both become "Example CPU" and compare as equal.
  text.remove(QRegularExpression(QStringLiteral(", [0-9]+(\\.[0-9]+)? MHz")));
  return text.toStdString();
}

ComparedRun BaselineFromJson(const QJsonObject& Ranking, const std::string& FileName) {
  const QString program = Ranking["program"].toString();
  if (program != QLatin1String("tessarine-rank"))
    Fail(FileName, program.isEmpty() ? "not a ranking of tessarine-rank --json"
                                     : "not a ranking of tessarine-rank --json but a file of " + S(program));
  // The version is settled before other fields are read, so a file of another format is reported
  // as such and not as damaged.
  const int version = FormatVersion(Ranking, FileName);
  if (version > RankFormatVersion)
    Fail(FileName, "format version " + std::to_string(version) + " is newer than this tessarine-rank reads (" +
                       std::to_string(RankFormatVersion) + "); compare it with the tessarine-rank that wrote it");
  if (version < FirstComparableFormat)
    Fail(FileName, "format version " + std::to_string(version) + " is older than a comparison needs (" +
                       std::to_string(FirstComparableFormat) +
                       "): it holds no totals per round; rank the baseline again with this tessarine-rank --json");
  // A document of --compare --json carries the same program name and may have a fitting version,
  // so it gets this far. A ranking with a comparison added still has its routines and is accepted
  // as a baseline.
  if (!Ranking.contains("routines") && Ranking.contains("comparison"))
    Fail(FileName, "a comparison (tessarine-rank --compare --json), not a ranking");

  ComparedRun run;
  run.FileName = FileName;
  run.Seed = S(Ranking["seed"].toString());
  run.Rounds = Ranking["rounds"].toInt();
  // A file without this field counts as complete.
  run.Complete = Ranking["complete"].toBool(true);
  run.Reference = S(Ranking["reference"].toString());
  if (run.Reference.empty()) Damaged(FileName, "no \"reference\"");
  const QJsonObject conditions = Ranking["conditions"].toObject();
  if (!Ranking["conditions"].isObject() || !conditions["description"].isString())
    Damaged(FileName, "no \"conditions\" with the processor's description");
  // A missing width reads as 0, which cannot raise the noise above its floor.
  run.ReferenceWidthPercent = conditions["referenceWidthPercent"].toDouble();
  run.Identity.Processor = ProcessorIdentity(S(conditions["description"].toString()));
  const std::optional<int> workloads = WholeNumber(Ranking["workloadVersion"]);
  if (!workloads) Damaged(FileName, "no \"workloadVersion\"");
  run.Identity.WorkloadVersion = *workloads;
  if (!Ranking["slices"].isObject()) Damaged(FileName, "no \"slices\"");
  run.Identity.Slices = Ranking["slices"].toObject();
  run.Setting = SettingOf(conditions);

  if (!Ranking["routines"].isArray() || Ranking["routines"].toArray().isEmpty()) Damaged(FileName, "no \"routines\"");
  // Holds the totals until the reference is known: it may stand anywhere in the list, and no ratio
  // can be formed before it is found.
  struct Read {
    std::string Name;
    bool User;
    double Ratio;
    std::vector<double> Totals;
  };
  std::vector<Read> read;
  std::set<std::string> names;
  for (const QJsonValue& value : Ranking["routines"].toArray()) {
    const QJsonObject routine = value.toObject();
    const std::string name = S(routine["name"].toString());
    if (name.empty()) Damaged(FileName, "a routine without its name");
    // insert reports false for a name already present. Find stops at the first match, so a second
    // entry of that name would never be compared.
    if (!names.insert(name).second) Damaged(FileName, "the routine " + name + " is in it twice");
    read.push_back({name, routine["user"].toBool(), routine["ratioToReference"].toObject()["median"].toDouble(),
                    PositiveNumbers(routine["totalPerRound"], FileName, "the routine " + name)});
  }
  const auto reference = std::find_if(read.begin(), read.end(), [&run](const Read& r) { return r.Name == run.Reference; });
  if (reference == read.end()) Damaged(FileName, "the reference " + run.Reference + " is not among its routines");
  for (const Read& routine : read) {
    // Totals are paired by round, so the lists must be equally long; a longer one would read past
    // the end of the reference's.
    if (routine.Totals.size() != reference->Totals.size())
      Damaged(FileName, "the routine " + routine.Name + " has " + std::to_string(routine.Totals.size()) +
                            " totals per round, the reference " + std::to_string(reference->Totals.size()));
    ComparedRoutine compared{routine.Name, routine.User, {}, routine.Ratio};
    // A round with a total of 300 against the reference's 200 gives 1.5. The reference stays in
    // the list with a ratio of 1 in each round, and CompareRuns passes over it.
    for (size_t round = 0; round < routine.Totals.size(); ++round)
      compared.RatioPerRound.push_back(routine.Totals[round] / reference->Totals[round]);
    run.Routines.push_back(std::move(compared));
  }
  return run;
}

ComparedRun ReadBaseline(const std::string& FileName) {
  // A folder, a FIFO or a device is no file of a run (and a FIFO would wait).
  std::error_code status;
  // A missing file passes this test and fails at open, whose message gives the reason. The
  // error_code overloads keep a failed lookup from throwing a filesystem exception, which callers
  // that catch BaselineError would miss.
  if (std::filesystem::exists(FileName, status) && !std::filesystem::is_regular_file(FileName, status))
    Fail(FileName, "cannot be read: not a regular file");
  QFile file(QString::fromStdString(FileName));
  if (!file.open(QIODevice::ReadOnly)) Fail(FileName, "cannot be read: " + S(file.errorString()));
  const QByteArray bytes = file.readAll();
  // readAll has no error result of its own, so a read that broke off shows only here; otherwise it
  // would be reported as bad JSON.
  if (file.error() != QFileDevice::NoError) Fail(FileName, "cannot be read: " + S(file.errorString()));
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
  if (error.error != QJsonParseError::NoError)
    Fail(FileName, "not JSON (" + S(error.errorString()) + " at byte " + std::to_string(error.offset) + ")");
  // Valid JSON can also be an array, which has no fields to check.
  if (!document.isObject()) Fail(FileName, "not a ranking of tessarine-rank --json");
  return BaselineFromJson(document.object(), FileName);
}
