// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <vector>

#include "ProfileData.h"
#include "ScenePicture.h"

class QChart;
class QLineSeries;
class QAreaSeries;
class QLogValueAxis;
class QScatterSeries;
class QValueAxis;

// How a profile's panels show time: each routine over the fastest routine
// at every length (who wins where, and by how much), or ns per call.
enum class ProfileScale { Relative, Absolute };

// The Qt Charts items of one case's panel, for drawing and for tests.
struct ProfilePanelItems {
  QChart* Chart = nullptr;
  std::vector<QLineSeries*> Medians;  // one per routine, in selection order
  std::vector<QAreaSeries*> Bands;    // the 95 % interval of each median
  QLineSeries* Harness = nullptr;     // the empty routine's cost; none in the relative view
  QScatterSeries* Spoiled = nullptr;  // rings on the lines at spoiled points
  QLogValueAxis* LengthAxis = nullptr;
  QLogValueAxis* TimeAxis = nullptr;  // the absolute view's
  QValueAxis* RatioAxis = nullptr;    // the relative view's
};

// A profile drawn as one panel per case: against length on a logarithmic
// axis (length 0 has no place on it and is left out), one line per routine
// with its interval as a band; points a burst spoiled ringed; panels in rows
// by offsets and columns by difference place, on one scale, with one legend
// beside them whose entries show each line's colour, dash and name.
// Relative: each routine's median (and band) over the smallest median at
// that length, on a linear axis from 1 up to at most MostRelative (higher
// stays at the top edge). Absolute: ns per call on a logarithmic axis, the
// harness cost dotted.
//
// NOTE: every routine's line and band costs about 150 KB per panel to lay out
// and draw, and the picture grows with its rows and columns, so a picture
// holds the first MostRoutinesDrawn routines and the cases of the first
// MostOffsetRows offset pairs and MostPlaceColumns difference places, and
// no more panels than keep the lines within MostLinesDrawn (at most 64
// panels, at least one). The picture's title says what it left out, as
// LeftOutNote() does.
inline constexpr qsizetype MostOffsetRows = 16;
inline constexpr qsizetype MostPlaceColumns = 4;
inline constexpr qsizetype MostRoutinesDrawn = 128;
inline constexpr qsizetype MostLinesDrawn = 2048;

class ProfileChartScene : public ScenePicture {
 public:
  static constexpr double MostRelative = 3.0;
  explicit ProfileChartScene(const ProfileData& Data, ProfileScale Scale = ProfileScale::Absolute);
  const std::vector<ProfilePanelItems>& Panels() const { return panels_; }
  size_t CasesLeftOut() const { return casesLeftOut_; }
  size_t RoutinesLeftOut() const { return routinesLeftOut_; }
  // "16 of 3000 cases drawn, ...", "128 of 400 routines drawn"; "" when
  // everything was drawn.
  QString LeftOutNote() const;

 private:
  size_t casesLeftOut_ = 0;
  size_t routinesLeftOut_ = 0;
  size_t panelsDrawn_ = 0;
  std::vector<ProfilePanelItems> panels_;
};

// The colour and dash of the N-th routine's line: hues a golden angle apart,
// every other one dashed, so neighbours in the legend look different.
QPen RoutinePen(int N);

// "64 of 3000 cases drawn, those of the first 16 offset pairs and 4
// difference places"
QString FirstCasesNote(size_t Drawn, size_t LeftOut);
