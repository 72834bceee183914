// SPDX-License-Identifier: MIT
#include "ProfileData.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "BenchmarkRun.h"

namespace {

[[noreturn]] void Fail(const QString& FileName, const QString& Reason) {
  throw ChartInputError(QStringLiteral("%1: %2").arg(FileName, Reason).toStdString());
}

// The document of a profile file, or an empty object for any other file.
QJsonObject ProfileObject(const QString& FileName, QString* Error) {
  QFile file(FileName);
  if (!file.open(QIODevice::ReadOnly)) {
    if (Error) *Error = file.errorString();
    return {};
  }
  const QByteArray bytes = file.readAll();
  QJsonParseError parse{};
  const QJsonDocument document = QJsonDocument::fromJson(bytes, &parse);
  if (!document.isObject() || document.object().value("program").toString() != QLatin1String("tessarine-profile")) {
    if (Error) *Error = QStringLiteral("not a tessarine-profile JSON file");
    return {};
  }
  return document.object();
}

ProfileFigure FigureOf(int Length, const QJsonObject& Figures) {
  return {Length, Figures.value("medianNs").toDouble(), Figures.value("lowNs").toDouble(),
          Figures.value("highNs").toDouble()};
}

}  // namespace

bool IsProfileFile(const QString& FileName) {
  QFile file(FileName);
  if (!file.open(QIODevice::ReadOnly)) return false;
  // A result file is text in lines; a JSON object starts with a brace.
  const QByteArray start = file.peek(64).trimmed();
  return start.startsWith('{') && !ProfileObject(FileName, nullptr).isEmpty();
}

ProfileData ReadProfile(const QString& FileName) {
  QString error;
  const QJsonObject profile = ProfileObject(FileName, &error);
  if (profile.isEmpty()) Fail(FileName, error);

  ProfileData data;
  data.FileName = FileName;
  for (const QJsonValue routine : profile.value("routines").toArray())
    data.Routines.append(routine.toObject().value("name").toString());
  const QJsonObject context = profile.value("context").toObject();
  data.Title = QStringLiteral("%1; %2 blocks; %3")
                   .arg(profile.value("system").toObject().value("cpu").toString(),
                        context.value("cold").toBool() ? QStringLiteral("cold") : QStringLiteral("warm"),
                        context.value("started").toString());

  for (const QJsonValue value : profile.value("points").toArray()) {
    const QJsonObject point = value.toObject();
    const QString offsets = point.value("offsets").toString();
    const QString difference = point.value("difference").toString();
    const int length = point.value("length").toInt();
    if (data.Cases.empty() || data.Cases.back().Offsets != offsets || data.Cases.back().Difference != difference) {
      ProfileCaseData item{offsets, difference, {}, {QStringLiteral("harness cost (empty routine)"), {}}};
      for (const QString& routine : data.Routines) item.Curves.push_back({routine, {}});
      data.Cases.push_back(item);
    }
    ProfileCaseData& item = data.Cases.back();
    const QJsonArray figures = point.value("figures").toArray();
    if (figures.size() != qsizetype(item.Curves.size()))
      Fail(FileName, QStringLiteral("a point of length %1 has %2 figures for %3 routines")
                         .arg(length)
                         .arg(figures.size())
                         .arg(item.Curves.size()));
    for (qsizetype n = 0; n < figures.size(); ++n)
      item.Curves[size_t(n)].Figures.push_back(FigureOf(length, figures[n].toObject()));
    item.Harness.Figures.push_back(FigureOf(length, point.value("harness").toObject()));
  }
  if (data.Cases.empty()) Fail(FileName, QStringLiteral("the profile has no measured point"));
  return data;
}
