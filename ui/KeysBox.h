// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QDialog>
#include <QString>
#include <vector>

namespace tolvek {

// One line of the list of keys: the keys, as the platform writes them, and what they do.
struct KeyLine {
  QString keys;
  QString does;
};

// Every key of the program's windows: each command of the command table with its keys, then the
// keys of the controls themselves (the gallery, the file box, the menus, the table).
std::vector<KeyLine> KeyLines();

// The box of Справка → Клавиши: the key lines in a table (KeysTable), and "Закрыть".
class KeysBox : public QDialog {
  Q_OBJECT

 public:
  explicit KeysBox(QWidget* parent = nullptr);
};

}  // namespace tolvek
