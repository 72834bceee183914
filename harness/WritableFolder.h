// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

// Where the window writes: a folder the user may write to, so that an
// installed program never offers /usr/bin, where a user gets "Permission
// denied" and root leaves a file no package owns.

// The first of Folders that is a folder the user may write to (and enter),
// else the home folder.
QString FirstWritableFolder(const QStringList& Folders);

// Save Report's proposed folder: the executable's folder (ProgramFolder)
// when the user may write there and it is none of the system's program
// folders (/usr/bin, /usr/local/bin...), as for a program run from its build
// folder; else the current folder; else the home folder.
QString ReportFolder(const QString& ProgramFolder, const QString& CurrentFolder);

// The folder of the result files the window's commands write: the current
// folder when the user may write there, else the home folder.
QString WindowResultFolder(const QString& CurrentFolder);
