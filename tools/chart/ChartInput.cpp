// SPDX-License-Identifier: MIT
#include "ChartInput.h"

#include <QFile>
#include <QJsonDocument>

#include "BenchmarkRun.h"
#include "WholeFiles.h"

namespace {

// Tells JSON inputs from text result files and refuses what cannot be charted before any drawing
// starts. CheckChartInputs looks at the kind of each file first and opens it afterwards, because
// opening a FIFO could block. ReadJsonObject is the one place that parses; the two functions for
// an object of one kind add a test of the content, one throwing on a refusal and the other
// answering false. Errors pass through FailInputFile, so each message starts with the file name.
void RefuseUnlessRegular(const QString& FileName) {
  std::string reason;
  try {
    reason = NotRegularReason(KindOfFile(QFile::encodeName(FileName).toStdString()));
  } catch (const std::system_error& error) {
    FailInputFile(FileName, QString::fromLocal8Bit(error.code().message()));
  }
  if (!reason.empty()) FailInputFile(FileName, QString::fromLocal8Bit(reason));
}

// Skips the four blank characters JSON allows before a value; empty or all-blank bytes give false.
bool StartsAsJsonObject(const QByteArray& Bytes) {
  for (const char c : Bytes) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    return c == '{';
  }
  return false;
}

}  // namespace

void FailInputFile(const QString& FileName, const QString& Reason) {
  throw ChartInputError(QStringLiteral("%1: %2").arg(FileName, Reason).toStdString());
}

std::optional<QJsonObject> ReadJsonObject(const QString& FileName) {
  QFile file(FileName);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  // peek does not move the read position, so readAll below still gets the file from its first
  // byte.
  if (!StartsAsJsonObject(file.peek(4096))) return std::nullopt;
  const QByteArray bytes = file.readAll();
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
  if (error.error != QJsonParseError::NoError)
    FailInputFile(FileName, QStringLiteral("not valid JSON at byte %1 of %2: %3")
                       .arg(error.offset)
                       .arg(bytes.size())
                       .arg(error.errorString()));
  return document.object();
}

QJsonObject ReadJsonObjectOfKind(const QString& FileName, const QString& Refusal,
                                 const std::function<bool(const QJsonObject&)>& Holds) {
  // Opened here for the system's reason: ReadJsonObject returns nothing both for a file it cannot
  // open and for one that is not JSON.
  QFile file(FileName);
  if (!file.open(QIODevice::ReadOnly)) FailInputFile(FileName, file.errorString());
  const std::optional<QJsonObject> object = ReadJsonObject(FileName);
  if (!object || !Holds(*object)) FailInputFile(FileName, Refusal);
  return *object;
}

bool IsJsonObjectOfKind(const QString& FileName, const std::function<bool(const QJsonObject&)>& Holds) {
  try {
    const std::optional<QJsonObject> object = ReadJsonObject(FileName);
    return object && Holds(*object);
  } catch (const ChartInputError&) {
    // Exceptions of other types still pass through.
    return false;
  }
}

void CheckChartInputs(const QStringList& FileNames) {
  for (const QString& name : FileNames) {
    RefuseUnlessRegular(name);
    const std::optional<QJsonObject> object = ReadJsonObject(name);
    if (!object) continue;
    // A missing "program", or one that is not a string, reads as empty text and is refused below.
    const QString program = object->value(QStringLiteral("program")).toString();
    if (program != QLatin1String("tessarine-profile") && program != QLatin1String("tessarine-rank"))
      FailInputFile(name, QStringLiteral("a JSON object, but neither a profile of tessarine-profile --json nor a ranking of "
                                "tessarine-rank --json (its \"program\" is \"%1\")")
                     .arg(program.left(80)));
  }
}
