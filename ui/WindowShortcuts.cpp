// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/WindowShortcuts.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace tolvek {
namespace {

// Holds the keys and the Russian descriptions of the window commands, and answers whether a key
// press belongs to a command. KeysOf is the one source of keys: IsKeyOf compares a press with its
// list and WithShortcut names the first entry of that list, so a changed key reaches both.
// Standard starts from the platform's own bindings and appends the program's extra ones. Nothing
// is stored between calls except the list of commands, which is built once.
QList<QKeySequence> Standard(QKeySequence::StandardKey key, std::initializer_list<QKeySequence> also = {}) {
  QList<QKeySequence> keys = QKeySequence::keyBindings(key);
  for (const QKeySequence& more : also) {
    // A key the platform already lists is not added again, and extras go to the end, so the
    // platform's first key remains the one tooltips show.
    if (!keys.contains(more)) keys.push_back(more);
  }
  return keys;
}

}  // namespace

QList<QKeySequence> KeysOf(WindowCommand command) {
  switch (command) {
    case WindowCommand::Undo: return Standard(QKeySequence::Undo, {QKeySequence(Qt::CTRL | Qt::Key_Z)});
    case WindowCommand::Redo:
      // Where the platform's list has only Ctrl+Shift+Z, Ctrl+Y is appended, and the other way
      // round.
      return Standard(QKeySequence::Redo,
                      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    case WindowCommand::AddThing: return {QKeySequence(Qt::CTRL | Qt::Key_N)};
    case WindowCommand::DeleteThing: return {QKeySequence(Qt::CTRL | Qt::Key_Delete)};
    case WindowCommand::Save: return Standard(QKeySequence::Save, {QKeySequence(Qt::CTRL | Qt::Key_S)});
    // On a platform with no binding for this, the list is Ctrl+Shift+S alone, which then also
    // becomes the key the tooltip names.
    case WindowCommand::SaveAs: return Standard(QKeySequence::SaveAs, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)});
    case WindowCommand::OpenFile: return Standard(QKeySequence::Open, {QKeySequence(Qt::CTRL | Qt::Key_O)});
    case WindowCommand::CloseWindow: return Standard(QKeySequence::Quit, {QKeySequence(Qt::CTRL | Qt::Key_Q)});
    case WindowCommand::LoadPicture: return {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)};
    case WindowCommand::FindThing: return {QKeySequence(Qt::CTRL | Qt::Key_F)};
    case WindowCommand::ThingsTable: return {QKeySequence(Qt::CTRL | Qt::Key_T)};
    case WindowCommand::ShowProblems: return {QKeySequence(Qt::Key_F8)};
    case WindowCommand::ShowKeys: return {QKeySequence(Qt::Key_F1)};
    // Copy and Paste take just the platform's bindings, which may be several or differ from one
    // platform to another.
    case WindowCommand::Copy: return Standard(QKeySequence::Copy);
    case WindowCommand::Paste: return Standard(QKeySequence::Paste);
  }
  // Reached only by a value that is none of the enumerators; such a command has no keys, so
  // IsKeyOf is false for it.
  return {};
}

// The order is written by hand and differs from the enum's. A new command needs an entry here as
// well as a case in KeysOf and in CommandDescription. The list is built on the first call and
// lives until the program ends, so the reference may be kept.
const std::vector<WindowCommand>& AllCommands() {
  static const std::vector<WindowCommand> commands = {
      WindowCommand::OpenFile,  WindowCommand::Save,        WindowCommand::SaveAs,      WindowCommand::CloseWindow,
      WindowCommand::Undo,      WindowCommand::Redo,        WindowCommand::AddThing,    WindowCommand::DeleteThing,
      WindowCommand::FindThing, WindowCommand::LoadPicture, WindowCommand::ThingsTable, WindowCommand::ShowProblems,
      WindowCommand::ShowKeys,  WindowCommand::Copy,        WindowCommand::Paste,
  };
  return commands;
}

// The text is looked up at each call, so it follows the translator installed at that moment. The
// context string has to be the same in every case, since translations are filed under it.
QString CommandDescription(WindowCommand command) {
  switch (command) {
    case WindowCommand::Undo: return QCoreApplication::translate("WindowShortcuts", "Отменить последнее изменение");
    case WindowCommand::Redo: return QCoreApplication::translate("WindowShortcuts", "Повторить отменённое изменение");
    case WindowCommand::AddThing: return QCoreApplication::translate("WindowShortcuts", "Добавить вещь");
    case WindowCommand::DeleteThing:
      return QCoreApplication::translate("WindowShortcuts", "Удалить вещь (в поле ввода: удалить слово)");
    case WindowCommand::Save: return QCoreApplication::translate("WindowShortcuts", "Сохранить файл");
    case WindowCommand::SaveAs:
      return QCoreApplication::translate("WindowShortcuts", "Сохранить файл под другим именем");
    case WindowCommand::OpenFile: return QCoreApplication::translate("WindowShortcuts", "Открыть файл вещей");
    case WindowCommand::CloseWindow: return QCoreApplication::translate("WindowShortcuts", "Закрыть окно");
    case WindowCommand::LoadPicture:
      return QCoreApplication::translate("WindowShortcuts", "Загрузить картинку вещи из файла");
    case WindowCommand::FindThing:
      return QCoreApplication::translate("WindowShortcuts", "Найти вещь по идентификатору или названию");
    case WindowCommand::ThingsTable: return QCoreApplication::translate("WindowShortcuts", "Открыть таблицу вещей");
    case WindowCommand::ShowProblems: return QCoreApplication::translate("WindowShortcuts", "Проверить вещи файла");
    case WindowCommand::ShowKeys: return QCoreApplication::translate("WindowShortcuts", "Показать эти клавиши");
    case WindowCommand::Copy: return QCoreApplication::translate("WindowShortcuts", "Копировать ячейки таблицы");
    case WindowCommand::Paste: return QCoreApplication::translate("WindowShortcuts", "Вставить ячейки в таблицу");
  }
  return {};
}

bool IsKeyOf(WindowCommand command, const QKeyEvent& key) {
  // A key on the numeric pad carries KeypadModifier, which the table's keys lack, so it is taken
  // off before comparing; otherwise Ctrl with the pad's Delete would not match DeleteThing. The
  // other modifiers stay and must match exactly: Ctrl+Shift+S is SaveAs and not Save.
  const QKeySequence pressed(QKeyCombination(key.modifiers() & ~Qt::KeypadModifier, Qt::Key(key.key())));
  return KeysOf(command).contains(pressed);
}

QString WithShortcut(const QString& hint, WindowCommand command) {
  // value(0) gives an empty sequence for a command without keys, where first() would need a
  // non-empty list. Both texts go in through one arg call, so a "%2" within the hint is not taken
  // for a place marker.
  return QStringLiteral("%1 (%2)").arg(hint, KeysOf(command).value(0).toString(QKeySequence::NativeText));
}

}  // namespace tolvek
