// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QKeySequence>
#include <QList>
#include <QString>
#include <vector>

class QKeyEvent;

namespace tolvek {

// Every key of the program's windows, in one table: what each command is, and its keys.
enum class WindowCommand {
  Undo,
  Redo,
  AddThing,
  DeleteThing,
  Save,
  SaveAs,
  OpenFile,
  CloseWindow,
  LoadPicture,
  FindThing,
  ThingsTable,
  ShowProblems,
  ShowKeys,
  Copy,
  Paste,
};

// Every command, in the order the list of keys shows them.
const std::vector<WindowCommand>& AllCommands();

// What the command does, in the user's language: "Сохранить файл".
QString CommandDescription(WindowCommand command);

// The keys of the command, the first being the one a tooltip names. Undo and Redo are the
// platform's (Ctrl+Z; Ctrl+Shift+Z and Ctrl+Y both redo, whatever the platform's list).
QList<QKeySequence> KeysOf(WindowCommand command);

// Whether the key is one of the keys of the command.
bool IsKeyOf(WindowCommand command, const QKeyEvent& key);

// A control's tooltip with its keys: "Добавить вещь (Ctrl+N)".
QString WithShortcut(const QString& hint, WindowCommand command);

}  // namespace tolvek
