// SPDX-License-Identifier: MIT
#include "ProfileData.h"

#include <QJsonArray>
#include <QJsonObject>

#include "BenchmarkRun.h"
#include "ChartInput.h"

namespace {

// Recognises a profile by its "program" value and turns its JSON into ProfileData. ReadProfile
// takes the routine names first, since they fix how many curves a case has, then sorts the flat
// list of points into cases. Each point adds one figure to every curve of its case and one to the
// harness curve, so a position means the same point in all of them.
bool IsProfileObject(const QJsonObject& Object) {
  return Object.value("program").toString() == QLatin1String("tessarine-profile");
}

// A figure that is absent or not a number is read as 0, which the pictures' ranges and lines treat
// as nothing to show.
ProfileFigure FigureOf(int Length, const QJsonObject& Figures, bool Spoiled) {
  return {Length, Figures.value("medianNs").toDouble(), Figures.value("lowNs").toDouble(),
          Figures.value("highNs").toDouble(), Spoiled};
}

}  // namespace

bool IsProfileFile(const QString& FileName) { return IsJsonObjectOfKind(FileName, IsProfileObject); }

ProfileData ReadProfile(const QString& FileName) {
  const QJsonObject profile =
      ReadJsonObjectOfKind(FileName, QStringLiteral("not a tessarine-profile JSON file"), IsProfileObject);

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
    const bool spoiled = point.value("spoiled").toBool(false);  // absent before format version 2
    // Only the last case is compared, so points of one case have to stand together: offsets in the
    // order 0/0, 0/1, 0/0 make three cases.
    if (data.Cases.empty() || data.Cases.back().Offsets != offsets || data.Cases.back().Difference != difference) {
      ProfileCaseData item{offsets, difference, {}, {QStringLiteral("harness cost (empty routine)"), {}}};
      // The curves are created empty in the order of Routines, so an index into one fits the
      // other.
      for (const QString& routine : data.Routines) item.Curves.push_back({routine, {}});
      data.Cases.push_back(item);
    }
    ProfileCaseData& item = data.Cases.back();
    const QJsonArray figures = point.value("figures").toArray();
    // Checked before any figure is stored; it keeps the indexing below in range and the curves
    // equally long.
    if (figures.size() != qsizetype(item.Curves.size()))
      FailInputFile(FileName, QStringLiteral("a point of length %1 has %2 figures for %3 routines")
                         .arg(length)
                         .arg(figures.size())
                         .arg(item.Curves.size()));
    for (qsizetype n = 0; n < figures.size(); ++n)
      item.Curves[size_t(n)].Figures.push_back(FigureOf(length, figures[n].toObject(), spoiled));
    item.Harness.Figures.push_back(FigureOf(length, point.value("harness").toObject(), spoiled));
  }
  // HeatMapOf relies on this when it takes the first case's difference place as the default.
  if (data.Cases.empty()) FailInputFile(FileName, QStringLiteral("the profile has no measured point"));
  return data;
}
