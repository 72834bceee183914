#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>

// A command line the chart cannot follow; the message says what is wrong.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ChartArguments {
  bool Help = false;
  QString OutputFileName;  // as given, or named after the first result file
  int BlockNumber = 1;     // counted from the newest: 1 is the newest
  // The most algorithms a picture draws, the fastest: more would make a
  // picture of gigabytes that takes minutes.
  int TopGroups = DefaultTopGroups;
  static constexpr int DefaultTopGroups = 200;
  static constexpr int MostTopGroups = 1000;
  QStringList ResultFileNames;  // or one tessarine-profile JSON file
  QString HeatMap;              // for a profile: ROUTINE:LENGTH[:DIFFERENCE]
};

// The usage text that --help prints.
QString ChartUsage();

// Reads the arguments after the program name:
//   [-o FILE.png|FILE.svg] [--block N] [--top N] [--heat-map R:L[:D]] [--help] RESULTFILE...
// Without -o the output is a PNG named after the first result file, in the
// current folder. "--" ends the options. Throws UsageError.
ChartArguments ReadChartArguments(const QStringList& Arguments);

// The output without -o: a PNG in the current folder, named after the result
// file with its extension replaced ("CompareMem_2.0.1_Benchmark_Dothan.png").
QString DefaultOutputFileName(const QString& ResultFileName);
