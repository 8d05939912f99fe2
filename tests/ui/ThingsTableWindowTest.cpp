// SPDX-License-Identifier: GPL-3.0-or-later
// The things table beside the real main window: fill, paste and delete with the file's bytes
// checked after each and after its undo, and what each window shows of the other's changes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <string>
#include <vector>

#include "tests/support/RunProgram.h"
#include "tests/support/Sanitizers.h"
#include "tests/ui/WorkflowHarness.h"
#include "ui/EditHistory.h"
#include "ui/table/ThingsTableColumns.h"
#include "ui/table/ThingsTableWindow.h"

namespace tolvek::test {
namespace {

// Drives fill, paste, delete, copy and undo in a ThingsTableWindow opened from the main form, then
// compares the file's bytes, the message boxes and the contents of both windows with what is
// expected. The fixture writes and opens things.prt and takes the table from the form; a test
// selects cells, calls the table and reads the file back. Answers to questions are queued in
// window.boxes before the call that asks. Undo is sent as a key press, for which the table is made
// the active window. Two tests build their own WorkflowWindow, one with no file and one with
// thousands of things.
int Column(const char* key) {
  for (int column = 0; column < kTableColumnCount; ++column) {
    if (KeyOfTableColumn(column) == QString::fromUtf8(key)) return column;
  }
  ADD_FAILURE() << "no column " << key;
  return -1;
}

// A small file as a designer's editor might leave it: short sections, LF line ends, a comment.
const std::string kFile = ToCp1251(
    "; balance\n"
    "[sword]\nName=Меч\nType=5\nForce=1\nLuck=abc\nImageID=501\n"
    "[shield]\nName=Щит\nType=2\nForce=2\nImageID=201\n"
    "[axe]\nName=Топор\nForce=3\n");

class ThingsTableWindowTest : public ::testing::Test {
 protected:
  // The steps depend on each other: the file has to exist before Open, and the table pointer is
  // taken from the form only after OpenThingsTable. The test keeps a plain pointer and does not
  // delete it.
  ThingsTableWindowTest() {
    window.WriteFile("things.prt", kFile);
    window.Open("things.prt");
    window.form->OpenThingsTable();
    table = window.form->ThingsTable();
  }

  // The index is mapped into the filter, which is what the view shows. An index of the model
  // itself would not belong to the view's selection model.
  QModelIndex At(const char* identifier, int column) const {
    ThingsTableModel& model = table->Model();
    return table->Filter().mapFromSource(model.index(model.RowOfThing(ToCp1251(identifier)), column));
  }

  // Adds the cells one by one, so they need not touch. Keys are turned into columns by Column,
  // which searches the whole table and not only the stats.
  void Select(const std::vector<std::pair<const char*, const char*>>& cells) {
    QItemSelectionModel* selection = table->View().selectionModel();
    selection->clearSelection();
    for (const auto& [identifier, key] : cells) {
      const QModelIndex index = At(identifier, Column(key));
      selection->select(index, QItemSelectionModel::Select);
    }
    // clearSelection leaves the current cell where it was, so the first listed cell is made
    // current here. Pastes start from that cell. NoUpdate keeps the selection just built.
    if (!cells.empty())
      selection->setCurrentIndex(At(cells[0].first, Column(cells[0].second)), QItemSelectionModel::NoUpdate);
  }

  // Column 0 stands for the row, and the Rows flag widens it to all columns. The current cell is
  // not moved.
  void SelectRows(const std::vector<const char*>& identifiers) {
    QItemSelectionModel* selection = table->View().selectionModel();
    selection->clearSelection();
    for (const char* identifier : identifiers)
      selection->select(At(identifier, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }

  // Keys as the user presses them in the table window, which must be the active window.
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QApplication::setActiveWindow(table);
    QTest::keyClick(&table->View(), key, modifiers);
  }

  // These are raw Windows-1251 bytes, so expected texts are converted before they are compared. If
  // there are no bytes to read, the text "(none)" makes the comparison fail visibly.
  std::string Bytes() const { return window.FileBytes("things.prt").value_or("(none)"); }

  WorkflowWindow window;
  ThingsTableWindow* table = nullptr;
};

TEST_F(ThingsTableWindowTest, OpensOnTheMainWindowsFileWithTheFilterFocusedAndTheCount) {
  EXPECT_EQ(table->windowTitle(), "Вещи — things.prt");
  EXPECT_EQ(Find<QLabel>(*table, "CountLabel")->text(), "показано 3 из 3");
  EXPECT_EQ(table->focusProxy(), Find<QLineEdit>(*table, "FilterEdit"));
  // Of the three things only the shield, "Щит", contains this letter, in the other case.
  Find<QLineEdit>(*table, "FilterEdit")->setText("щ");
  EXPECT_EQ(Find<QLabel>(*table, "CountLabel")->text(), "показано 1 из 3");
  // Read from the model by row, because the filter set above now hides axe.
  EXPECT_EQ(table->Model().data(table->Model().index(2, 0), Qt::FontRole).value<QFont>().bold(), true)
      << "the main window edits the last thing, axe";
}

TEST_F(ThingsTableWindowTest, TheTypeFilterListsTheTypesInTheTypeListsOrder) {
  const auto entries = [](const QComboBox& combo) {
    std::vector<std::string> texts;
    for (int i = 0; i < combo.count(); ++i) texts.push_back(combo.itemText(i).toStdString());
    return texts;
  };
  // The expected list is taken from the main window's own combo, with the entry for all types put
  // before it.
  std::vector<std::string> expected = entries(*Find<QComboBox>(*window.form, "TypeCombo"));
  expected.insert(expected.begin(), "Все типы");
  // Spelled out as well, so that two lists wrong in the same way do not pass. "Оружие" is type 5
  // and "Броня" type 2, so the order is visibly not by number.
  ASSERT_EQ(expected, (std::vector<std::string>{"Все типы", "Оружие", "Броня"})) << "not in the order of their IDs";
  EXPECT_EQ(entries(*Find<QComboBox>(*table, "TypeFilterCombo")), expected);
}

// Not built on the fixture, whose constructor opens a file before the table.
TEST(ThingsTableWithoutFileTest, SaysHowToOpenOne) {
  WorkflowWindow window;
  window.form->OpenThingsTable();
  ThingsTableWindow* table = window.form->ThingsTable();
  EXPECT_EQ(table->windowTitle(), "Вещи");
  EXPECT_TRUE(Find<QLabel>(*table, "NoFileLabel")->isVisible());
  EXPECT_EQ(table->Model().rowCount(), 0);
}

// Fill, paste and delete, each stored as one change and undone as one step.
TEST_F(ThingsTableWindowTest, FillPasteAndDeleteWriteExactlyTheirCellsAndUndoToTheSameBytes) {
  // A case names cells or rows, one action, and either the expected file or the refusal. Empty
  // strings mean "not used", so a fill with empty text cannot be written as a case here. The
  // defaults let a case leave out what it does not need.
  struct Case {
    const char* what = "";
    std::vector<std::pair<const char*, const char*>> cells = {};  // selected, the first current
    std::vector<const char*> rows = {};                           // whole rows selected instead
    std::string fill = {};                                        // Ctrl+Enter with this text
    std::string paste = {};                                       // or a TSV block pasted
    bool remove = false;                                          // or Delete, answered yes
    std::string expected = {};                                    // the file after it (UTF-8)
    std::string refusal = {};                                     // or the message, the file unchanged
  };
  // Each case has to end with the file back at these bytes, because the next one starts from them.
  const std::string before = kFile;
  // Works on its own copy, so calls can be nested. It changes the first occurrence only, and that
  // text has to be there: with nothing found, replace would throw out_of_range.
  const auto with = [](std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  // The same text as kFile but left in UTF-8, so the cases can edit it as written. The two have to
  // be changed together, or the comparisons with the converted text break.
  const std::string utf8 =
      "; balance\n"
      "[sword]\nName=Меч\nType=5\nForce=1\nLuck=abc\nImageID=501\n"
      "[shield]\nName=Щит\nType=2\nForce=2\nImageID=201\n"
      "[axe]\nName=Топор\nForce=3\n";
  // A change is stored whole or not at all: where the shield's Type refuses "Щиты", sword's Force
  // stays 1 too. Blanks at the ends do not count when a new text is compared with the old: " Меч "
  // leaves sword's Name alone, yet goes into the shield's Force as typed. A block is matched by
  // identifier only if it has more columns than the first: "axe" alone is pasted as a value.
  const std::vector<Case> cases = {
      {.what = "fill one column",
       .cells = {{"sword", "Force"}, {"axe", "Force"}},
       .fill = "7",
       .expected = with(with(utf8, "Force=1", "Force=7"), "Force=3", "Force=7")},
      {.what = "fill a key a thing lacks adds it to its section",
       .cells = {{"shield", "Luck"}, {"axe", "Luck"}},
       .fill = "-2",
       // A new key goes at the end of its section, with the engine's line end.
       .expected = with(with(utf8, "ImageID=201\n", "ImageID=201\nLuck=-2\r\n"), "Force=3\n", "Force=3\nLuck=-2\r\n")},
      {.what = "fill with blanks at the ends writes them as typed",
       .cells = {{"sword", "Name"}},
       .fill = " Топор ",
       .expected = with(utf8, "Name=Меч", "Name= Топор ")},
      {.what = "fill with what reads back as the file's text changes nothing",
       .cells = {{"sword", "Name"}, {"shield", "Force"}},
       .fill = " Меч ",
       .expected = with(utf8, "Force=2", "Force= Меч ")},
      {.what = "fill a Type by the catalogue's name",
       .cells = {{"shield", "Type"}},
       .fill = "Оружие",
       .expected = with(utf8, "Type=2", "Type=5")},
      {.what = "a fill that would change nothing writes nothing",
       .cells = {{"sword", "Force"}},
       .fill = "1",
       .expected = utf8},
      {.what = "a Type that is neither a name nor a number is refused, naming the cell",
       .cells = {{"sword", "Force"}, {"shield", "Type"}},
       .fill = "Щиты",
       .refusal = "Ячейка «shield», Тип: «Щиты» — не целое число"},
      {.what = "a character Windows-1251 lacks is refused",
       .cells = {{"axe", "Name"}},
       .fill = "Axe ☃",
       .refusal = "Ячейка «axe», Название: в тексте есть символ «☃», которого нет в кодировке Windows-1251"},
      {.what = "paste a block from a spreadsheet",
       .cells = {{"sword", "Force"}},
       .paste = "10\n20\r\n30\r\n",
       .expected = with(with(with(utf8, "Force=1", "Force=10"), "Force=2", "Force=20"), "Force=3", "Force=30")},
      {.what = "paste across columns",
       .cells = {{"shield", "Name"}},
       .paste = "Щит II\tОружие\r\n",
       .expected = with(with(utf8, "Name=Щит", "Name=Щит II"), "Type=2", "Type=5")},
      {.what = "one value pasted into a selection fills it",
       .cells = {{"sword", "Luck"}, {"shield", "Luck"}},
       .paste = "4\r\n",
       .expected = with(with(utf8, "Luck=abc", "Luck=4"), "ImageID=201\n", "ImageID=201\nLuck=4\r\n")},
      {.what = "a block longer than the rows below is refused",
       .cells = {{"shield", "Force"}},
       .paste = "1\n2\n3\n",
       .refusal = "Вставка не помещается: в ней 3 строк, а ниже ячейки 2 строк"},
      {.what = "a block onto a column that is not stored is refused",
       .cells = {{"sword", "Осталось"}},
       .paste = "1\n",
       .refusal = "Ячейка «sword», Осталось: этот столбец не изменяется"},
      {.what = "a block whose first column names things goes to them, not to the rows below the cell",
       .cells = {{"axe", "Force"}},
       .paste = "shield\t5\r\nsword\t6\r\n",
       .expected = with(with(utf8, "Force=2", "Force=5"), "Force=1", "Force=6")},
      {.what = "named things in any letter case",
       .cells = {{"shield", "Force"}},
       .paste = "SWORD\t9\n",
       .expected = with(utf8, "Force=1", "Force=9")},
      {.what = "chosen on the identifier column, a named block lines up with the table",
       .cells = {{"sword", "Identifier"}},
       .paste = "axe\tТопорище\tОружие\r\n",
       .expected = with(with(utf8, "Name=Топор", "Name=Топорище"), "Force=3\n", "Force=3\nType=5\r\n")},
      {.what = "a header line of keys sends each column to its key, what the table works out left out",
       .cells = {{"sword", "Name"}},
       .paste = "Identifier\tLuck\tОсталось\tForce\r\naxe\t2\t99.00\t8\r\n",
       .expected = with(utf8, "Force=3\n", "Force=8\nLuck=2\r\n")},
      {.what = "an identifier alone is a value, pasted where it is put",
       .cells = {{"sword", "Name"}},
       .paste = "axe\r\n",
       .expected = with(utf8, "Name=Меч", "Name=axe")},
      {.what = "a first column that names some things of the file and not others is refused",
       .cells = {{"sword", "Force"}},
       .paste = "sword\t1\r\nmace\t2\r\n",
       .refusal = "В первом столбце вставки не все идентификаторы есть в файле: нет «mace»"},
      {.what = "a thing named twice is refused",
       .cells = {{"sword", "Force"}},
       .paste = "axe\t1\r\nAxe\t2\r\n",
       .refusal = "Вещь «Axe» названа во вставке дважды"},
      {.what = "a named block onto a column that is not stored is refused",
       .cells = {{"sword", "Осталось"}},
       .paste = "axe\t1\r\n",
       .refusal = "Ячейка «axe», Осталось: этот столбец не изменяется"},
      {.what = "delete two things",
       .rows = {"sword", "axe"},
       .remove = true,
       .expected = "; balance\n[shield]\nName=Щит\nType=2\nForce=2\nImageID=201\n"},
  };
  // The cases share one window and one file. Each relies on the one before having been refused,
  // undone or without effect.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.rows.empty()) {
      Select(c.cells);
    } else {
      SelectRows(c.rows);
    }
    // Emptied so that a refusal from an earlier case is not counted for this one.
    window.boxes.messages.clear();
    if (!c.fill.empty()) table->FillSelection(QString::fromStdString(c.fill));
    if (!c.paste.empty()) table->PasteBlock(QString::fromStdString(c.paste));
    if (c.remove) {
      // The answer has to be waiting before the call, since the question is asked inside it.
      window.boxes.questionAnswers.push_back(true);
      table->DeleteSelectedThings();
    }
    if (!c.refusal.empty()) {
      ASSERT_EQ(window.boxes.messages.size(), 1U);
      EXPECT_EQ(window.boxes.messages[0].toStdString(), c.refusal);
      EXPECT_EQ(Bytes(), before);
      // A refused change wrote nothing, so there is no step of its own to undo.
      continue;
    }
    // The text after << is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(window.boxes.messages.empty()) << window.boxes.messages.front().toStdString();
    EXPECT_TRUE(window.boxes.errors.empty());
    EXPECT_EQ(Bytes(), ToCp1251(c.expected));
    // A case that leaves the file as it was has nothing for an undo to take back, so the key press
    // is skipped.
    if (c.expected == utf8) continue;
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Bytes(), before) << "one undo step takes the whole change back, byte for byte";
    // Mostly of interest after the delete: the two things are back as rows of the table, not only
    // in the file.
    EXPECT_EQ(table->Model().rowCount(), 3);
  }
}

// A clipboard far larger than the rows below the cell is refused by its size, counted in its
// text: no cell of it is made (two million rows of cells would take hundreds of megabytes).
TEST_F(ThingsTableWindowTest, AClipboardThatCannotFitIsRefusedBeforeItsCellsAreMade) {
  constexpr int kLines = 2000000;
  // Built before RunInChild, so the clipboard's own 8 million characters, 16 MB in UTF-16, are not
  // made inside the measured call.
  const QString clipboard = QString(QStringLiteral("1\t2\n")).repeated(kLines);
  // From the shield down there are two rows, shield and axe, against two million in the clipboard.
  Select({{"shield", "Force"}});
  // The lambda checks the number of messages itself and hands the refusal back as text, which
  // arrives in paste.out.
  const ChildResult paste = RunInChild([&] {
    table->PasteBlock(clipboard);
    if (window.boxes.messages.size() != 1) return std::string("no refusal");
    return window.boxes.messages[0].toStdString();
  });
  EXPECT_EQ(paste.out, "Вставка не помещается: в ней 2000000 строк, а ниже ячейки 2 строк");
  // AddressSanitizer pads and quarantines what the refusal itself allocates.
  if (!kAddressSanitizer) {
    // The limit is 32 MB, counted in kilobytes.
    EXPECT_LT(paste.peakRssGrowthKb, 32 * 1024) << "the block was made";
  }
  EXPECT_EQ(Bytes(), kFile);
}

TEST_F(ThingsTableWindowTest, AChangeInEitherWindowShowsInTheOther) {
  // The main window edits axe; a table edit of axe shows in its editors at once.
  ASSERT_EQ(window.form->CurrentThing(), "axe");
  Select({{"axe", "Force"}});
  table->FillSelection("8");
  EXPECT_EQ(window.Editor("ForceEdit")->text(), "8");
  // Showing the table's value in the editor must not count as an edit, or the main window would
  // take the thing for changed.
  EXPECT_FALSE(window.form->HasUnstoredChanges());

  // A store from the main window (a switch after an edit) shows in the table.
  window.SetEditor("ForceEdit", "9");
  // Picking another thing is what stores the edit of axe; until then the 9 is only in the editor.
  window.Pick("sword");
  // Lets pending events be handled before the table is read.
  QApplication::processEvents();
  const QModelIndex force = table->Model().index(table->Model().RowOfThing("axe"), Column("Force"));
  EXPECT_EQ(table->Model().data(force).toString(), "9");
  EXPECT_TRUE(table->Model().data(table->Model().index(0, 0), Qt::FontRole).value<QFont>().bold())
      << "the thing being edited, sword, is marked";

  // Showing a thing in the main window from the table switches to it.
  table->View().setCurrentIndex(At("shield", kTableIdentifierColumn));
  // Works on the view's current cell, which is why that is set first.
  table->ShowCurrentInMainWindow();
  EXPECT_EQ(window.form->CurrentThing(), "shield");
}

TEST_F(ThingsTableWindowTest, EditingTheThingWithUnstoredEditsAsksFirstAndLosesNothing) {
  // axe is the thing open in the main window, so this leaves it with an edit that is not yet in
  // the file.
  window.SetEditor("NameEdit", "Секира");
  Select({{"axe", "Force"}});

  // Cancel: nothing is written, the edits stay.
  window.boxes.cancellableAnswers.push_back(Answer::Cancel);
  table->FillSelection("5");
  // The question names axe, the thing with the unstored name, and it is asked before anything is
  // written.
  EXPECT_EQ(window.boxes.cancellableQuestions.back(), "Сохранить изменения вещи «axe»?");
  EXPECT_EQ(Bytes(), kFile);
  EXPECT_EQ(window.Editor("NameEdit")->text(), "Секира");

  // Yes: the edits are stored first, then the fill; both are in the file and in the editors.
  window.boxes.cancellableAnswers.push_back(Answer::Yes);
  table->FillSelection("5");
  // Read once after both writes: the stored name and the filled Force have to stand in the file
  // together, neither having overwritten the other.
  const std::string bytes = Bytes();
  EXPECT_NE(bytes.find(ToCp1251("Name=Секира")), std::string::npos);
  EXPECT_NE(bytes.find("Force=5"), std::string::npos);
  EXPECT_EQ(window.Editor("ForceEdit")->text(), "5");
  EXPECT_EQ(window.Editor("NameEdit")->text(), "Секира");

  // A thing other than the one being edited does not ask.
  window.SetEditor("NameEdit", "Топорик");
  Select({{"sword", "Force"}});
  table->FillSelection("6");
  // Still the two questions from above. The fill touched sword, while the unstored edit belongs to
  // axe.
  EXPECT_EQ(window.boxes.cancellableQuestions.size(), 2U);
  // The name is still in the editor: a fill of another thing must not reload the one being edited.
  EXPECT_EQ(window.Editor("NameEdit")->text(), "Топорик");
}

TEST_F(ThingsTableWindowTest, DeletingTheThingBeingEditedMovesTheMainWindowOnAndUndoBringsItBack) {
  SelectRows({"axe"});
  window.boxes.questionAnswers.push_back(true);
  table->DeleteSelectedThings();
  EXPECT_EQ(window.Observe().items, (std::vector<std::string>{"sword", "shield"}));
  // axe was the last thing and the one being edited. With it gone the main window goes to the
  // first thing, not to the neighbour before it.
  EXPECT_EQ(window.form->CurrentThing(), "sword");
  Press(Qt::Key_Z, Qt::ControlModifier);
  // Events are handled before the main window's list is read again.
  QApplication::processEvents();
  EXPECT_EQ(Bytes(), kFile);
  EXPECT_EQ(window.Observe().items, (std::vector<std::string>{"sword", "shield", "axe"}));
  EXPECT_EQ(table->Model().rowCount(), 3);
}

// The table plans a fill on its own reading of the file only while that is still the file.
TEST_F(ThingsTableWindowTest, AFillAfterAnotherProgramsChangeWritesOverTheFileAsItNowStands) {
  Select({{"sword", "Force"}, {"shield", "Force"}});
  // The other program changes two values: one in a cell the fill does not touch, Luck of sword,
  // and one in a cell it does, Force of the shield.
  std::string outside = kFile;
  outside.replace(outside.find("Luck=abc"), 8, "Luck=12");
  outside.replace(outside.find("Force=2"), 7, "Force=20");
  window.WriteFile("things.prt", outside);
  table->FillSelection("7");
  // Built from the changed text and not from kFile: a fill planned on the old reading would bring
  // back "Luck=abc" and fail here.
  std::string expected = outside;
  expected.replace(expected.find("Force=1"), 7, "Force=7");
  expected.replace(expected.find("Force=20"), 8, "Force=7");
  EXPECT_TRUE(window.boxes.messages.empty()) << window.boxes.messages.front().toStdString();
  EXPECT_EQ(Bytes(), expected);
  // The table has taken in the outside change as well, not just its own fill.
  EXPECT_EQ(table->Model().CellText(table->Model().RowOfThing("sword"), Column("Luck")), "12");
  Press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Bytes(), outside) << "the undo takes back the fill alone";
}

// A fill of thousands of things is planned in parts: every cell is written, and refusals name
// the first cells refused in the table's order, whichever part holds them.
TEST(ThingsTableManyThingsTest, AFillOfThousandsOfThingsWritesEveryCellAndRefusesInTheirOrder) {
  constexpr int kThings = 7000;
  std::string file;
  std::string filled;
  // Builds the file and the expected result side by side, differing only in Force. The start
  // values run from 0 to 8, so things 7, 16, 25 and so on already hold the 7 that is filled in.
  for (int i = 0; i < kThings; ++i) {
    const std::string head = "[t" + std::to_string(i) + "]\r\nName=N" + std::to_string(i) + "\r\n";
    const std::string tail = "\r\nImageID=0\r\n";
    file += head + "Force=" + std::to_string(i % 9) + tail;
    filled += head + "Force=7" + tail;
  }
  WorkflowWindow window;
  window.WriteFile("many.prt", file);
  window.Open("many.prt");
  window.form->OpenThingsTable();
  ThingsTableWindow* table = window.form->ThingsTable();
  // Selects the column for all 7000 things, so the fill covers each row.
  table->View().selectColumn(Column("Force"));
  table->FillSelection("7");
  EXPECT_TRUE(window.boxes.messages.empty()) << window.boxes.messages.front().toStdString();
  EXPECT_EQ(window.FileBytes("many.prt"), filled);

  // Integers into ImageID, pasted from the first row down: a few rows of the second part and of
  // the third read as no number.
  QString block;
  for (int i = 0; i < kThings; ++i) {
    // Refused are 3000 to 3003 and everything from 6000 on, 4 + 1000 = 1004 cells of 7000.
    const bool refused = (i >= 3000 && i < 3004) || i >= 6000;
    block += refused ? QStringLiteral("q%1\n").arg(i) : QStringLiteral("5\n");
  }
  // The paste starts in the first row, so a block of 7000 lines just fits.
  table->View().setCurrentIndex(table->Filter().index(0, Column("ImageID")));
  // The Force column is still selected from the fill. ClearAndSelect leaves one cell, so the block
  // goes down from there.
  table->View().selectionModel()->select(table->View().currentIndex(), QItemSelectionModel::ClearAndSelect);
  table->PasteBlock(block);
  QStringList expected;
  // The message lists ten of the 1004 refused cells: the four around 3000, then the first six from
  // 6000.
  for (const int i : {3000, 3001, 3002, 3003, 6000, 6001, 6002, 6003, 6004, 6005})
    expected.push_back(QStringLiteral("Ячейка «t%1», ImageID: «q%1» — не целое число").arg(i));
  ASSERT_EQ(window.boxes.messages.size(), 1U);
  EXPECT_EQ(window.boxes.messages[0], expected.join(u'\n'));
  // The other 5996 cells held a valid 5, and none of them was written either.
  EXPECT_EQ(window.FileBytes("many.prt"), filled);
}

TEST_F(ThingsTableWindowTest, CopiesCellsAsTsvAndWholeRowsWithTheKeys) {
  // Selected with Force before Name, but the copy below comes in the table's own order of rows and
  // columns.
  Select({{"sword", "Force"}, {"shield", "Force"}, {"sword", "Name"}, {"shield", "Name"}});
  EXPECT_EQ(table->SelectionAsTsv(), "Меч\t1\r\nЩит\t2\r\n");
  SelectRows({"shield"});
  const QString rows = table->SelectionAsTsv();
  // Whole rows start with a line of keys, which a paste can use to send each column to its place.
  EXPECT_TRUE(rows.startsWith("Identifier\tName\tType\tMinDamage\tMaxDamage\tForce")) << rows.toStdString();
  // The section has no MinDamage or MaxDamage, and both are copied as 0. Type 2 is copied by its
  // name, not its number.
  EXPECT_TRUE(rows.contains("\r\nshield\tЩит\tБроня\t0\t0\t2\t"))
      << "missing stats as the window shows them" << rows.toStdString();
}

}  // namespace
}  // namespace tolvek::test
