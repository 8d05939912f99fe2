#include "ui/WindowShortcuts.h"

#include <QKeyEvent>

namespace tolvek {
namespace {

QList<QKeySequence> Standard(QKeySequence::StandardKey key, std::initializer_list<QKeySequence> also = {}) {
  QList<QKeySequence> keys = QKeySequence::keyBindings(key);
  for (const QKeySequence& more : also) {
    if (!keys.contains(more)) keys.push_back(more);
  }
  return keys;
}

}  // namespace

QList<QKeySequence> KeysOf(WindowCommand command) {
  switch (command) {
    case WindowCommand::Undo: return Standard(QKeySequence::Undo, {QKeySequence(Qt::CTRL | Qt::Key_Z)});
    case WindowCommand::Redo:
      return Standard(QKeySequence::Redo,
                      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    case WindowCommand::AddThing: return {QKeySequence(Qt::CTRL | Qt::Key_N)};
    case WindowCommand::DeleteThing: return {QKeySequence(Qt::CTRL | Qt::Key_Delete)};
    case WindowCommand::Save: return Standard(QKeySequence::Save, {QKeySequence(Qt::CTRL | Qt::Key_S)});
    case WindowCommand::OpenFile: return Standard(QKeySequence::Open, {QKeySequence(Qt::CTRL | Qt::Key_O)});
    case WindowCommand::LoadPicture: return {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)};
    case WindowCommand::FindThing: return {QKeySequence(Qt::CTRL | Qt::Key_F)};
    case WindowCommand::ThingsTable: return {QKeySequence(Qt::CTRL | Qt::Key_T)};
    case WindowCommand::Copy: return Standard(QKeySequence::Copy);
    case WindowCommand::Paste: return Standard(QKeySequence::Paste);
  }
  return {};
}

bool IsKeyOf(WindowCommand command, const QKeyEvent& key) {
  const QKeySequence pressed(QKeyCombination(key.modifiers() & ~Qt::KeypadModifier, Qt::Key(key.key())));
  return KeysOf(command).contains(pressed);
}

QString WithShortcut(const QString& hint, WindowCommand command) {
  return QStringLiteral("%1 (%2)").arg(hint, KeysOf(command).value(0).toString(QKeySequence::NativeText));
}

}  // namespace tolvek
