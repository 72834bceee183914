// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <array>
#include <optional>

#include "ProfileData.h"
#include "ScenePicture.h"

// One routine at one length, by every pair of the offsets 0..15 x 0..15: a
// heat map of a profile measured with --align all.

struct HeatMapRequest {
  QString Routine;     // a display name, with or without "CompareMem_"
  int Length = 0;
  QString Difference;  // empty: the first difference place of the file
};

// "ROUTINE:LENGTH" or "ROUTINE:LENGTH:DIFFERENCE", as --heat-map takes it.
// Throws UsageError.
HeatMapRequest ReadHeatMapRequest(const QString& Text);

struct HeatMapCells {
  QString Routine;
  int Length = 0;
  QString Difference;
  // [first offset * 16 + second offset]; none where the profile has no point.
  std::array<std::optional<double>, 256> MedianNs;
};

// The cells Request asks for. Throws ChartInputError naming the file for a
// routine, length or difference place the profile does not have.
HeatMapCells HeatMapOf(const ProfileData& Data, const HeatMapRequest& Request);

// The cells drawn as a 16 x 16 grid, the first block's offset down, the
// second's across, each cell coloured from the fastest (light) to the
// slowest (dark) and labelled with its median.
class HeatMapScene : public ScenePicture {
 public:
  HeatMapScene(const HeatMapCells& Cells, const QString& Title);
};
