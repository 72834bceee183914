// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The display platform a user names (-platform NAME, or QT_QPA_PLATFORM)
// must be one this Qt has: for any other, Qt's application object ends the
// process with an abort.

// The keys of the platform plugins this Qt can load ("eglfs", "offscreen",
// "xcb", ...), from the plugins' metadata in Qt's plugin folders (and those
// of QT_PLUGIN_PATH and QT_QPA_PLATFORM_PLUGIN_PATH), sorted.
QStringList AvailablePlatforms();

// The platform asked for that Qt does not have: the value of the last
// -platform option in Typed (the arguments as typed), else the variable
// QT_QPA_PLATFORM; nothing when it names an available platform (a list
// "a;b" when any of its names does; options after ":" are left aside), when
// none is asked for, or when no plugin could be found to tell.
std::optional<QString> UnknownPlatform(const QStringList& Typed, const QStringList& Available);

// "tessarine: unknown display platform \"nosuch\"; available: minimal,
// offscreen, xcb\n".
QString UnknownPlatformText(const QString& ProgramName, const QString& Platform, const QStringList& Available);
