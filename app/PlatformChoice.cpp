// SPDX-License-Identifier: MIT
#include "PlatformChoice.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QtGlobal>

namespace {

// Reads the platform plugins on disk and judges the requested platform by them before Qt does. The
// folders listed here feed AvailablePlatforms, whose result the caller hands to UnknownPlatform
// and, for the message, to UnknownPlatformText. Nothing is cached: each call reads the environment
// anew.
QStringList PlatformFolders() {
  QStringList folders;
  for (const QString& folder : qEnvironmentVariable("QT_PLUGIN_PATH").split(u':', Qt::SkipEmptyParts))
    folders.append(folder + QStringLiteral("/platforms"));
  folders.append(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"));
  // This variable names the platform folders themselves, so no "/platforms" is appended.
  folders += qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH").split(u':', Qt::SkipEmptyParts);
  return folders;
}

// Stepping n onto the value keeps that value from being read as an option. "-platform xcb
// -platform offscreen" gives "offscreen"; an option in last place has no value and is passed over.
QString AskedFor(const QStringList& Typed) {
  QString asked;
  for (qsizetype n = 0; n + 1 < Typed.size(); ++n)
    if (Typed[n] == QLatin1String("-platform") || Typed[n] == QLatin1String("--platform")) asked = Typed[++n];
  return asked.isEmpty() ? qEnvironmentVariable("QT_QPA_PLATFORM") : asked;
}

}  // namespace

QStringList AvailablePlatforms() {
  QStringList keys;
  for (const QString& folder : PlatformFolders()) {
    const QDir directory(folder);
    for (const QString& file : directory.entryList({QStringLiteral("*.so")}, QDir::Files)) {
      // The metadata is read from the file; the plugin is not loaded.
      const QJsonObject metaData = QPluginLoader(directory.filePath(file)).metaData();
      if (!metaData.value(QStringLiteral("IID")).toString().contains(QLatin1String("QPlatformIntegrationFactory")))
        continue;
      // Keys are kept in lower case because UnknownPlatform lowers the requested name before it
      // looks it up.
      for (const QJsonValue key : metaData.value(QStringLiteral("MetaData")).toObject().value(QStringLiteral("Keys")).toArray())
        if (!keys.contains(key.toString().toLower())) keys.append(key.toString().toLower());
    }
  }
  keys.sort();
  return keys;
}

std::optional<QString> UnknownPlatform(const QStringList& Typed, const QStringList& Available) {
  const QString asked = AskedFor(Typed);
  if (asked.isEmpty() || Available.isEmpty()) return std::nullopt;
  // "XCB:a=b;foo" is tried as "xcb", then as "foo"; the first hit settles it.
  for (const QString& entry : asked.split(u';', Qt::SkipEmptyParts))
    if (Available.contains(entry.section(u':', 0, 0).toLower())) return std::nullopt;
  return asked;
}

QString UnknownPlatformText(const QString& ProgramName, const QString& Platform, const QStringList& Available) {
  return QStringLiteral("%1: unknown display platform \"%2\"; available: %3\n")
      .arg(ProgramName, Platform, Available.join(QStringLiteral(", ")));
}
