// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QStringList>

namespace tolvek {

// The things files opened last, most recent first, at most ten, kept among the program's
// settings by their bytes (a name that is not UTF-8 comes back as it was). A file is listed once,
// by its full name; a file that no longer exists is left out of the list when it is read.
inline constexpr int kMostRecentFiles = 10;
QStringList RecentFiles();
// Puts the file first, and returns the list as it now stands.
QStringList NoteRecentFile(const QString& fileName);

}  // namespace tolvek
