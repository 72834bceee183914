// SPDX-License-Identifier: MIT
#pragma once

#include <QJsonObject>

// The system-description texts every companion's JSON carries as its
// "system" member: program version, compiler and settings, operating
// system, processor and instruction sets. A text that cannot be had gives
// its error message instead.
QJsonObject SystemDescriptionJson();
