// SPDX-License-Identifier: MIT
#include "BaselineReport.h"

#include <QJsonArray>
#include <QString>
#include <algorithm>
#include <cstdio>

#include "CsvRow.h"
#include "JsonFields.h"
#include "RankJson.h"
#include "ReportLines.h"

namespace {

// Renders a finished Comparison as text, JSON or CSV without judging anything anew. Each format
// exists in two uses: a document of its own, and an addition to an existing ranking through
// WithComparison and WithChangeColumns. ChangeJson and CsvChange are shared by both uses, so a
// routine's change has the same fields in either place. Additions find their routine by name, and
// a routine that was not compared keeps its entry without a change.
std::string Decimals(double Value, int Count) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", Count, Value);
  return text;
}

std::string Padded(const std::string& Text, size_t Width) {
  // A text that fills or exceeds its column still gets one space, so it never runs into the next
  // column; the rest of that line moves right.
  return Text.size() >= Width ? Text + " " : Text + std::string(Width - Text.size(), ' ');
}

std::string ChangeInterval(const ChangeEstimate& Change) {
  return SignedPercent(Change.Percent()) + " (" + SignedPercent(Change.LowPercent()) + " to " +
         SignedPercent(Change.HighPercent()) + ")";
}

const RoutineChange* FindChange(const Comparison& Comparison, const std::string& Name) {
  // The pointer leads into the comparison passed in. It is null for a routine that was not
  // compared, such as the reference.
  for (const RoutineChange& routine : Comparison.Routines)
    if (routine.Name == Name) return &routine;
  return nullptr;
}

std::string NameList(const std::vector<std::string>& Names) {
  std::string text;
  for (const std::string& name : Names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

// The change's columns of the CSV tables.
CsvRow CsvChange(const Comparison& Comparison, const RoutineChange& Routine) {
  const ChangeEstimate& change = Routine.Change;
  CsvRow row;
  // The order of these fields must match the headers in ComparisonCsv and WithChangeColumns:
  // change, low end, high end, coverage, verdict.
  row.Fixed(change.Percent(), 4).Fixed(change.LowPercent(), 4).Fixed(change.HighPercent(), 4);
  row.Fixed(change.Coverage, 4).Text(Comparison.VerdictText(Routine));
  return row;
}

}  // namespace

std::string ComparisonText(const Comparison& Comparison) {
  std::string text = "Comparison with the baseline " + Comparison.OldFile + " (" + Comparison.NewFile +
                     " over the baseline):\n";
  text += "The change of each routine's ratio to " + Comparison.Reference +
          " with a 95 % interval: the median of the\n"
          "changes between every round of the baseline and every round of the new run\n"
          "(Hodges-Lehmann), its interval from the Mann-Whitney distribution. A change\n"
          "counts where its interval lies wholly beyond the noise.\n";
  text += WrapText("Noise: " + Decimals(Comparison.NoisePercent, 2) + " %, " + Comparison.NoiseSource + ".") + "\n";
  // 7 is the length of the heading "routine", the least this column needs. With a longest name of
  // 12 letters the column becomes 14 wide, which leaves two spaces after it.
  size_t width = 7;
  for (const RoutineChange& routine : Comparison.Routines) width = std::max(width, routine.Name.size());
  width += 2;
  text += Padded("routine", width) + Padded("old ratio", 11) + Padded("new ratio", 11) +
          Padded("change (95 % interval)", 30) + "verdict\n";
  for (const RoutineChange& routine : Comparison.Routines) {
    text += Padded(routine.Name, width) + Padded(Decimals(routine.OldRatio, 3), 11) +
            Padded(Decimals(routine.NewRatio, 3), 11) + Padded(ChangeInterval(routine.Change), 30) +
            Comparison.VerdictText(routine) + (routine.Yardstick ? " [marked unchanged]" : "") + "\n";
  }
  // Without this line the table would be a bare heading when the two runs share nothing but the
  // reference.
  if (Comparison.Routines.empty()) text += "(no routine but the reference is in both runs)\n";
  if (!Comparison.OnlyOld.empty()) text += "Only in the baseline: " + NameList(Comparison.OnlyOld) + "\n";
  if (!Comparison.OnlyNew.empty()) text += "Not in the baseline: " + NameList(Comparison.OnlyNew) + "\n";
  for (const std::string& warning : Comparison.Warnings)
    text += WrapText("WARNING: " + warning + "; the verdicts are provisional");
  return text;
}

QJsonObject ChangeJson(const Comparison& Comparison, const RoutineChange& Routine) {
  const ChangeEstimate& change = Routine.Change;
  // "verdict" holds the bare verdict, one of three fixed texts a program can test; "verdictText"
  // adds the remarks on too few rounds and differing conditions.
  return {{"percent", change.Percent()},
          {"lowPercent", change.LowPercent()},
          {"highPercent", change.HighPercent()},
          {"coverage", change.Coverage},
          {"baselineRounds", change.BeforeCount},
          {"rounds", change.AfterCount},
          {"baselineEffectiveRounds", change.EffectiveBeforeCount},
          {"effectiveRounds", change.EffectiveAfterCount},
          {"oldRatio", Routine.OldRatio},
          {"newRatio", Routine.NewRatio},
          {"markedUnchanged", Routine.Yardstick},
          {"verdict", JsonText(VerdictName(Routine.Verdict))},
          {"verdictText", JsonText(Comparison.VerdictText(Routine))}};
}

QJsonObject ComparisonJson(const Comparison& Comparison) {
  QJsonArray routines;
  for (const RoutineChange& routine : Comparison.Routines) {
    QJsonObject entry = ChangeJson(Comparison, routine);
    // Name and user flag are added here and not in ChangeJson, because WithComparison puts that
    // object into a ranking entry that already has its name.
    entry["name"] = JsonText(routine.Name);
    entry["user"] = routine.User;
    routines.append(entry);
  }
  return {{"baseline", JsonText(Comparison.OldFile)},
          {"new", JsonText(Comparison.NewFile)},
          {"reference", JsonText(Comparison.Reference)},
          {"confidence", DefaultConfidence},
          {"method", "Hodges-Lehmann change of the per-round ratios to the reference, Mann-Whitney interval"},
          {"noisePercent", Comparison.NoisePercent},
          {"noiseSource", JsonText(Comparison.NoiseSource)},
          {"warnings", JsonTexts(Comparison.Warnings)},
          {"onlyInBaseline", JsonTexts(Comparison.OnlyOld)},
          {"notInBaseline", JsonTexts(Comparison.OnlyNew)},
          {"routines", routines}};
}

std::string ComparisonDocument(const Comparison& Comparison) {
  // The program name and format version are also what BaselineFromJson looks at first, so it
  // recognises such a document and can say that it is a comparison and not a ranking.
  const QJsonObject document{{"program", "tessarine-rank"},
                             {"format_version", RankFormatVersion},
                             {"comparison", ComparisonJson(Comparison)}};
  return IndentedJson(document);
}

// Ranking is taken by value: the caller's object stays as it was, and the extended copy is
// returned.
QJsonObject WithComparison(QJsonObject Ranking, const Comparison& Comparison) {
  QJsonArray routines = Ranking["routines"].toArray();
  for (qsizetype n = 0; n < routines.size(); ++n) {
    // toObject gives a copy, so the changed routine has to be stored back into the array, and the
    // array back into the ranking after the loop.
    QJsonObject routine = routines[n].toObject();
    if (const RoutineChange* change = FindChange(Comparison, routine["name"].toString().toStdString())) {
      routine["change"] = ChangeJson(Comparison, *change);
      routines[n] = routine;
    }
  }
  Ranking["routines"] = routines;
  Ranking["comparison"] = ComparisonJson(Comparison);
  return Ranking;
}

std::string ComparisonCsv(const Comparison& Comparison) {
  // Each line below must fill these nine columns in this order: three fields, the five of
  // CsvChange, then the mark. Lines end in CR LF, the header included.
  std::string text =
      "routine,old_ratio,new_ratio,change_percent,change_low_percent,change_high_percent,coverage,verdict,"
      "marked_unchanged\r\n";
  for (const RoutineChange& routine : Comparison.Routines)
    text += CsvRow()
                .Text(routine.Name)
                .Fixed(routine.OldRatio, 6)
                .Fixed(routine.NewRatio, 6)
                .Fields(CsvChange(Comparison, routine))
                .YesNo(routine.Yardstick)
                .Line();
  return text;
}

std::string WithChangeColumns(const std::string& RankingCsv, const Comparison& Comparison) {
  std::string text;
  size_t start = 0;
  bool header = true;
  while (start < RankingCsv.size()) {
    size_t end = RankingCsv.find("\r\n", start);
    // A last line without CR LF runs to the end of the text. The start then lands two past the
    // size, which ends the loop.
    if (end == std::string::npos) end = RankingCsv.size();
    const std::string line = RankingCsv.substr(start, end - start);
    start = end + 2;
    if (header) {
      // Five names are added, so every other line must get five fields as well.
      text += line + ",change_percent,change_low_percent,change_high_percent,change_coverage,verdict\r\n";
      header = false;
      continue;
    }
    // The routine's name is the second field; names hold no commas.
    const size_t first = line.find(',');
    const size_t second = line.find(',', first + 1);
    // In "3,sort,1.2" the commas are at 1 and 6, so the name is the 4 characters from position 2,
    // "sort".
    const RoutineChange* change = FindChange(Comparison, line.substr(first + 1, second - first - 1));
    // The four commas follow the one that ends the line's own fields, which makes five empty
    // fields and keeps the columns aligned with the header.
    text += line + "," + (change ? CsvChange(Comparison, *change).Joined() : std::string(",,,,")) + "\r\n";
  }
  return text;
}
