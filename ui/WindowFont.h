// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>

// The font of both windows: "MS Sans Serif" at 8 points where the machine
// has it. Elsewhere the system's sans-serif at 8 points, semi-condensed: the
// design's widths (labels, the report's first tab stop, which must hold the
// longest candidate name) are those of the narrow design font, and a
// sans-serif of normal width overruns them.
QFont WindowFont();
