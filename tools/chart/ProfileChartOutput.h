// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <optional>

#include "ChartArguments.h"
#include "ProfileData.h"

// The profile the arguments name, when they name one: a single file that is
// a tessarine-profile JSON file. Throws ChartInputError for one that cannot
// be drawn, UsageError for a malformed --heat-map or one without a profile.
std::optional<ProfileData> ProfileOfArguments(const ChartArguments& Arguments);

// Draws the profile, or its heat map when the arguments ask for one, into
// the output file. Throws ChartInputError for a heat map the profile has no
// figures for and ChartOutputError for a file that cannot be written.
void DrawProfileChart(const ProfileData& Profile, const ChartArguments& Arguments);
