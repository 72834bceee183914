// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include "HarnessWindow.h"

// What a result field's colour means, in words, for those who cannot tell the
// colours apart: "Passed", "spread above 5 percent". Empty for the info colour
// and for fields whose colour means nothing.
QString FieldColourMeaning(ResultField Field, FieldColour Colour);
