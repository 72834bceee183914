// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <initializer_list>
#include <string>

#include "BenchmarkRun.h"

// A test that writes its input files into a folder of its own and runs
// tessarine-chart on them there.
class ChartFilesTest : public testing::Test {
 protected:
  // Writes Bytes as the file Name in the folder; returns its path.
  QString Write(const char* Name, const QByteArray& Bytes) {
    const QString path = folder_.filePath(QLatin1String(Name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Bytes);
    return path;
  }

  // Runs the program in the folder with no display to draw on; returns its
  // exit status (-1 when it did not end within a minute) and leaves what it
  // said on standard error in Errors.
  int RunChart(const QStringList& Arguments, QByteArray* Errors = nullptr) {
    QProcess process;
    process.setWorkingDirectory(folder_.path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(CHART_EXECUTABLE), Arguments);
    const bool ended = process.waitForFinished(60000);
    EXPECT_TRUE(ended) << "tessarine-chart did not end within a minute";
    if (Errors) *Errors = process.readAllStandardError();
    return ended ? process.exitCode() : -1;
  }

  // Expects the program to draw the file Input as the PNG picture Output in
  // the folder.
  void ExpectDrawnAsPng(const QString& Input, const char* Output) {
    QByteArray errors;
    EXPECT_EQ(RunChart({"-o", folder_.filePath(QLatin1String(Output)), Input}, &errors), 0) << errors.toStdString();
    QFile file(folder_.filePath(QLatin1String(Output)));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(QImage::fromData(file.readAll(), "PNG").isNull());
  }

  // A file a reader must refuse: how its reason starts, and its bytes.
  struct RefusedFile {
    std::string Reason;
    QByteArray Bytes;
  };

  // Expects Read to refuse each file, written as bad.json, with a
  // ChartInputError "PATH: REASON...".
  template <typename Reader>
  void ExpectRefused(const Reader& Read, std::initializer_list<RefusedFile> Files) {
    for (const RefusedFile& file : Files) {
      SCOPED_TRACE(file.Reason);
      const QString path = Write("bad.json", file.Bytes);
      try {
        Read(path);
        ADD_FAILURE() << "no error";
      } catch (const ChartInputError& error) {
        EXPECT_TRUE(QString(error.what()).startsWith(path + ": " + QString::fromStdString(file.Reason))) << error.what();
      }
    }
  }

  QTemporaryDir folder_;
};
