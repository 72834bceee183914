// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The figures of a tessarine-profile JSON file that the pictures need: per
// case (a pair of offsets and a difference place) every routine's median ns
// per call with its interval, by length.

struct ProfileFigure {
  int Length = 0;
  double MedianNs = 0;
  double LowNs = 0;
  double HighNs = 0;
  bool Spoiled = false;  // a burst of the host spoiled the point (marked, no crossover rests on it)
};

struct ProfileCurve {
  QString Routine;
  std::vector<ProfileFigure> Figures;  // ascending lengths
};

struct ProfileCaseData {
  QString Offsets;     // "0/1"
  QString Difference;  // "none", "first", "middle", "last"
  std::vector<ProfileCurve> Curves;  // the selected routines, in selection order
  ProfileCurve Harness;              // the empty routine's cost
};

struct ProfileData {
  QString FileName;
  QStringList Routines;
  QString Title;  // processor, blocks warm or cold, date
  std::vector<ProfileCaseData> Cases;  // in the file's order
};

// Whether FileName holds a profile rather than a result file: a JSON object
// whose "program" is "tessarine-profile". Reads the file.
bool IsProfileFile(const QString& FileName);

// Reads a profile file. Throws ChartInputError naming the file for one that
// cannot be read, is no profile, or has no point.
ProfileData ReadProfile(const QString& FileName);
