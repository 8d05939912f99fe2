/*
 * Keeps the file dialog's folder in a per-user INI file and picks the folder the dialog opens in.
 * A stored folder is checked on every read, so one that has since been deleted is passed over but
 * stays in the settings.
 */
#include "ui/DialogFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace tolvek {
namespace {

constexpr char kFolderKey[] = "fileDialog/lastFolder";

QSettings Settings() {
  return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("tolvek"), QStringLiteral("tolvek"));
}

}  // namespace

QString RememberedDialogFolder() {
  const QString folder = Settings().value(kFolderKey).toString();
  if (folder.isEmpty() || !QFileInfo(folder).isAbsolute() || !QFileInfo(folder).isDir()) return QString();
  return folder;
}

void RememberDialogFolder(const QString& folder) {
  if (folder.isEmpty()) return;
  QSettings settings = Settings();
  // A relative folder is made absolute here, since RememberedDialogFolder turns relative paths
  // down.
  settings.setValue(kFolderKey, QFileInfo(folder).absoluteFilePath());
  settings.sync();
}

QString DialogStartFolder(const QString& programFolder) {
  const QString remembered = RememberedDialogFolder();
  if (!remembered.isEmpty()) return remembered;
  if (QFileInfo(QDir(programFolder).filePath(QStringLiteral("db.mdb"))).isFile()) return programFolder;
  return QDir::homePath();
}

}  // namespace tolvek
