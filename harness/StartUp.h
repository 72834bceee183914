// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include "ResultFiles.h"

// The window title: the design caption, three spaces, then the compiler name
// and settings and the CPU class with its instruction sets:
// "<caption>   (<compiler> with <settings>) (<target> : <instruction sets>)".
QString FormatWindowTitle(const QString& DesignCaption, const QString& CompilerName,
                          const QString& CompilerSettings, const QString& TargetName,
                          const QString& InstructionSets);

// The title for this build on this machine. CPU identification must have run.
QString MainWindowTitle(const QString& DesignCaption);

// The result-file names for this program version and this machine's CPU tag.
// CPU identification must have run.
ResultFileNames CurrentResultFileNames();
