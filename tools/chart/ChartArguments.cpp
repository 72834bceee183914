// SPDX-License-Identifier: MIT
#include "ChartArguments.h"

#include <QFileInfo>

#include "ChartOutput.h"
#include "DataOutput.h"
#include "OptionTable.h"

namespace {

[[noreturn]] void Fail(const QString& Message) { throw UsageError(Message.toStdString()); }

// The format an output name asks for by its extension, in either case.
QString FormatOfName(const QString& FileName) {
  const QString data = DataFormatOf(FileName);
  return data.isEmpty() ? ChartFormatOf(FileName) : data;
}

}  // namespace

QString ChartUsage() {
  return QStringLiteral(
      "Usage: tessarine-chart [-o FILE.png|FILE.svg] [--block N] [--top N] RESULTFILE...\n"
      "  or:  tessarine-chart --format csv|json [-o FILE] [--block N] RESULTFILE...\n"
      "  or:  tessarine-chart [-o FILE.png|FILE.svg] [--absolute | --heat-map ROUTINE:LENGTH[:DIFF]]\n"
      "                      PROFILE.json\n"
      "Draws one chart of benchmark result files: per algorithm its four placed\n"
      "copies, each bar split into the small, medium and large scores, the\n"
      "reference's total as a line; one panel per file, on one scale. Or writes\n"
      "the blocks of validation and benchmark result files as data: one row per\n"
      "result line (file, block, tag, kind, date, program, version,\n"
      "compiler_settings, os, cpu, instruction_sets, name, digit, small, medium,\n"
      "large, total, verdict). Result files are only read; no display is needed.\n"
      "A ranking written by tessarine-rank --json is drawn alone: median totals\n"
      "with their 95 % intervals, routines that share ranks on one band.\n"
      "\n"
      "Options:\n"
      "  -o FILE          the file to write: a picture, PNG or SVG, or data, CSV or\n"
      "                   JSON, by its extension; without it a PNG named after the\n"
      "                   first result file, in the current folder\n"
      "  --format FORMAT  write data, csv or json, to FILE or to standard output\n"
      "  --block N        take the N-th newest block of each file (a picture: default\n"
      "                   1, the newest; data: default every block)\n"
      "  --top N          draw at most the N fastest algorithms (of a ranking: routines),\n"
      "                   from 1 to 1000 (default 200); the picture says when it leaves\n"
      "                   slower ones out\n"
      "  --heat-map ROUTINE:LENGTH[:DIFFERENCE]\n"
      "                   for a profile: the heat map of one routine at one length\n"
      "  --absolute       for a profile: ns per call on logarithmic axes instead of\n"
      "                   each routine's time relative to the fastest\n"
      "  -h, --help       print this text and exit\n"
      "  --version        print the program's name and version and exit\n"
      "\n"
      "Given a tessarine-profile JSON file instead, draws who wins where: each\n"
      "routine's time over the fastest routine's at every length (1 is the\n"
      "fastest), one panel per offset pair and difference place, one line per\n"
      "routine with its interval as a band, points a burst of the host spoiled\n"
      "ringed; --absolute draws ns per call instead, the harness cost dotted; with\n"
      "--heat-map ROUTINE:LENGTH[:DIFFERENCE] the\n"
      "16 x 16 offsets of one routine at one length (a profile run with --align all).\n"
      "A picture holds the cases of the first 16 offset pairs and 4 difference places,\n"
      "the first 128 routines and at most 2048 lines (routines times panels), and\n"
      "says when it leaves some out.\n"
      "\n"
      "Exit status:\n"
      "  0  the picture or the data were written\n"
      "  1  the output could not be written (the message gives the system's reason)\n"
      "  2  a usage error, or a result file that cannot be read or drawn\n"
      "\n"
      "Examples:\n"
      "  $ tessarine-chart CompareMem_2.0.1_Benchmark_Dothan.txt\n"
      "  $ tessarine-chart -o before-after.svg old.txt new.txt\n"
      "  $ tessarine-chart -o history.csv CompareMem_2.0.1_*.txt\n");
}

ChartArguments ReadChartArguments(const QStringList& Arguments) {
  ChartArguments result;
  const auto text = [](QString& Target) {
    return [&Target](const std::string& Value) { Target = QString::fromLocal8Bit(Value); };
  };
  const std::vector<OptionRow> table = {
      {{"o"}, "FILE", text(result.OutputFileName)},
      NotingGiven(AtLeastRow("block", "N", result.BlockNumber, 1), result.BlockGiven),
      {{"format"}, "FORMAT", [&result](const std::string& Value) {
         result.Format = QString::fromLocal8Bit(Value);
         if (!IsDataFormat(result.Format))
           Fail(QStringLiteral("--format needs csv or json, not \"%1\"").arg(result.Format));
       }},
      WholeNumberRow("top", "N", result.TopGroups, 1, ChartArguments::MostTopGroups),
      {{"heat-map"}, "ROUTINE:LENGTH", text(result.HeatMap)},  // read with the profile
      SwitchRow("absolute", result.Absolute),
  };
  std::vector<std::string> arguments;
  for (const QString& argument : Arguments) arguments.push_back(argument.toLocal8Bit().toStdString());
  std::vector<std::string> operands;
  switch (ReadOptionTable(table, arguments, operands)) {
    case ProgramRequest::Help: result.Help = true; return result;
    case ProgramRequest::Version: result.Version = true; return result;
    case ProgramRequest::Run: break;
  }
  for (const std::string& operand : operands) result.ResultFileNames.append(QString::fromLocal8Bit(operand));
  if (result.Absolute && !result.HeatMap.isEmpty()) Fail(QStringLiteral("--absolute and --heat-map exclude each other"));
  if (result.ResultFileNames.isEmpty()) Fail(QStringLiteral("no result file given"));

  if (result.Format.isEmpty()) {
    if (result.OutputFileName.isEmpty())
      result.OutputFileName = DefaultOutputFileName(result.ResultFileNames.first());
    result.Format = FormatOfName(result.OutputFileName);
    if (result.Format.isEmpty())
      Fail(QStringLiteral("the output \"%1\" ends in none of .png, .svg, .csv and .json")
               .arg(result.OutputFileName));
  } else if (!ChartFormatOf(result.OutputFileName).isEmpty()) {
    Fail(QStringLiteral("--format %1 writes data, not the picture \"%2\"").arg(result.Format, result.OutputFileName));
  }
  return result;
}

QString DefaultOutputFileName(const QString& ResultFileName) {
  const QFileInfo file(ResultFileName);
  const QString base = file.suffix().isEmpty() ? file.fileName() : file.completeBaseName();
  return base + QStringLiteral(".png");
}
