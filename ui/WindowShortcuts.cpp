/*
 * Recognises the window's own key presses and writes tooltips that name a control's keys.
 */
#include "ui/WindowShortcuts.h"

#include <QKeyEvent>

namespace tolvek {

bool IsWindowShortcut(const QKeyEvent& key) {
  // Without the keypad flag, Ctrl+Delete on the numeric pad matches as well.
  const QKeySequence pressed(QKeyCombination(key.modifiers() & ~Qt::KeypadModifier, Qt::Key(key.key())));
  for (const QKeySequence& keys : {kUndoKeys, kRedoKeys, kOtherRedoKeys, kDeleteKeys}) {
    if (pressed == keys) return true;
  }
  return false;
}

QString WithShortcut(const QString& hint, const QKeySequence& keys) {
  return QStringLiteral("%1 (%2)").arg(hint, keys.toString(QKeySequence::NativeText));
}

}  // namespace tolvek
