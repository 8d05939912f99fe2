// SPDX-License-Identifier: GPL-3.0-or-later
// The list of keys: every command of the window with its keys, in Справка → Клавиши and in the
// manual page, so that neither leaves a key out.
#include <gtest/gtest.h>

#include <QFile>
#include <QKeySequence>
#include <QTableWidget>
#include <string>

#include "tests/ui/FindControl.h"
#include "ui/KeysBox.h"
#include "ui/WindowShortcuts.h"

namespace tolvek::test {
namespace {

QString Cell(const QTableWidget& table, int row, int column) {
  const QTableWidgetItem* item = table.item(row, column);
  return item != nullptr ? item->text() : QString();
}

TEST(KeysBox, ListsEveryCommandWithEachOfItsKeys) {
  KeysBox box;
  const auto* table = Find<QTableWidget>(box, "KeysTable");
  for (const WindowCommand command : AllCommands()) {
    const QString does = CommandDescription(command);
    SCOPED_TRACE(does.toStdString());
    ASSERT_FALSE(does.isEmpty());
    int row = 0;
    while (row < table->rowCount() && Cell(*table, row, 1) != does) ++row;
    ASSERT_LT(row, table->rowCount()) << "not listed";
    const QString keys = Cell(*table, row, 0);
    for (const QKeySequence& key : KeysOf(command)) {
      EXPECT_TRUE(keys.contains(key.toString(QKeySequence::NativeText))) << keys.toStdString();
    }
  }
}

TEST(KeysBox, TheManualPageNamesTheKeyOfEveryCommand) {
  QFile page(QStringLiteral(TOLVEK_SOURCE_DIR "/docs/man/tolvek.1"));
  ASSERT_TRUE(page.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(page.readAll());
  for (const WindowCommand command : AllCommands()) {
    const QString key = KeysOf(command).value(0).toString(QKeySequence::PortableText);
    EXPECT_TRUE(text.contains(key)) << CommandDescription(command).toStdString() << ": " << key.toStdString();
  }
}

}  // namespace
}  // namespace tolvek::test
