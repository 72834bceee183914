// SPDX-License-Identifier: MIT
#include "WritableFolder.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Picks an output folder by testing candidates in order of preference. ReportFolder builds the
// list, dropping a system program folder even if it is writable, and FirstWritableFolder takes the
// first that passes. The home folder is the fallback and is returned untested.
bool MayWriteTo(const QString& Folder) {
  return !Folder.isEmpty() && QFileInfo(Folder).isDir() &&
         access(QFile::encodeName(Folder).constData(), W_OK | X_OK) == 0;
}

// Folders of installed programs: a report there belongs to no package.
bool IsSystemProgramFolder(const QString& Folder) {
  static const QStringList folders = {
      QStringLiteral("/bin"),       QStringLiteral("/sbin"),          QStringLiteral("/usr/bin"),
      QStringLiteral("/usr/sbin"),  QStringLiteral("/usr/local/bin"), QStringLiteral("/usr/local/sbin"),
      QStringLiteral("/usr/games"), QStringLiteral("/usr/libexec"),
  };
  // Symbolic links are resolved first, so a link to /usr/bin counts as /usr/bin. The match is
  // exact: subfolders don't count, nor does a missing folder, whose canonical path is empty.
  return folders.contains(QDir::cleanPath(QFileInfo(Folder).canonicalFilePath()));
}

}  // namespace

QString FirstWritableFolder(const QStringList& Folders) {
  for (const QString& folder : Folders)
    if (MayWriteTo(folder)) return folder;
  return QDir::homePath();
}

QString ReportFolder(const QString& ProgramFolder, const QString& CurrentFolder) {
  QStringList folders;
  if (!IsSystemProgramFolder(ProgramFolder)) folders << ProgramFolder;
  folders << CurrentFolder;
  return FirstWritableFolder(folders);
}

QString WindowResultFolder(const QString& CurrentFolder) { return FirstWritableFolder({CurrentFolder}); }
