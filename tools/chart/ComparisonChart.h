// SPDX-License-Identifier: MIT
#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <vector>

#include "ScenePicture.h"

// The comparison with a baseline that tessarine-rank writes with
// --compare --json (or beside a ranking with --baseline --json), as the
// chart draws it.
struct ComparisonRow {
  QString Name;
  double Percent = 0;  // the change of its ratio to the reference, new over old
  double Low = 0;
  double High = 0;
  QString Verdict;      // "faster", "slower", "no change beyond the noise"
  QString VerdictText;  // with the marks of too few rounds or differing conditions
  bool MarkedUnchanged = false;
};

struct ComparisonPicture {
  QString Title;  // the files and the reference
  QString Noise;  // how much and what set it
  double NoisePercent = 0;
  QStringList Warnings;
  std::vector<ComparisonRow> Rows;  // in the file's order
};

// Whether a ranking's JSON object holds a comparison.
bool HoldsComparison(const QJsonObject& Object);

// Reads the comparison of FileName. Throws ChartInputError naming the file
// and what is wrong.
ComparisonPicture ReadComparison(const QString& FileName);

// One row per routine: its change as a dot with its 95 % interval as a bar,
// coloured by verdict (green faster, red slower, grey no change), the zero
// line, the noise as a shaded band about it, and the verdict as text.
class ComparisonScene : public ScenePicture {
 public:
  explicit ComparisonScene(const ComparisonPicture& Picture);
};

// Reads, draws and writes the picture; the exit status as DrawRanking's.
struct ChartArguments;
int DrawComparison(const ChartArguments& Arguments);
