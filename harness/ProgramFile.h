// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The running executable's file name without folder ("tessarine"), and its
// folder. Both come from /proc/self/exe, so they name the file that runs,
// however it was started, as it was when the program was loaded.
QString ProgramFileName();
QString ProgramFolder();
