// SPDX-License-Identifier: MIT
#include "DataOutput.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include "ChartOutput.h"
#include "CsvRow.h"
#include "ResultFiles.h"

namespace {

// Names and values are matched by position alone: a column added here needs its value at the same
// place in Fields, or the later values move under wrong names.
const QStringList Columns = {"file", "block", "tag", "kind", "date", "program", "version",
                             "compiler_settings", "os", "cpu", "instruction_sets", "name",
                             "digit", "small", "medium", "large", "total", "verdict"};

// The row's fields in column order; a number, a text, or null where the
// field does not apply.
QJsonArray Fields(const ResultRow& Row) {
  const auto text = [](const QString& Text) { return QJsonValue(Text); };
  // Text is evaluated before the call even when Has is false, which is why the system fields below
  // test for a system again before they reach into it.
  const auto optionalText = [](bool Has, const QString& Text) { return Has ? QJsonValue(Text) : QJsonValue(); };
  // The member pointer lets one lambda serve all four scores. A double holds whole numbers exactly
  // up to 2^53.
  const auto score = [&Row](qint64 BenchmarkResult::*Field) {
    return Row.Scores ? QJsonValue(static_cast<double>((*Row.Scores).*Field)) : QJsonValue();
  };
  const bool system = Row.System.has_value();
  return {text(Row.FileName),
          Row.Block,
          optionalText(!Row.CPUTag.isEmpty(), Row.CPUTag),
          text(Row.Kind),
          text(Row.Run.DateTime),
          text(Row.Run.ProgramFileName),
          text(Row.Run.ProgramVersion),
          text(Row.Run.CompilerSettings),
          optionalText(system, system ? Row.System->OSVersion : QString()),
          optionalText(system, system ? Row.System->CPUDescription : QString()),
          optionalText(system, system ? Row.System->InstructionSets : QString()),
          text(Row.Name),
          optionalText(!Row.Digit.isNull(), QString(Row.Digit)),
          score(&BenchmarkResult::Small),
          score(&BenchmarkResult::Medium),
          score(&BenchmarkResult::Large),
          score(&BenchmarkResult::Total),
          optionalText(!Row.Verdict.isEmpty(), Row.Verdict)};
}

// A field of the CSV table: empty for null, a whole number, or a text quoted
// where it needs to be.
void AddCsvField(CsvRow& Row, const QJsonValue& Value) {
  if (Value.isNull())
    Row.Text("");
  else if (Value.isDouble())
    Row.Whole(Value.toInteger());
  else
    Row.Text(Value.toString().toStdString());
}

}  // namespace

QString DataFormatOf(const QString& FileName) {
  const QString suffix = QFileInfo(FileName).suffix().toLower();
  return suffix == QLatin1String("csv") || suffix == QLatin1String("json") ? suffix : QString();
}

bool IsDataFormat(const QString& Format) { return Format == QLatin1String("csv") || Format == QLatin1String("json"); }

QByteArray ResultRowsCsv(const std::vector<ResultRow>& Rows) {
  std::string csv = Columns.join(u',').toStdString() + "\r\n";
  for (const ResultRow& row : Rows) {
    CsvRow line;
    for (const QJsonValue& value : Fields(row)) AddCsvField(line, value);
    csv += line.Line();
  }
  return QByteArray::fromStdString(csv);
}

QByteArray ResultRowsJson(const std::vector<ResultRow>& Rows) {
  QJsonArray array;
  for (const ResultRow& row : Rows) {
    const QJsonArray fields = Fields(row);
    QJsonObject object;
    // QJsonObject sorts its keys, so the members come out in alphabetical order and not in that of
    // Columns.
    for (qsizetype n = 0; n < Columns.size(); ++n) object.insert(Columns[n], fields[n]);
    array.append(object);
  }
  return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

void WriteDataFile(const QByteArray& Bytes, const QString& FileName) {
  // The one replacing routine: a FIFO or a device in the name's place is
  // refused, the owner and mode of an earlier file are kept.
  try {
    WriteOutputFile(FileName, Bytes);
  } catch (const FileError& error) {
    throw ChartOutputError(
        QStringLiteral("%1: cannot write the data: %2").arg(FileName, error.Reason()).toStdString());
  }
}
