// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/DialogFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include "ui/ProgramSettings.h"

namespace tolvek {
namespace {

constexpr char kFolderKey[] = "fileDialog/lastFolder";

}  // namespace

QString RememberedDialogFolder() {
  const QString folder = ProgramSettings().value(kFolderKey).toString();
  // A relative path would depend on the current directory, so it counts as nothing kept, as does a
  // path that is now a file.
  if (folder.isEmpty() || !QFileInfo(folder).isAbsolute() || !QFileInfo(folder).isDir()) return QString();
  return folder;
}

void RememberDialogFolder(const QString& folder) {
  // An empty folder leaves the one kept earlier in place.
  if (folder.isEmpty()) return;
  QSettings settings = ProgramSettings();
  // Stored as absolute because RememberedDialogFolder turns down a relative path.
  settings.setValue(kFolderKey, QFileInfo(folder).absoluteFilePath());
  // Writes the value out now instead of at some later moment.
  settings.sync();
}

QString DialogStartFolder(const QString& programFolder) {
  const QString remembered = RememberedDialogFolder();
  if (!remembered.isEmpty()) return remembered;
  if (QFileInfo(QDir(programFolder).filePath(QStringLiteral("db.mdb"))).isFile()) return programFolder;
  return QDir::homePath();
}

}  // namespace tolvek
