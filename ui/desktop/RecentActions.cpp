// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/desktop/RecentActions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "ui/FileNames.h"

namespace tolvek {
namespace {

// The line that marks an entry as ours to rewrite and remove.
const QString kMark = QStringLiteral("# Written by tolvek: the installed entry and the recent files as its actions.");

// Tests the name by a round trip. Bytes that are not UTF-8 decode to the replacement character and
// come back different: a lone byte E9 returns as EF BF BD.
bool IsUtf8(const QString& name) {
  const std::string bytes = FileNameBytes(name);
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())).toUtf8().toStdString() == bytes;
}

// A value of the entry's string type: a backslash, a line break and a tab escaped.
QString EntryString(QString text) {
  // The backslash goes first; done later, it would double the backslashes that the other
  // replacements put in.
  return text.replace(u'\\', QStringLiteral("\\\\"))
      .replace(u'\n', QStringLiteral("\\n"))
      .replace(u'\t', QStringLiteral("\\t"))
      .replace(u'\r', QStringLiteral("\\r"));
}

// The groups of an entry's text, each its header line and the lines after it.
QStringList LinesOfGroup(const QStringList& lines, const QString& header) {
  QStringList group;
  bool inside = false;
  for (const QString& line : lines) {
    // Every header line decides anew, so the next group's header ends the wanted one. Trimming
    // lets a header with trailing spaces or a carriage return still match.
    if (line.startsWith(u'[')) inside = line.trimmed() == header;
    if (inside) group.push_back(line);
  }
  return group;
}

// The program of an Exec line ("tolvek %f" gives "tolvek").
QString ProgramOf(const QStringList& entry) {
  for (const QString& line : entry) {
    if (line.startsWith(QStringLiteral("Exec="))) return line.mid(5).section(u' ', 0, 0);
  }
  return QStringLiteral("tolvek");
}

// The folders are tried in order and the first entry that can be opened wins. No value means none
// was found, which differs from an entry that is empty.
std::optional<QString> InstalledEntry(const QStringList& systemFolders) {
  for (const QString& folder : systemFolders) {
    QFile file(QDir(folder).filePath(QStringLiteral("applications/") + QString::fromLatin1(kDesktopEntryName)));
    if (file.open(QIODevice::ReadOnly)) return QString::fromUtf8(file.readAll());
  }
  return std::nullopt;
}

}  // namespace

std::optional<QString> ExecArgument(const QString& argument) {
  for (const QChar c : argument) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) return std::nullopt;
  }
  if (!IsUtf8(argument) || argument.isEmpty()) return std::nullopt;
  // Field codes: a percent sign is doubled.
  QString quoted = argument;
  // A lone percent sign would start a field code, so "100%.prt" is written as "100%%.prt".
  quoted.replace(u'%', QStringLiteral("%%"));
  static const QString kReserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
  bool reserved = false;
  for (const QChar c : quoted) reserved = reserved || kReserved.contains(c);
  if (reserved) {
    QString inQuotes;
    for (const QChar c : quoted) {
      // These four characters keep a meaning inside double quotes and need a backslash there. For
      // /a/$b this gives "/a/\$b", and EntryString then doubles that backslash; a backslash in the
      // name itself ends up as four.
      if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') inQuotes += u'\\';
      inQuotes += c;
    }
    quoted = u'"' + inQuotes + u'"';
  }
  // The string type's escapes apply before the quoting's.
  return EntryString(quoted);
}

QString DesktopEntryWithRecentFiles(const QString& installed, const QStringList& recentFiles) {
  const QStringList lines = installed.split(u'\n');
  QStringList entry = LinesOfGroup(lines, QStringLiteral("[Desktop Entry]"));
  // The installed entry's action groups are not copied, so its Actions line would name groups that
  // are absent. Empty lines go too, such as the one split() yields after the last line break.
  entry.removeIf([](const QString& line) { return line.startsWith(QStringLiteral("Actions=")) || line.isEmpty(); });
  const QString program = ProgramOf(entry);
  QStringList actions;
  QStringList groups;
  for (const QString& file : recentFiles) {
    const std::optional<QString> argument = ExecArgument(file);
    if (!argument) continue;
    // The number comes from the actions made so far and not from the place in the list, so a file
    // left out makes no gap: of three files with the second refused, the others become recent1 and
    // recent2.
    const QString id = QStringLiteral("recent%1").arg(actions.size() + 1);
    actions.push_back(id);
    groups.push_back(QString());
    groups.push_back(QStringLiteral("[Desktop Action %1]").arg(id));
    groups.push_back(QStringLiteral("Name=") + EntryString(QFileInfo(file).fileName() + QStringLiteral(" — ") +
                                                           QDir::toNativeSeparators(QFileInfo(file).path())));
    groups.push_back(QStringLiteral("Exec=") + program + u' ' + *argument);
  }
  QStringList text = {kMark};
  text += entry;
  // A key belongs to the header above it, so this line must follow the main group's lines and come
  // before the first action group. Two files give "Actions=recent1;recent2;", and without any the
  // key is left out.
  if (!actions.isEmpty()) text.push_back(QStringLiteral("Actions=") + actions.join(u';') + u';');
  text += groups;
  return text.join(u'\n') + u'\n';
}

bool WriteRecentActions(const QStringList& recentFiles, const QString& userFolder, const QStringList& systemFolders) {
  const QString target = QDir(userFolder).filePath(QString::fromLatin1(kDesktopEntryName));
  QFile existing(target);
  // No file at all counts as ours, while one that cannot be opened does not. Only the first line
  // is compared, which works because DesktopEntryWithRecentFiles puts the mark there.
  const bool ours =
      !existing.exists() || (existing.open(QIODevice::ReadOnly) && existing.readLine().trimmed() == kMark);
  existing.close();
  if (!ours) return false;
  const std::optional<QString> installed = InstalledEntry(systemFolders);
  if (!installed) {
    // Only an entry that passed the check for the mark gets here. The result is false even when a
    // stale copy was removed, since nothing was written.
    QFile::remove(target);
    return false;
  }
  if (!QDir().mkpath(userFolder)) return false;
  // QSaveFile writes to a temporary file and replaces the target at commit(), so a failure on the
  // way leaves the former entry whole.
  QSaveFile file(target);
  const QByteArray bytes = DesktopEntryWithRecentFiles(*installed, recentFiles).toUtf8();
  // Each step runs only if the one before succeeded; a short write never reaches commit() and is
  // discarded.
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

void ShowRecentFilesOnTheDesktop(const QStringList& recentFiles) {
  const QString user = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  QStringList system = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
  // The user's own folder is among the standard locations. Left in, it would let InstalledEntry
  // take our copy for the installed entry, and the copy would outlive the program's removal.
  system.removeAll(user);
  WriteRecentActions(recentFiles, QDir(user).filePath(QStringLiteral("applications")), system);
}

}  // namespace tolvek
