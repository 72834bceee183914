// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <vector>

#include "ScenePicture.h"

// The ranking that tessarine-rank writes with --json, as the chart draws it.
struct RankingRow {
  QString Name;
  QString Rank;  // "3" or "3-5"
  int RankLow = 1;
  int RankHigh = 1;
  double Median = 0;  // the total in the benchmark's units
  double Low = 0;
  double High = 0;
  double Ratio = 0;  // to the reference
};

struct Ranking {
  QString Title;      // processor, rounds and seed
  QString Reference;  // the reference's name
  bool Complete = true;
  std::vector<RankingRow> Rows;  // fastest first
};

// Whether FileName holds a ranking: a JSON object written by tessarine-rank.
bool IsRankingFile(const QString& FileName);

// Reads a ranking. Throws ChartInputError naming the file and what is wrong.
Ranking ReadRanking(const QString& FileName);

// Rows that share ranks, as [first, last] row indices, in order: a run of
// rows whose rank ranges overlap their neighbours'. A row told apart from
// all others is a group of its own.
std::vector<std::pair<size_t, size_t>> TiedGroups(const Ranking& Ranking);

// One row per routine, fastest on top: its median total as a dot and its
// 95 % interval as a bar, on one scale, the reference's median as a line,
// tied groups on bands of alternating shade, bracketed, with their shared
// rank.
// What tessarine-chart does with a ranking file: reads it, draws it and
// writes the picture; returns the program's exit status (0, 1 for a picture
// that cannot be written, 2 for a file that is no ranking) after saying why
// on standard error.
// A ranking of more routines than --top draws only the fastest (a picture of
// 20,000 rows takes gigabytes), and says so.
struct ChartArguments;
int DrawRanking(const ChartArguments& Arguments);

// "the 200 fastest of 20000 routines drawn (--top N draws more)"
QString FastestRowsNote(size_t Drawn, size_t Count);

class RankingScene : public ScenePicture {
 public:
  explicit RankingScene(const Ranking& Ranking);
};
