// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

#include "ProgramOptions.h"

struct ChartArguments {
  bool Help = false;
  bool Version = false;
  // "png" or "svg" for a picture, "csv" or "json" for the results as data.
  QString Format;
  // As given, or for a picture named after the first result file; empty:
  // the data go to standard output.
  QString OutputFileName;
  int BlockNumber = 1;     // counted from the newest: 1 is the newest
  bool BlockGiven = false;  // data: without --block, every block
  // The most algorithms a picture draws, the fastest: more would make a
  // picture of gigabytes that takes minutes.
  int TopGroups = DefaultTopGroups;
  static constexpr int DefaultTopGroups = 200;
  static constexpr int MostTopGroups = 1000;
  QStringList ResultFileNames;  // or one tessarine-profile JSON file
  QString HeatMap;              // for a profile: ROUTINE:LENGTH[:DIFFERENCE]
  bool Absolute = false;        // for a profile: ns per call instead of relative to the fastest
};

// The usage text that --help prints.
QString ChartUsage();

// Reads the arguments after the program name:
//   [-o FILE.png|FILE.svg|FILE.csv|FILE.json] [--format csv|json] [--block N]
//   [--top N] [--heat-map R:L[:D]] [--help] [--version] RESULTFILE...
// The format is --format's, else the output's extension. Without -o a
// picture is a PNG named after the first result file, in the current folder,
// and data go to standard output. "--" ends the options. Throws UsageError.
ChartArguments ReadChartArguments(const QStringList& Arguments);

// The output without -o: a PNG in the current folder, named after the result
// file with its extension replaced ("CompareMem_2.0.1_Benchmark_Dothan.png").
QString DefaultOutputFileName(const QString& ResultFileName);
