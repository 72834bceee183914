// SPDX-License-Identifier: MIT
#include "SingleFileChart.h"

#include <cstdio>

#include "BenchmarkRun.h"
#include "ChartArguments.h"
#include "ChartOutput.h"
#include "StandardOutput.h"

// Runs the whole course for a file drawn alone: refuses company, lets Lay build the picture,
// writes it and prints its name, with an exit status for each way to fail.
int DrawSingleFile(const ChartArguments& Arguments, const QString& Kind,
                   const std::function<std::unique_ptr<ScenePicture>(const QString& FileName)>& Lay) {
  const auto fail = [](const QString& Message, int Status) {
    std::fprintf(stderr, "tessarine-chart: %s\n", Message.toLocal8Bit().constData());
    return Status;
  };
  const QString& fileName = Arguments.ResultFileNames.first();
  if (Arguments.ResultFileNames.size() > 1)
    return fail(QStringLiteral("%1 is a %2: a %2 is drawn alone").arg(fileName, Kind), 2);
  std::unique_ptr<ScenePicture> picture;
  // Reading and writing have separate try blocks because a refused input gives status 2 and a
  // failed write 1.
  try {
    picture = Lay(fileName);
  } catch (const ChartInputError& error) {
    return fail(QString::fromLocal8Bit(error.what()), 2);
  }
  try {
    WriteChart(picture->Scene(), picture->Size(), Arguments.OutputFileName);
  } catch (const ChartOutputError& error) {
    return fail(QString::fromLocal8Bit(error.what()), 1);
  }
  std::printf("%s\n", Arguments.OutputFileName.toLocal8Bit().constData());
  // Even with the picture written, a failure here gives status 1.
  return FinishStandardOutput("tessarine-chart") ? 0 : 1;
}
