#include "ChartArguments.h"

#include <QFileInfo>

#include "ChartOutput.h"

namespace {

[[noreturn]] void Fail(const QString& Message) { throw UsageError(Message.toStdString()); }

QString ValueOf(const QStringList& Arguments, qsizetype& Index) {
  if (Index + 1 >= Arguments.size()) Fail(QStringLiteral("%1 needs a value").arg(Arguments[Index]));
  return Arguments[++Index];
}

}  // namespace

QString ChartUsage() {
  return QStringLiteral(
      "Usage: tessarine-chart [-o FILE.png|FILE.svg] [--block N] [--top N] RESULTFILE...\n"
      "       tessarine-chart [-o FILE.png|FILE.svg] [--heat-map ROUTINE:LENGTH[:DIFF]] PROFILE.json\n"
      "Draws one chart of benchmark result files: per algorithm its four placed\n"
      "copies, each bar split into the small, medium and large scores, the\n"
      "reference's total as a line; one panel per file, on one scale.\n"
      "A ranking written by tessarine-rank --json is drawn alone: median totals\n"
      "with their 95 % intervals, routines that share ranks on one band.\n"
      "\n"
      "  -o FILE     the picture to write, PNG or SVG by its extension; without it\n"
      "              a PNG named after the first result file, in the current folder\n"
      "  --block N   draw the N-th newest block of each file (default 1, the newest)\n"
      "  --top N     draw at most the N fastest algorithms, from 1 to 1000 (default\n"
      "              200); the picture says when it leaves slower ones out\n"
      "  --help      print this text\n"
      "\n"
      "Given a tessarine-profile JSON file instead, draws ns per call against length,\n"
      "one panel per offset pair and difference place, one line per routine with\n"
      "its interval as a band; with --heat-map ROUTINE:LENGTH[:DIFFERENCE] the\n"
      "16 x 16 offsets of one routine at one length (a profile run with --align all).\n"
      "\n"
      "Exit status: 0 drawn, 1 the picture could not be written, 2 a usage or\n"
      "input error.\n");
}

ChartArguments ReadChartArguments(const QStringList& Arguments) {
  ChartArguments result;
  bool optionsEnded = false;
  for (qsizetype index = 0; index < Arguments.size(); ++index) {
    const QString& argument = Arguments[index];
    if (optionsEnded || !argument.startsWith(u'-') || argument == QLatin1String("-")) {
      result.ResultFileNames.append(argument);
    } else if (argument == QLatin1String("--")) {
      optionsEnded = true;
    } else if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
      result.Help = true;
    } else if (argument == QLatin1String("-o")) {
      result.OutputFileName = ValueOf(Arguments, index);
    } else if (argument == QLatin1String("--block")) {
      const QString value = ValueOf(Arguments, index);
      bool number = false;
      result.BlockNumber = value.toInt(&number);
      if (!number || result.BlockNumber < 1 || value.startsWith(u'+'))
        Fail(QStringLiteral("--block needs a whole number of 1 or more, not \"%1\"").arg(value));
    } else if (argument == QLatin1String("--top")) {
      const QString value = ValueOf(Arguments, index);
      bool number = false;
      result.TopGroups = value.toInt(&number);
      if (!number || result.TopGroups < 1 || result.TopGroups > ChartArguments::MostTopGroups || value.startsWith(u'+'))
        Fail(QStringLiteral("--top needs a whole number from 1 to %1, not \"%2\"")
                 .arg(ChartArguments::MostTopGroups)
                 .arg(value));
    } else if (argument == QLatin1String("--heat-map")) {
      result.HeatMap = ValueOf(Arguments, index);  // read with the profile
    } else {
      Fail(QStringLiteral("unknown option \"%1\"").arg(argument));
    }
  }
  if (result.Help) return result;
  if (result.ResultFileNames.isEmpty()) Fail(QStringLiteral("no result file given"));
  if (result.OutputFileName.isEmpty())
    result.OutputFileName = DefaultOutputFileName(result.ResultFileNames.first());
  if (ChartFormatOf(result.OutputFileName).isEmpty())
    Fail(QStringLiteral("the output \"%1\" ends neither in .png nor in .svg").arg(result.OutputFileName));
  return result;
}

QString DefaultOutputFileName(const QString& ResultFileName) {
  const QFileInfo file(ResultFileName);
  const QString base = file.suffix().isEmpty() ? file.fileName() : file.completeBaseName();
  return base + QStringLiteral(".png");
}
