// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/KeysBox.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QPushButton>
#include <QStringList>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/ClassicPalette.h"
#include "ui/WindowPlacement.h"
#include "ui/WindowShortcuts.h"

namespace tolvek {

// Gathers the window's keys as pairs of texts and shows them in a read-only table of two columns.
// KeyLines goes through the commands in the order AllCommands gives, then appends the keys of the
// controls, which are written out by hand and so must be kept in step with the controls
// themselves. The KeysBox constructor calls it once and copies the pairs into table items, so an
// open box does not follow later changes.
std::vector<KeyLine> KeyLines() {
  std::vector<KeyLine> lines;
  for (const WindowCommand command : AllCommands()) {
    QStringList keys;
    // Several sequences of one command share a row, joined by ", "; a command without keys still
    // gets its row, with the first column empty.
    for (const QKeySequence& key : KeysOf(command)) keys.push_back(key.toString(QKeySequence::NativeText));
    lines.push_back({keys.join(QStringLiteral(", ")), CommandDescription(command)});
  }
  // Translates at run time what QT_TRANSLATE_NOOP only marks below. The marking is needed because
  // the translation tools cannot read a literal through a variable, and its context must stay
  // "tolvek::KeysBox", or tr finds no translation and shows the source text.
  const auto line = [&lines](const char* keys, const char* does) {
    lines.push_back({KeysBox::tr(keys), KeysBox::tr(does)});
  };
  line(QT_TRANSLATE_NOOP("tolvek::KeysBox", "Tab, Shift+Tab"),
       QT_TRANSLATE_NOOP("tolvek::KeysBox", "Перейти к следующему или предыдущему полю окна"));
  line(QT_TRANSLATE_NOOP("tolvek::KeysBox", "Стрелки, Home, End"),
       QT_TRANSLATE_NOOP("tolvek::KeysBox", "В картинках каталога: перейти к другой картинке"));
  line(QT_TRANSLATE_NOOP("tolvek::KeysBox", "Enter, Пробел"),
       QT_TRANSLATE_NOOP("tolvek::KeysBox",
                         "В картинках каталога: сделать картинку картинкой вещи; на кнопке: нажать её"));
  line(QT_TRANSLATE_NOOP("tolvek::KeysBox", "Alt+Вниз"),
       QT_TRANSLATE_NOOP("tolvek::KeysBox", "В поле файла: выбрать файл вещей"));
  line(QT_TRANSLATE_NOOP("tolvek::KeysBox", "Alt+буква"),
       QT_TRANSLATE_NOOP("tolvek::KeysBox",
                         "Открыть меню по подчёркнутой букве, в русской раскладке или на той же клавише в латинской"));
  line(QT_TRANSLATE_NOOP("tolvek::KeysBox", "Enter"),
       QT_TRANSLATE_NOOP("tolvek::KeysBox", "В таблице вещей, на идентификаторе: показать вещь в главном окне"));
  return lines;
}

KeysBox::KeysBox(QWidget* parent) : QDialog(parent) {
  setObjectName("KeysBox");
  setWindowTitle(tr("Клавиши"));
  setPalette(ClassicPalette(ButtonFaceColour()));
  const std::vector<KeyLine> lines = KeyLines();
  auto* table = new QTableWidget(static_cast<int>(lines.size()), 2, this);
  table->setObjectName("KeysTable");
  table->setAccessibleName(tr("Клавиши программы"));
  table->setHorizontalHeaderLabels({tr("Клавиши"), tr("Что делают")});
  table->verticalHeader()->hide();
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setWordWrap(true);
  for (int row = 0; row < table->rowCount(); ++row) {
    const KeyLine& line = lines[static_cast<std::size_t>(row)];
    // The table takes ownership of its items, so nothing here deletes them.
    table->setItem(row, 0, new QTableWidgetItem(line.keys));
    table->setItem(row, 1, new QTableWidgetItem(line.does));
  }
  // Measures the texts already in the column, so it has to follow the loop; the last column then
  // takes the width that is left.
  table->resizeColumnToContents(0);
  table->horizontalHeader()->setStretchLastSection(true);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  buttons->button(QDialogButtonBox::Close)->setText(tr("Закрыть"));
  // Close has the reject role in a QDialogButtonBox, so a click on it arrives as rejected, not as
  // accepted.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(table);
  layout->addWidget(buttons);
  resize(640, 480);
  // After resize, so that it works on the size just set.
  KeepWithinScreen(*this, ScreenOf(*this));
}

}  // namespace tolvek
