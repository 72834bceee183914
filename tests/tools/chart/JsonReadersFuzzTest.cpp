// SPDX-License-Identifier: MIT
// The chart's JSON readers and pictures on damaged files: a seed corpus (a
// profile, a grid profile with odd offsets, a ranking) mutated a few
// thousand times from a fixed seed. Each mutation must be read or refused
// with a ChartInputError, and what is read must draw: no crash, no hang, no
// error of the sanitizers' build (ASan and UBSan run the same test).
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <random>

#include "BenchmarkRun.h"
#include "ChartArguments.h"
#include "ChartFixtures.h"
#include "ChartInput.h"
#include "ProfileChartScene.h"
#include "ProfileData.h"
#include "ProfileFixtures.h"
#include "ProfileHeatMap.h"
#include "RankingChart.h"

namespace {

QByteArray RankingSeed() {
  return R"({"program": "tessarine-rank", "seed": "5", "rounds": 40, "roundsUsed": 31, "complete": false,
    "reference": "CompareMemRTL", "conditions": {"processor": 3}, "routines": [
    {"name": "A", "rank": "1", "rankLow": 1, "rankHigh": 1, "total": {"median": 100, "low": 99, "high": 101},
     "ratioToReference": {"median": 0.5}},
    {"name": "B", "rank": "2-3", "rankLow": 2, "rankHigh": 3, "total": {"median": 101, "low": 100, "high": 103},
     "ratioToReference": {"median": 0.51}},
    {"name": "CompareMemRTL", "rank": "2-3", "rankLow": 2, "rankHigh": 3, "total": {"median": 200, "low": 150,
     "high": 250}, "ratioToReference": {"median": 1}}]})";
}

// Texts a damaged or hand-made file may hold where a number or a name was.
const char* const Tokens[] = {"-1",   "0",     "-3/0", "1e308", "-1e308", "99999999999", "2147483648", "null",
                              "true", "[]",    "{}",   "\"\"",  "\"x\"",  "1.5",         "\"16/16\"",  "[[",
                              "\"",   "\\u0000", ",",    "}",     "]",      "0.0000001",   "1e-320"};

// One mutation: a byte changed, a span deleted or repeated, or a token put
// in at a random place.
QByteArray Mutated(const QByteArray& Seed, std::mt19937& Random) {
  QByteArray bytes = Seed;
  const int edits = 1 + int(Random() % 4);
  for (int n = 0; n < edits && !bytes.isEmpty(); ++n) {
    const qsizetype at = qsizetype(Random() % quint32(bytes.size()));
    const qsizetype span = qsizetype(1 + Random() % 24);
    switch (Random() % 4) {
      case 0: bytes[at] = char(Random() % 256); break;
      case 1: bytes.remove(at, span); break;
      case 2: bytes.insert(at, bytes.mid(at, span)); break;
      default: bytes.insert(at, Tokens[Random() % std::size(Tokens)]); break;
    }
  }
  return bytes;
}

// Reads File every way the program does and draws what could be read.
void ReadAndDraw(const QString& File, bool Draw) {
  try {
    CheckChartInputs({File});
  } catch (const ChartInputError&) {
  }
  if (IsProfileFile(File)) {
    try {
      const ProfileData data = ReadProfile(File);
      for (const char* request : {"CompareMem_A:4", "R0:4:none", "CompareMem_B:1:last", "A:0"}) {
        try {
          HeatMapScene map(HeatMapOf(data, ReadHeatMapRequest(request)), data.Title);
        } catch (const ChartInputError&) {
        }
      }
      if (Draw) ProfileChartScene scene(data);
    } catch (const ChartInputError&) {
    }
  }
  if (IsRankingFile(File)) {
    try {
      const Ranking ranking = ReadRanking(File);
      TiedGroups(ranking);
      if (Draw) RankingScene scene(ranking);
    } catch (const ChartInputError&) {
    }
  }
}

TEST(JsonReadersFuzz, MutatedProfilesAndRankingsAreReadOrRefusedNeverCrash) {
  QTemporaryDir folder;
  const QString file = folder.filePath(QStringLiteral("mutated.json"));
  const QByteArray seeds[] = {SmallProfile(), GridProfile({"0/0", "-3/0", "15/15", "1/2"}, {"none", "last"}, 2),
                              RankingSeed()};
  std::mt19937 random(20270102);
  constexpr int Mutations = 3000;
  for (int n = 0; n < Mutations; ++n) {
    const QByteArray& seed = seeds[n % std::size(seeds)];
    const QByteArray bytes = Mutated(seed, random);
    WriteFile(file, bytes);
    SCOPED_TRACE(bytes.toStdString());
    // Drawing costs most: every tenth mutation is drawn.
    ReadAndDraw(file, n % 10 == 0);
  }
}

}  // namespace
