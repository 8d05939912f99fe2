// SPDX-License-Identifier: GPL-3.0-or-later
// The menu bar: its menus and entries in their order, each entry doing what its button or key does
// and off while that is, the undo entries naming their step, and the Cyrillic mnemonics answering
// from the Latin layout too.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "tests/ui/WorkflowHarness.h"
#include "ui/LayoutMnemonics.h"
#include "ui/table/ThingsTableWindow.h"

namespace tolvek::test {
namespace {

// Drives the window through its menu bar, first by triggering the actions found by object name and
// then by sending real key events. The action tests queue the answers for the dialogs beforehand,
// trigger an entry, and read the result from the list, the file or the texts of the entries. The
// mnemonic tests first check the table that pairs Cyrillic and Latin letters of one key, then open
// menus and choose entries with the keys of either layout.
constexpr const char* kThings = "things.prt";

// Alt with a letter reaches the menu bar of an active window only, so the wait comes before the
// keys are sent. The helper returns void because ASSERT_TRUE needs that.
void Activate(WorkflowWindow& w) {
  w.form->show();
  QApplication::setActiveWindow(w.form.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.form.get()));
}

// "Title: entry, entry, -, entry" for each menu of the bar, separators as "-".
std::vector<std::string> MenuLines(const QMenuBar& bar) {
  // The ampersands stay in the texts, so a comparison of these lines checks the mnemonics along
  // with the wording and the order. Each title of the bar must own a menu, as its entries are read
  // without a test for null.
  std::vector<std::string> lines;
  for (const QAction* title : bar.actions()) {
    std::string line = title->text().toStdString() + ":";
    for (const QAction* entry : title->menu()->actions()) {
      line += " " + (entry->isSeparator() ? std::string("-") : entry->text().toStdString());
    }
    lines.push_back(line);
  }
  return lines;
}

QAction* Entry(const WorkflowWindow& w, const char* objectName) {
  auto* action = w.form->findChild<QAction*>(objectName);
  EXPECT_NE(action, nullptr) << objectName;
  return action;
}

TEST(MenuBar, HoldsTheWindowsCommandsInRussianWithTheirMnemonics) {
  WorkflowWindow w;
  EXPECT_EQ(MenuLines(*w.form->menuBar()),
            (std::vector<std::string>{
                "&Файл: &Открыть… &Недавние &Сохранить Сохранить &как… - &Закрыть",
                "&Правка: &Отменить &Повторить - &Добавить вещь… &Удалить вещь &Найти вещь…",
                "&Вид: &Таблица вещей &Проверка",
                "&Справка: &Клавиши &О программе",
            }));
}

// Each entry does what its button does, and is off while the button is.
TEST(MenuBar, EntriesFollowTheirButtonsAndDoWhatTheyDo) {
  WorkflowWindow w;
  // The file exists on disk but is not open yet, so the first loop checks that the entries depend
  // on an open file.
  w.WriteFile(kThings, Section({.identifier = "sword"}));
  for (const char* name : {"SaveAction", "SaveAsAction", "AddAction", "DeleteAction", "FindAction", "ProblemsAction"}) {
    EXPECT_FALSE(Entry(w, name)->isEnabled()) << name << " without a file";
  }
  // The dialog takes its answer while trigger() runs, so the answer has to be queued first; the
  // same holds for the name and the delete question below.
  w.boxes.fileAnswers.push_back(w.Path(kThings));
  Entry(w, "OpenAction")->trigger();
  ASSERT_EQ(w.Observe().current, "sword");
  for (const char* name : {"SaveAction", "SaveAsAction", "AddAction", "DeleteAction", "FindAction", "ProblemsAction"}) {
    EXPECT_TRUE(Entry(w, name)->isEnabled()) << name << " with a file";
  }
  w.boxes.inputAnswers.push_back(QStringLiteral("axe"));
  Entry(w, "AddAction")->trigger();
  EXPECT_EQ(w.Observe().items, (std::vector<std::string>{"sword", "axe"}));
  Entry(w, "SaveAction")->trigger();
  EXPECT_NE(w.FileBytes(kThings)->find("[axe]"), std::string::npos) << "saved";
  w.boxes.questionAnswers.push_back(true);
  // The add has made "axe" the selected row, so it is the one deleted and "sword" remains.
  Entry(w, "DeleteAction")->trigger();
  EXPECT_EQ(w.Observe().items, (std::vector<std::string>{"sword"}));
  EXPECT_NE(Entry(w, "UndoAction")->text().indexOf(QStringLiteral("&Отменить «")), -1)
      << Entry(w, "UndoAction")->text().toStdString() << ": names the step";
  Entry(w, "ThingsTableAction")->trigger();
  EXPECT_NE(w.form->ThingsTable(), nullptr);
}

TEST(MenuBar, UndoAndRedoNameTheirStep) {
  WorkflowWindow w;
  w.WriteFile(kThings, Section({.identifier = "sword"}));
  w.Open(kThings);
  // With no step to undo or redo, the entries carry their bare names without quotes.
  EXPECT_EQ(Entry(w, "UndoAction")->text(), "&Отменить");
  EXPECT_EQ(Entry(w, "RedoAction")->text(), "&Повторить");
  TypeKeys(w.Editor("ForceEdit"), QStringLiteral("5"));
  const QString undo = Entry(w, "UndoAction")->text();
  EXPECT_TRUE(undo.startsWith(QStringLiteral("&Отменить «")) && undo.endsWith(u'»')) << undo.toStdString();
  Entry(w, "UndoAction")->trigger();
  // The prefix "&Отменить «" is 11 characters long (the ampersand, 8 letters, a space and the
  // quote), so mid(11) leaves the name of the step with its closing quote.
  EXPECT_EQ(Entry(w, "RedoAction")->text(), QStringLiteral("&Повторить «") + undo.mid(11)) << "the same step";
}

TEST(LayoutMnemonics, PairTheLettersOfOneKeyInBothLayouts) {
  // Both "ф" and "Ф" pair with "a": the way to Latin ignores the letter's case. The last three
  // pairs are letters whose Latin key holds a punctuation mark.
  const std::pair<char16_t, char16_t> keys[] = {{u'ф', u'a'}, {u'Ф', u'a'}, {u'п', u'g'}, {u'в', u'd'},
                                                {u'с', u'c'}, {u'ё', u'`'}, {u'ж', u';'}, {u'ю', u'.'}};
  for (const auto& [cyrillic, latin] : keys) {
    EXPECT_EQ(LatinOnKeyOf(QChar(cyrillic)), QChar(latin)) << int(cyrillic);
    // The way back cannot know the case and gives the small letter: "Ф" goes to "a" and returns as
    // "ф".
    EXPECT_EQ(CyrillicOnKeyOf(QChar(latin)), QChar(cyrillic).toLower()) << char(latin);
  }
  // A digit has no partner in either direction, and the result tests as false.
  EXPECT_FALSE(LatinOnKeyOf(u'7'));
  EXPECT_FALSE(CyrillicOnKeyOf(u'7'));
}

// A key pressed as a layout gives it: its key code and its text.
struct Press {
  // An int rather than Qt::Key, since the Cyrillic keys are given by their character codes; it is
  // cast when the event is sent.
  int key;
  QString text;
};

// The done check is polled until it holds or the time runs out, so it must only look at the window
// and change nothing.
struct MnemonicCase {
  const char* what;
  Press menuKey;   // with Alt, from the window
  Press entryKey;  // in the open menu
  const char* menu;
  std::function<bool(const WorkflowWindow&)> done;
};

TEST(LayoutMnemonics, OpenTheMenusAndChooseTheirEntriesFromEitherLayout) {
  // The Latin cases press the key on which the Cyrillic mnemonic lies: A is ф for Файл and J is о
  // for Открыть, C and R are с and к for Справка and Клавиши, D and N are в and т for Вид and
  // Таблица вещей.
  const MnemonicCase cases[] = {
      {"Russian layout, Alt+Ф then О",
       {0x0424, "ф"},
       {0x041E, "о"},
       "FileMenu",
       [](const WorkflowWindow& w) { return w.boxes.fileRequests.size() == 1; }},
      {"Latin layout, Alt+A then J",
       {Qt::Key_A, "a"},
       {Qt::Key_J, "j"},
       "FileMenu",
       [](const WorkflowWindow& w) { return w.boxes.fileRequests.size() == 1; }},
      {"Latin layout, Alt+C then R",
       {Qt::Key_C, "c"},
       {Qt::Key_R, "r"},
       "HelpMenu",
       [](const WorkflowWindow& w) { return w.boxes.modalDialogs == std::vector<QString>{"KeysBox"}; }},
      {"Latin layout, Alt+D then N",
       {Qt::Key_D, "d"},
       {Qt::Key_N, "n"},
       "ViewMenu",
       [](const WorkflowWindow& w) { return w.form->ThingsTable() != nullptr; }},
  };
  for (const MnemonicCase& c : cases) {
    SCOPED_TRACE(c.what);
    WorkflowWindow w;
    // The file dialog is answered as cancelled; that it was asked for is proof enough that the
    // entry was chosen.
    w.boxes.fileAnswers.push_back(std::nullopt);
    // A modal box returns at once, so that the keys box does not hold up the test.
    w.boxes.onModal = [](QDialog&) { return 0; };
    Activate(w);
    QTest::sendKeyEvent(QTest::Click, w.form.get(), Qt::Key(c.menuKey.key), c.menuKey.text, Qt::AltModifier);
    auto* menu = w.form->findChild<QMenu*>(c.menu);
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 2000)) << "the menu opens";
    // The open menu gets this key itself, without Alt, as a user would press it after the menu has
    // dropped down.
    QTest::sendKeyEvent(QTest::Click, menu, Qt::Key(c.entryKey.key), c.entryKey.text, Qt::NoModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return c.done(w); }, 2000)) << "the entry was chosen";
    if (w.form->ThingsTable() != nullptr) w.form->ThingsTable()->close();
  }
}

}  // namespace
}  // namespace tolvek::test
