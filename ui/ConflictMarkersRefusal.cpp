// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ConflictMarkersRefusal.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <cstddef>

#include "sheet/ConflictMarkers.h"
#include "ui/WindowsText.h"

namespace tolvek {
namespace {

// Enough to show which things are in conflict, few enough for a box.
constexpr std::size_t kShownConflicts = 10;

// Names the place as closely as the conflict allows: the line alone before the first thing, then
// the thing, then the thing and its key.
QString ConflictLine(const sheet::MarkedConflict& conflict) {
  const QString line = QString::number(conflict.line);
  if (conflict.identifier.empty())
    return QCoreApplication::translate("ConflictMarkersRefusal", "до первой вещи: строка %1").arg(line);
  const QString thing = FromWindows1251(conflict.identifier);
  if (conflict.key.empty())
    return QCoreApplication::translate("ConflictMarkersRefusal", "вещь «%1»: строка %2").arg(thing, line);
  // All three go in by one arg call, so a percent sign in an identifier or key stays text.
  return QCoreApplication::translate("ConflictMarkersRefusal", "вещь «%1», ключ %2: строка %3")
      .arg(thing, FromWindows1251(conflict.key), line);
}

QString ProblemLine(const sheet::MarkerProblem& problem) {
  const QString line = QString::number(problem.line);
  switch (problem.kind) {
    case sheet::MarkerProblem::Kind::Unclosed:
      return QCoreApplication::translate("ConflictMarkersRefusal", "строка %1: блок конфликта не закрыт").arg(line);
    case sheet::MarkerProblem::Kind::Misplaced:
      return QCoreApplication::translate("ConflictMarkersRefusal", "строка %1: метка конфликта вне блока").arg(line);
  }
  // For a kind outside the two above, the bare line number still tells the user where to look.
  return line;
}

// The name as a shell takes it: quoted when it holds anything but letters, digits and . _ / -.
QString ShellWord(const QString& name) {
  // An empty name is not plain: unquoted, it would vanish from the command.
  const bool plain = !name.isEmpty() && std::all_of(name.begin(), name.end(), [](QChar c) {
    return c.isLetterOrNumber() || c == u'.' || c == u'_' || c == u'/' || c == u'-';
  });
  if (plain) return name;
  QString quoted = name;
  // Nothing can be escaped inside single quotes, so each quote in the name closes the quoted part,
  // adds an escaped quote and opens it again: it's.prt becomes 'it'\''s.prt'.
  quoted.replace(u'\'', QStringLiteral("'\\''"));
  return u'\'' + quoted + u'\'';
}

}  // namespace

std::optional<QString> ConflictMarkersRefusal(const QString& fileName, std::string_view bytes) {
  // Files without an opener are done here; the full search runs only for the rest.
  if (!sheet::HoldsConflictOpener(bytes)) return std::nullopt;
  const sheet::ConflictMarkers markers = sheet::FindConflictMarkers(bytes);
  if (!markers.Any()) return std::nullopt;
  QStringList lines;
  for (const sheet::MarkedConflict& conflict : markers.conflicts) lines.push_back(ConflictLine(conflict));
  // Problems follow all the conflicts, so the list is not strictly in line order and the cut below
  // drops problems first.
  for (const sheet::MarkerProblem& problem : markers.problems) lines.push_back(ProblemLine(problem));
  // Taken before the cut, because the heading and the remainder both count from it: of 13 entries
  // the heading says 13, ten are listed and the last line stands for 3.
  const auto total = static_cast<int>(lines.size());
  if (lines.size() > static_cast<qsizetype>(kShownConflicts)) {
    lines.resize(static_cast<qsizetype>(kShownConflicts));
    lines.push_back(QCoreApplication::translate("ConflictMarkersRefusal", "и ещё %n", nullptr,
                                                total - static_cast<int>(kShownConflicts)));
  }
  // The heading shows the name without its folder, while the command further down gets fileName in
  // full so that it refers to the same file.
  const QString shown = QFileInfo(fileName).fileName();
  return QCoreApplication::translate(
             "ConflictMarkersRefusal",
             "Файл «%1» не открыт: в нём остались конфликты слияния git (%n), отмеченные строками "
             "«<<<<<<<», «=======» и «>>>>>>>»:",
             nullptr, total)
             .arg(shown) +
         u'\n' + lines.join(u'\n') + u'\n' +
         QCoreApplication::translate(
             "ConflictMarkersRefusal",
             "Выберите сторону командой\n%1\n(--ours — ваша сторона, --theirs — их; после файла можно "
             "назвать вещь и ключ) или исправьте файл в текстовом редакторе.")
             .arg(QStringLiteral("tolvek-prt resolve %1 --ours").arg(ShellWord(fileName)));
}

}  // namespace tolvek
