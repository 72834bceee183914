// SPDX-License-Identifier: MIT
#pragma once

#include <QJsonArray>
#include <vector>

#include "CodeRecords.h"

// [{"name": "pair", "start": 64, "end": 88}]: offsets from the entry, end
// one past the loop's last byte.
QJsonArray LoopSpansJson(const std::vector<LoopSpan>& Loops);

// [{"name": "pair", "first": 124, "last": 147, "crosses": [16, 32, 64]}]:
// the loops of a routine at Position of its 64-byte line, first and last
// byte from the start of that line, and the boundaries each crosses.
QJsonArray PlacedLoopsJson(const std::vector<LoopSpan>& Loops, int Position);
