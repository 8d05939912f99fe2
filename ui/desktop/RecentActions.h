// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QStringList>
#include <optional>

namespace tolvek {

// The recent things files as actions of the program's desktop entry, which a desktop shows in
// the launcher's menu: a copy of the installed entry (tolvek.desktop in a system data folder's
// applications/), with one action per recent file that opens it, written to the user's
// applications folder, where it stands in for the installed one.
//
// The entry is written only while an installed one exists: a program run from its build folder
// leaves the desktop alone, and a copy of ours whose installed entry has gone is removed. A copy
// the user made by hand (one without our mark line) is never touched. A file whose name is not
// UTF-8 or holds a control character cannot be named in an entry and is left out.
inline constexpr char kDesktopEntryName[] = "tolvek.desktop";

// The text of the entry: the installed one's, its own actions left out, with the recent files'.
QString DesktopEntryWithRecentFiles(const QString& installed, const QStringList& recentFiles);

// Writes (or removes) the user's entry in userFolder (its applications folder) from the installed
// one in the first of systemFolders that has it; false when nothing could be written.
bool WriteRecentActions(const QStringList& recentFiles, const QString& userFolder, const QStringList& systemFolders);
// The same, in the folders of the XDG base directories.
void ShowRecentFilesOnTheDesktop(const QStringList& recentFiles);

// An argument of an entry's Exec key, quoted and escaped as the desktop entry specification
// says; nothing for a text that cannot be an argument.
std::optional<QString> ExecArgument(const QString& argument);

}  // namespace tolvek
