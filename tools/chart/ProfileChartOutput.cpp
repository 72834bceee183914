// SPDX-License-Identifier: MIT
#include "ProfileChartOutput.h"

#include <cstdio>

#include "ChartOutput.h"
#include "ProfileChartScene.h"
#include "ProfileHeatMap.h"

// Settles whether a run draws a profile and then draws it. ProfileOfArguments reads the profile or
// returns nullopt for ordinary result files; DrawProfileChart takes that profile and writes either
// the panels or the heat map.
std::optional<ProfileData> ProfileOfArguments(const ChartArguments& Arguments) {
  const bool profile = Arguments.ResultFileNames.size() == 1 && IsProfileFile(Arguments.ResultFileNames.first());
  // The result is dropped: the call is made for its UsageError, so a malformed request is reported
  // ahead of the missing profile.
  if (!Arguments.HeatMap.isEmpty()) ReadHeatMapRequest(Arguments.HeatMap);  // a malformed one first
  if (!profile && !Arguments.HeatMap.isEmpty())
    throw UsageError("--heat-map draws one tessarine-profile JSON file, not result files");
  if (!profile && Arguments.Absolute)
    throw UsageError("--absolute draws one tessarine-profile JSON file, not result files");
  if (!profile) return std::nullopt;
  return ReadProfile(Arguments.ResultFileNames.first());
}

void DrawProfileChart(const ProfileData& Profile, const ChartArguments& Arguments) {
  if (Arguments.HeatMap.isEmpty()) {
    ProfileChartScene scene(Profile, Arguments.Absolute ? ProfileScale::Absolute : ProfileScale::Relative);
    if (const QString note = scene.LeftOutNote(); !note.isEmpty())
      std::fprintf(stderr, "tessarine-chart: %s: %s\n", Profile.FileName.toLocal8Bit().constData(),
                   note.toLocal8Bit().constData());
    WriteChart(scene.Scene(), scene.Size(), Arguments.OutputFileName);
    return;
  }
  // The request is parsed again here, as ProfileOfArguments hands on the profile alone. HeatMapOf
  // throws before WriteChart is reached.
  HeatMapScene scene(HeatMapOf(Profile, ReadHeatMapRequest(Arguments.HeatMap)), Profile.Title);
  WriteChart(scene.Scene(), scene.Size(), Arguments.OutputFileName);
}
