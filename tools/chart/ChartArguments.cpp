// SPDX-License-Identifier: MIT
#include "ChartArguments.h"

#include <QFileInfo>

#include "ChartOutput.h"
#include "DataOutput.h"
#include "OptionTable.h"

namespace {

// Turns the command line into a ChartArguments and holds the text of --help. One option table
// serves both: OptionRows binds each row to a field of the result, ReadOptionTable fills the
// fields through the rows, and ChartUsage prints the same rows as help. Rules that span several
// options are checked afterwards, once all values are in, and the format is settled last because
// it may depend on the output name. A broken rule ends in Fail, whose UsageError leaves no
// half-read result with the caller.
[[noreturn]] void Fail(const QString& Message) { throw UsageError(Message.toStdString()); }

// The format an output name asks for by its extension, in either case.
QString FormatOfName(const QString& FileName) {
  // Data formats are asked first; when the picture formats do not know the extension either, the
  // result is empty and the caller refuses the name.
  const QString data = DataFormatOf(FileName);
  return data.isEmpty() ? ChartFormatOf(FileName) : data;
}

// The rows hold references into Result, so Result must outlive them and must not be moved while
// they are in use.
std::vector<OptionRow> OptionRows(ChartArguments& Result) {
  // Makes a setter for a text option. The inner function refers to the field itself, so the value
  // lands in Result, and an option given twice would leave the later value.
  const auto text = [](QString& Target) {
    return [&Target](const std::string& Value) { Target = QString::fromLocal8Bit(Value); };
  };
  return {
      WithHelp({{"o"}, "FILE", text(Result.OutputFileName)},
               "the file to write: a picture, PNG or SVG, or data, CSV or JSON, by its extension; without it a PNG "
               "named after the first result file, in the current folder"),
      WithHelp({{"format"}, "FORMAT",
                [&Result](const std::string& Value) {
                  // Stored before it is checked; that does no harm, as Fail throws and the result
                  // is then never returned.
                  Result.Format = QString::fromLocal8Bit(Value);
                  if (!IsDataFormat(Result.Format))
                    Fail(QStringLiteral("--format needs csv or json, not \"%1\"").arg(Result.Format));
                }},
               "write data, csv or json, to FILE or to standard output"),
      WithHelp(NotingGiven(AtLeastRow("block", "N", Result.BlockNumber, 1), Result.BlockGiven),
               "take the N-th newest block of each file, N from 1 (a picture: default 1, the newest; data: default "
               "every block)"),
      WithHelp(WholeNumberRow("top", "N", Result.TopGroups, 1, ChartArguments::MostTopGroups),
               "draw at most the N fastest algorithms (of a ranking: routines), N from 1 to " +
                   std::to_string(ChartArguments::MostTopGroups) + " (default " +
                   std::to_string(ChartArguments::DefaultTopGroups) + "); the picture says when it leaves slower ones out"),
      // Read with the profile.
      WithHelp({{"heat-map"}, "ROUTINE:LENGTH[:DIFFERENCE]", text(Result.HeatMap)},
               "for a profile: the heat map of one routine at one length (and place of the first difference: "
               "none, first, middle, last; default the profile's first)"),
      WithHelp(SwitchRow("absolute", Result.Absolute),
               "for a profile: ns per call on logarithmic axes instead of each routine's time relative to the "
               "fastest"),
  };
}

}  // namespace

// Built from the rows that the reading uses, so a new option shows up in the list by itself; the
// usage lines and the paragraphs around the list are plain text and must be changed by hand.
QString ChartUsage() {
  // Exists so that the rows have fields to bind to; its values are dropped on return.
  ChartArguments arguments;
  return QStringLiteral(
      "Usage: tessarine-chart [-o FILE.png|FILE.svg] [--block N] [--top N] FILE...\n"
      "  or:  tessarine-chart --format csv|json [-o FILE] [--block N] FILE...\n"
      "  or:  tessarine-chart [-o FILE] [--absolute | --heat-map SPOT] PROFILE.json\n"
      "\n"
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
      "Options:\n") +
         QString::fromStdString(OptionTableHelp(OptionRows(arguments), 19)) +
         QStringLiteral(
      "\n"
      "Given a tessarine-profile JSON file instead, draws who wins where: each\n"
      "routine's time over the fastest routine's at every length (1 is the\n"
      "fastest), one panel per offset pair and difference place, one line per\n"
      "routine with its interval as a band, points a burst of the host spoiled\n"
      "ringed; --absolute draws ns per call instead, the harness cost dotted; with\n"
      "--heat-map ROUTINE:LENGTH[:DIFFERENCE] the 16 x 16 offsets of one routine at\n"
      "one length (a profile run with --align all). A picture holds the cases of the\n"
      "first 16 offset pairs and 4 difference places, the first 128 routines and at\n"
      "most 2048 lines (routines times panels), and says when it leaves some out.\n"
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
  std::vector<std::string> arguments;
  // The option table works on std::string, so the arguments go there in the local 8-bit encoding;
  // the setters and the operands below are turned back with fromLocal8Bit, and both directions
  // must use the same encoding.
  for (const QString& argument : Arguments) arguments.push_back(argument.toLocal8Bit().toStdString());
  std::vector<std::string> operands;
  switch (ReadOptionTable(OptionRows(result), arguments, operands)) {
    // Help and version return before the checks below, so that --help works without a result file.
    case ProgramRequest::Help: result.Help = true; return result;
    case ProgramRequest::Version: result.Version = true; return result;
    case ProgramRequest::Run: break;
  }
  for (const std::string& operand : operands) result.ResultFileNames.append(QString::fromLocal8Bit(operand));
  if (result.Absolute && !result.HeatMap.isEmpty()) Fail(QStringLiteral("--absolute and --heat-map exclude each other"));
  // Must come before the default name is derived, which takes the first entry of this list.
  if (result.ResultFileNames.isEmpty()) Fail(QStringLiteral("no result file given"));

  // Without --format the output name decides: "out.csv" gives csv, "out.svg" gives svg, and
  // "out.txt" gives an empty format and is refused.
  if (result.Format.isEmpty()) {
    // Filled in here and not for --format, where an empty name has to stay empty to mean standard
    // output.
    if (result.OutputFileName.isEmpty())
      result.OutputFileName = DefaultOutputFileName(result.ResultFileNames.first());
    result.Format = FormatOfName(result.OutputFileName);
    if (result.Format.isEmpty())
      Fail(QStringLiteral("the output \"%1\" ends in none of .png, .svg, .csv and .json")
               .arg(result.OutputFileName));
  } else if (!ChartFormatOf(result.OutputFileName).isEmpty()) {
    // "--format csv -o a.png" ends here, rather than writing data under a picture's name.
    Fail(QStringLiteral("--format %1 writes data, not the picture \"%2\"").arg(result.Format, result.OutputFileName));
  }
  return result;
}

QString DefaultOutputFileName(const QString& ResultFileName) {
  const QFileInfo file(ResultFileName);
  // QFileInfo leaves out the folder in both cases, and completeBaseName cuts at the last dot, so
  // "runs/Test_2.0.1_A.txt" becomes "Test_2.0.1_A.png" with the dots of the version kept.
  const QString base = file.suffix().isEmpty() ? file.fileName() : file.completeBaseName();
  return base + QStringLiteral(".png");
}
