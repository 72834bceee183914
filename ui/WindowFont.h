#pragma once

#include <QFont>

// The font of both windows: "MS Sans Serif" at 8 points where the machine
// has it, the system's sans-serif at 8 points where it does not.
QFont WindowFont();
