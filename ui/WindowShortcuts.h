#pragma once
#include <QKeySequence>
#include <QString>

class QKeyEvent;

namespace tolvek {

// The window's keys. Undo and redo work anywhere in the window, the editors included (whose own
// undo they replace); Ctrl+Delete deletes the thing, not the end of a word.
inline const QKeySequence kUndoKeys{Qt::CTRL | Qt::Key_Z};
inline const QKeySequence kRedoKeys{Qt::CTRL | Qt::SHIFT | Qt::Key_Z};
inline const QKeySequence kOtherRedoKeys{Qt::CTRL | Qt::Key_Y};
inline const QKeySequence kAddKeys{Qt::CTRL | Qt::Key_N};
inline const QKeySequence kDeleteKeys{Qt::CTRL | Qt::Key_Delete};
inline const QKeySequence kLoadPictureKeys{Qt::CTRL | Qt::SHIFT | Qt::Key_O};
inline const QKeySequence kFindKeys{Qt::CTRL | Qt::Key_F};

// Whether the key is one of the window's that a line edit would otherwise take for itself.
bool IsWindowShortcut(const QKeyEvent& key);

// A control's tooltip with its keys: "Добавить вещь (Ctrl+N)".
QString WithShortcut(const QString& hint, const QKeySequence& keys);

}  // namespace tolvek
