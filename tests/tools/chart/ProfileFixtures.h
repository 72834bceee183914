// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

// A small profile as tessarine-profile writes it: routines CompareMem_A and
// CompareMem_B, offsets 0/0 and 1/0, differences none (lengths 0, 1, 4) and
// last (1, 4). A takes Length + 2 ns, B 2 Length + 1, the harness 1 ns; the
// offsets 1/0 add 1 ns.
inline QJsonObject ProfileFigures(const char* Routine, double Median) {
  return {{"routine", Routine}, {"medianNs", Median}, {"lowNs", Median * 0.9}, {"highNs", Median * 1.1},
          {"callsPerBatch", 100}, {"coverage", 0.96}, {"wrong", false}, {"ns", QJsonArray{Median, Median}}};
}

inline QByteArray SmallProfile() {
  QJsonArray points;
  for (const int first : {0, 1}) {
    for (const char* place : {"none", "last"}) {
      for (const int length : {0, 1, 4}) {
        // Equal blocks of length 0 have no last byte that could differ, so this point is left out.
        // Each offset keeps 3 + 2 points, 10 in all.
        if (length == 0 && QByteArray(place) == "last") continue;
        // At offsets 1/0 and length 4, A gets 4 + 2 + 1 = 7 ns and B gets 8 + 1 + 1 = 10 ns.
        const double extra = first;
        points.append(QJsonObject{
            {"length", length},
            {"offsets", QStringLiteral("%1/0").arg(first)},
            {"difference", place},
            {"figures", QJsonArray{ProfileFigures("CompareMem_A", length + 2 + extra),
                                   ProfileFigures("CompareMem_B", 2 * length + 1 + extra)}},
            {"harness", ProfileFigures("(empty routine)", 1)}});
      }
    }
  }
  const QJsonObject profile{
      {"program", "tessarine-profile"},
      {"system", QJsonObject{{"cpu", "Test CPU"}}},
      {"context", QJsonObject{{"cold", false}, {"started", "2026-12-24T22:00:00"}}},
      {"routines", QJsonArray{QJsonObject{{"name", "CompareMem_A"}}, QJsonObject{{"name", "CompareMem_B"}}}},
      {"points", points}};
  return QJsonDocument(profile).toJson();
}

// A profile of Routines routines (CompareMem_R0, ...), one point of length 4
// per case: every pair of Offsets (any text, as a hand-made file may have)
// with every place of Places.
inline QByteArray GridProfile(const QStringList& Offsets, const QStringList& Places, int Routines) {
  QJsonArray points;
  for (const QString& offsets : Offsets) {
    for (const QString& place : Places) {
      QJsonArray figures;
      for (int n = 0; n < Routines; ++n) figures.append(ProfileFigures("R", 10 + n));
      points.append(QJsonObject{{"length", 4}, {"offsets", offsets}, {"difference", place}, {"figures", figures},
                                {"harness", ProfileFigures("(empty routine)", 1)}});
    }
  }
  QJsonArray routines;
  for (int n = 0; n < Routines; ++n) routines.append(QJsonObject{{"name", QStringLiteral("CompareMem_R%1").arg(n)}});
  return QJsonDocument(QJsonObject{{"program", "tessarine-profile"},
                                   {"system", QJsonObject{{"cpu", "Test CPU"}}},
                                   {"context", QJsonObject{{"cold", false}, {"started", "2026-12-24T22:00:00"}}},
                                   {"routines", routines},
                                   {"points", points}})
      .toJson();
}
