// SPDX-License-Identifier: GPL-3.0-or-later
// A thing's values in every state a section can hold them, shown by the main window's editors and
// by the things table's cells: both say the same.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QTest>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/ui/WorkflowHarness.h"
#include "ui/GifAnimator.h"
#include "ui/table/ThingsTableColumns.h"
#include "ui/table/ThingsTableWindow.h"

namespace tolvek::test {
namespace {

constexpr const char* kThings = "things.prt";

int ColumnOf(const char* key) {
  for (int column = 0; column < kTableColumnCount; ++column) {
    if (KeyOfTableColumn(column) == QString::fromUtf8(key)) return column;
  }
  return kTablePictureColumn;  // the picture column has no key of its own
}

struct ShownCase {
  const char* state;
  SectionText section;
  const char* column;  // the table's column, by its key
  // What the main window shows of the same value.
  std::function<QString(const WorkflowWindow&)> window;
  QString shown;  // what both show
  // What the main window shows instead, where it marks a value as missing.
  std::optional<QString> windowShown = {};
};

QString EditorText(const WorkflowWindow& w, const char* editor) { return w.Editor(editor)->text(); }

TEST(ShownValues, TheMainWindowAndTheThingsTableShowEveryStateAlike) {
  const std::vector<ShownCase> cases = {
      {"missing stat",
       {.identifier = "t", .without = {"Force"}},
       "Force",
       [](const WorkflowWindow& w) { return EditorText(w, "ForceEdit"); },
       "0",
       ""},
      {"empty stat",
       {.identifier = "t", .stats = {{"Force", ""}}},
       "Force",
       [](const WorkflowWindow& w) { return EditorText(w, "ForceEdit"); },
       ""},
      {"missing type",
       {.identifier = "t", .without = {"Type"}},
       "Type",
       [](const WorkflowWindow& w) { return w.TypeCombo()->currentText(); },
       "Оружие"},
      {"missing name",
       {.identifier = "t", .without = {"Name"}},
       "Name",
       [](const WorkflowWindow& w) { return EditorText(w, "NameEdit"); },
       "Новая вещь"},
      {"missing ImageID",
       {.identifier = "t", .imageId = 0, .without = {"ImageID"}},
       "ImageID",
       [](const WorkflowWindow& w) { return QString::number(w.form->ThingFromEditors().ImageID); },
       "0"},
      {"unknown type",
       {.identifier = "t", .type = 77},
       "Type",
       [](const WorkflowWindow& w) { return w.TypeCombo()->currentText(); },
       "Тип 77"},
      {"unknown picture",
       {.identifier = "t", .imageId = 999},
       "Picture",
       [](const WorkflowWindow& w) { return w.Find<GifAnimator>("Image")->EmptyText(); },
       "нет в каталоге: 999"},
      {"unknown picture's ImageID",
       {.identifier = "t", .imageId = 999},
       "ImageID",
       [](const WorkflowWindow& w) { return QString::number(w.form->ThingFromEditors().ImageID); },
       "999"},
  };
  for (const ShownCase& c : cases) {
    SCOPED_TRACE(c.state);
    WorkflowWindow w;
    w.WriteFile(kThings, Section(c.section));
    w.Open(kThings);
    ASSERT_EQ(w.form->CurrentThing(), "t");
    w.form->OpenThingsTable();
    ThingsTableModel& model = w.form->ThingsTable()->Model();
    const QModelIndex cell = model.index(model.RowOfThing("t"), ColumnOf(c.column));
    EXPECT_EQ(c.window(w), c.windowShown.value_or(c.shown)) << "the main window";
    // Whether the catalogue lacks a picture is known once its read, off the window's thread, told.
    model.data(cell, Qt::DecorationRole);
    (void)QTest::qWaitFor([&] { return model.data(cell, Qt::DisplayRole).toString() == c.shown; }, 10000);
    EXPECT_EQ(model.data(cell, Qt::DisplayRole).toString(), c.shown) << "the things table";
  }
}

// A thing added in the main window has no section until it is stored: the table lists it all the
// same, with the values the main window shows, and takes no edit of it until then.
TEST(ShownValues, AThingAddedAndNotStoredIsListedInTheTableAsTheMainWindowShowsIt) {
  WorkflowWindow w;
  w.WriteFile(kThings, Section({.identifier = "t"}));
  w.Open(kThings);
  w.form->OpenThingsTable();
  ThingsTableWindow& table = *w.form->ThingsTable();
  w.Add(QStringLiteral("new"));
  QCoreApplication::sendPostedEvents();
  ASSERT_EQ(w.Observe().items, (std::vector<std::string>{"t", "new"}));
  ThingsTableModel& model = table.Model();
  ASSERT_EQ(model.rowCount(), 2);
  EXPECT_EQ(Find<QLabel>(table, "CountLabel")->text(), "показано 2 из 2");
  const int row = model.RowOfThing("new");
  ASSERT_GE(row, 0);
  for (const auto& [key, editor] : {std::pair{"Name", "NameEdit"}, {"Force", "ForceEdit"}, {"Luck", "LuckEdit"}}) {
    EXPECT_EQ(model.data(model.index(row, ColumnOf(key)), Qt::DisplayRole).toString(), w.Editor(editor)->text()) << key;
  }
  EXPECT_EQ(model.data(model.index(row, ColumnOf("Type")), Qt::DisplayRole).toString(), w.TypeCombo()->currentText());
  EXPECT_FALSE(model.flags(model.index(row, ColumnOf("Force"))) & Qt::ItemIsEditable);
  EXPECT_EQ(w.FileBytes(kThings), Section({.identifier = "t"})) << "listing it writes nothing";

  w.Save();
  QCoreApplication::sendPostedEvents();
  const int stored = model.RowOfThing("new");
  ASSERT_GE(stored, 0);
  EXPECT_TRUE(model.flags(model.index(stored, ColumnOf("Force"))) & Qt::ItemIsEditable) << "stored now";
  EXPECT_EQ(model.rowCount(), 2);
}

TEST(ShownValues, AStockPictureTheCatalogueLacksIsNamedUntilAnotherPictureComes) {
  WorkflowWindow w;
  w.WriteFile(kThings, Section({.identifier = "t", .imageId = 999}) + Section({.identifier = "u"}));
  w.Open(kThings);
  w.Pick("t");
  GifAnimator* picture = w.Find<GifAnimator>("Image");
  EXPECT_EQ(picture->EmptyText(), "нет в каталоге: 999");
  w.ClickTile(0);
  EXPECT_EQ(picture->EmptyText(), "") << "a stock picture of the gallery";
  w.Pick("u");
  EXPECT_EQ(picture->EmptyText(), "") << "a thing whose picture the catalogue has";
}

}  // namespace
}  // namespace tolvek::test
