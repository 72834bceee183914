// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <vector>

#include "ScenePicture.h"

// A sweep that tessarine-rank --sweep --json writes, as the chart draws it.
struct SweepLoopMark {
  QString Name;
  int Widest = 0;  // the widest boundary the loop crosses here: 64, 32, 16 or 0
};

struct SweepPoint {
  int Position = 0;  // of the entry in its 64-byte line
  double Ratio = 1;  // to the fastest position, with its interval
  double Low = 1;
  double High = 1;
  bool Fastest = false;
  bool Slower = false;
  QString Copies;  // the shipped copies there, "a" or ""
  std::vector<SweepLoopMark> Loops;
};

struct SweepPanel {
  QString Algorithm;
  QString Loops;  // "pair +64..+87, byte +106..+120"
  std::vector<SweepPoint> Points;  // by position
};

struct Sweep {
  QString Title;  // rounds, processor, seed
  double MarginPercent = 1.5;
  std::vector<SweepPanel> Panels;
};

// Whether a JSON object of tessarine-rank is a sweep ("kind": "sweep").
bool IsSweepFile(const QString& FileName);

// Reads a sweep. Throws ChartInputError naming the file and what is wrong.
Sweep ReadSweep(const QString& FileName);

// One panel per algorithm: the entry position 0 to 60 across, the ratio to
// the fastest position up, its 95 % interval as a band around the line of
// medians, slower positions marked, the shipped copies named under their
// positions, and per loop a row of marks: what it crosses at each position
// (a 64-byte line dark, a 32-byte boundary lighter, a 16-byte one light).
class SweepScene : public ScenePicture {
 public:
  explicit SweepScene(const Sweep& Sweep);
};

// What tessarine-chart does with a sweep file, as DrawRanking with a
// ranking: 0, 1 for a picture that cannot be written, 2 for bad input.
struct ChartArguments;
int DrawSweep(const ChartArguments& Arguments);
