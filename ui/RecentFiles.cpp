// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/RecentFiles.h"

#include <QByteArray>
#include <QDir>
#include <QSettings>
#include <QVariantList>
#include <filesystem>
#include <system_error>

#include "ui/FileNames.h"
#include "ui/ProgramSettings.h"

namespace tolvek {
namespace {

// Keeps the list of recently opened files in the program's settings, each name as a byte array.
// Reading turns the bytes into text and drops files that no longer exist; noting a file reads that
// list, puts the new name first, cuts the list to its limit and writes it back.
constexpr char kRecentKey[] = "recentFiles/list";

QStringList Stored() {
  QStringList files;
  for (const QVariant& entry : ProgramSettings().value(kRecentKey).toList()) {
    const QByteArray bytes = entry.toByteArray();
    // An entry that is empty, or cannot be read as bytes, names no file and is skipped.
    if (!bytes.isEmpty()) files.push_back(FileNameText(bytes.toStdString()));
  }
  return files;
}

void Store(const QStringList& files) {
  QVariantList entries;
  for (const QString& file : files) entries.push_back(QByteArray::fromStdString(FileNameBytes(file)));
  QSettings settings = ProgramSettings();
  settings.setValue(kRecentKey, entries);
  // Writes the list out now rather than when Qt next gets round to it.
  settings.sync();
}

}  // namespace

QStringList RecentFiles() {
  QStringList files;
  for (const QString& file : Stored()) {
    // By its bytes: Qt's own look would not find a file whose name is not UTF-8.
    std::error_code error;
    // The overload with an error code does not throw: a file that cannot be looked up, say in a
    // folder without access, is left out like a missing one.
    if (std::filesystem::exists(FileNameBytes(file), error)) files.push_back(file);
  }
  return files;
}

QStringList NoteRecentFile(const QString& fileName) {
  // Makes one spelling for one file, so that removeAll() below finds it: from /home/u/b,
  // "../a.ini" becomes /home/u/a.ini. Symbolic links are not resolved.
  const QString full = QDir::cleanPath(QDir::current().absoluteFilePath(fileName));
  // Starts from the filtered list, so names of vanished files also leave the settings at the store
  // below.
  QStringList files = RecentFiles();
  // Removed before it is put first, so reopening a listed file moves it and pushes no other out; a
  // new name on a full list makes eleven, and the last goes.
  files.removeAll(full);
  files.prepend(full);
  while (files.size() > kMostRecentFiles) files.removeLast();
  Store(files);
  return files;
}

}  // namespace tolvek
