// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo across the window: one history of every edit, store, addition and deletion.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QUndoStack>
#include <functional>
#include <string>
#include <vector>

#include "model/ThingStore.h"
#include "tests/support/SampleGifs.h"
#include "tests/ui/WorkflowHarness.h"
#include "ui/EditHistory.h"

namespace tolvek::test {
namespace {

// Drives the main window through edits, switches, additions and deletions, then steps its history
// back and forth and compares the file and the window with what they were. The longest test
// records a snapshot after each step and expects undo and redo to pass through the same snapshots.
// The others take one matter each: which history a key or menu reaches, how typing merges, when
// the history ends, a write that fails, and a change recorded from outside the window. Tests that
// send Ctrl+Z first make the window active, as Qt's shortcuts depend on it.
constexpr const char* kThings = "things.prt";

// The tests lean on these values: opening a file shows its last thing, so c comes first where it
// is present, and Force 2 and Luck 1 are what undo must bring back. The armour b also has a type
// and a picture.
const SectionText kAxe{.identifier = "a", .name = "Топор", .id = 20001, .stats = {{"Force", "2"}}};
const SectionText kMail{.identifier = "b", .name = "Кольчуга", .id = 20002, .type = kArmour, .imageId = kMailPicture};
const SectionText kClub{.identifier = "c", .name = "Дубина", .id = 20003, .stats = {{"Luck", "1"}}};

// Types into the editor as the user does: what it shows is replaced by the typed keys.
void Type(WorkflowWindow& w, const char* editor, const char* utf8) {
  QLineEdit* edit = w.Editor(editor);
  // A disabled editor would ignore the keys, and the test would go on as if the text had been
  // typed.
  ASSERT_TRUE(edit->isEnabled()) << editor;
  edit->selectAll();
  TypeKeys(edit, QString::fromUtf8(utf8));
}

void Trigger(WorkflowWindow& w, const char* action) { w.Find<QAction>(action)->trigger(); }

// What the file and the window show after a step.
struct WindowState {
  std::string bytes;
  Observed observed;
  std::vector<std::string> texts;  // NameEdit, ForceEdit, LuckEdit
  std::int32_t imageId = 0;
  int type = 0;
  bool unstored = false;
};

WindowState StateOf(WorkflowWindow& w) {
  WindowState s;
  // A missing file becomes a text that no things file equals, so it shows up as a difference and
  // doesn't throw.
  s.bytes = w.FileBytes(kThings).value_or("(none)");
  s.observed = w.Observe();
  for (const char* editor : {"NameEdit", "ForceEdit", "LuckEdit"})
    s.texts.push_back(w.Editor(editor)->text().toStdString());
  s.imageId = w.form->CurrentImageID();
  s.type = w.TypeCombo()->currentData().toInt();
  s.unstored = w.form->HasUnstoredChanges();
  return s;
}

void ExpectState(const WindowState& actual, const WindowState& expected, const std::string& where) {
  SCOPED_TRACE(where);
  EXPECT_EQ(actual.bytes, expected.bytes) << "the file's bytes";
  EXPECT_EQ(actual.observed, expected.observed);
  EXPECT_EQ(actual.texts, expected.texts);
  EXPECT_EQ(actual.imageId, expected.imageId);
  EXPECT_EQ(actual.type, expected.type);
  EXPECT_EQ(actual.unstored, expected.unstored);
}

struct Step {
  const char* what;
  std::function<void(WorkflowWindow&)> act;
};

// states[i] is the window and file after i steps, with states[0] taken before the first. The 15
// steps give 16 states, so undo starts at i = 15 and expects states[14], the state before "a last
// switch".
TEST(UndoRedo, WalksTheWholeHistoryBackAndForthThroughEveryStateOfTheFileAndTheWindow) {
  WorkflowWindow w;
  const QString customPicture = w.Path("own.gif");
  w.WriteFile("own.gif", SolidGif(12, 14, 3));
  w.WriteFile(kThings, Sections({kAxe, kMail, kClub}));
  w.Open(kThings);
  ASSERT_EQ(w.Observe().current, "c");

  // The order is part of the test, as each step acts on what the one before left. The first four
  // change c without storing it, the switch to a stores c, adding "new" stores a, and the switch
  // to b stores "new" before b is deleted.
  const Step steps[] = {
      {"typed into an editor", [](WorkflowWindow& x) { Type(x, "ForceEdit", "12"); }},
      {"typed a Cyrillic name", [](WorkflowWindow& x) { Type(x, "NameEdit", "Кинжал"); }},
      {"another type", [](WorkflowWindow& x) { x.PickType(kArmour); }},
      {"a gallery tile", [](WorkflowWindow& x) { x.ClickTile(0); }},
      {"a switch that stores the thing", [](WorkflowWindow& x) { x.Pick("a"); }},
      {"typed into the next thing", [](WorkflowWindow& x) { Type(x, "LuckEdit", "3"); }},
      {"an added thing, the thing left stored", [](WorkflowWindow& x) { x.Add(QStringLiteral("new")); }},
      {"typed into the added thing", [](WorkflowWindow& x) { Type(x, "ForceEdit", "7"); }},
      {"a switch that stores the added thing", [](WorkflowWindow& x) { x.Pick("b"); }},
      {"a deleted thing", [](WorkflowWindow& x) { x.Delete(true); }},
      {"a custom picture",
       [&](WorkflowWindow& x) {
         // The answer must be queued before the action runs, because the action asks for the
         // picture's file while it is being triggered.
         x.boxes.pictureAnswers.push_back(customPicture);
         Trigger(x, "LoadPictureAction");
       }},
      {"a save", [](WorkflowWindow& x) { x.Save(); }},
      {"no picture", [](WorkflowWindow& x) { Trigger(x, "RemovePictureAction"); }},
      {"the budget total", [](WorkflowWindow& x) { Type(x, "SumStatesEdit", "90"); }},
      {"a last switch", [](WorkflowWindow& x) { x.Pick("c"); }},
  };
  QUndoStack& stack = w.form->History().Stack();
  std::vector<WindowState> states = {StateOf(w)};
  std::size_t held = 0;
  for (const Step& step : steps) {
    step.act(w);
    states.push_back(StateOf(w));
    // After the first step there are two states and the index must be 1. A step that added
    // nothing, or was split into two entries, fails here and not later as a puzzling mismatch.
    ASSERT_EQ(stack.index(), static_cast<int>(states.size() - 1)) << step.what << " is one step of the history";
    const std::size_t now = w.form->History().HeldBytes();
    EXPECT_GT(now, held) << step.what << " counts against the history's bound";
    if (std::string_view(step.what) == "a custom picture") {
      // The history has to hold the picture itself to redo this step, so the count grows by at
      // least the GIF's size.
      EXPECT_GE(now - held, SolidGif(12, 14, 3).size());
    }
    held = now;
  }
  EXPECT_TRUE(w.boxes.errors.empty());

  // Stops at 1, as states[i - 1] is the target; i is unsigned and must not go below zero.
  for (std::size_t i = states.size() - 1; i > 0; --i) {
    stack.undo();
    ExpectState(StateOf(w), states[i - 1], std::string("undone: ") + steps[i - 1].what);
  }
  EXPECT_FALSE(stack.canUndo());
  for (std::size_t i = 1; i < states.size(); ++i) {
    stack.redo();
    ExpectState(StateOf(w), states[i], std::string("redone: ") + steps[i - 1].what);
  }
  EXPECT_FALSE(stack.canRedo());
  EXPECT_TRUE(w.boxes.errors.empty());
}

TEST(UndoRedo, DeleteNamesTheThingAndItsUndoBringsBackTheSectionAndTheListItem) {
  WorkflowWindow w;
  const std::string original = Sections({kAxe, kMail, kClub});
  w.WriteFile(kThings, original);
  w.Open(kThings);
  w.Pick("b");
  w.Delete(true);
  EXPECT_EQ(w.boxes.shown.back(), "question: Удаление: Удалить вещь «b»?");
  EXPECT_EQ(w.FileBytes(kThings), Sections({kAxe, kClub}));
  EXPECT_EQ(w.Observe().items, (std::vector<std::string>{"a", "c"}));

  QApplication::setActiveWindow(w.form.get());
  // Sent to the window itself and not to an editor, whose own undo would come first.
  QTest::keyClick(w.form.get(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(w.FileBytes(kThings), original) << "the section back at its place, byte for byte";
  const Observed back = w.Observe();
  EXPECT_EQ(back.items, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(back.current, "b");
  EXPECT_EQ(w.Editor("NameEdit")->text(), "Кольчуга");
  EXPECT_FALSE(w.form->HasUnstoredChanges());
}

// Two histories meet here: the editor's own and the window's. Force goes 2 to 5 and the name from
// Топор to Секира; in the Force editor Ctrl+Z gives 2 and leaves the name, while the same key in
// the list takes back the name, the window's latest change.
TEST(UndoRedo, CtrlZInAnEditorUndoesItsOwnTypingFirstThenTheWindowsHistoryAndBothRedoKeysRedo) {
  WorkflowWindow w;
  w.WriteFile(kThings, Sections({kAxe}));
  w.Open(kThings);
  QApplication::setActiveWindow(w.form.get());
  Type(w, "ForceEdit", "5");
  Type(w, "NameEdit", "Секира");
  QLineEdit* force = w.Editor("ForceEdit");
  force->setFocus();
  QTest::keyClick(force, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(force->text(), "2") << "this editor's own typing first";
  EXPECT_EQ(w.Editor("NameEdit")->text(), "Секира");
  QTest::keyClick(force, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(force->text(), "5") << "and its own redo";

  // The list has no typing of its own, so from here the key reaches the window's history.
  QWidget* list = w.ThingCombo();
  list->setFocus();
  QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(w.Editor("NameEdit")->text(), "Топор") << "the window's last change";
  QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(force->text(), "2");
  // With both edits undone the window again shows what the file holds, so there is nothing to
  // store.
  EXPECT_FALSE(w.form->HasUnstoredChanges());
  // Loaded again by the undo, the editor has nothing of its own: the window's history redoes.
  force->setFocus();
  QTest::keyClick(force, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(force->text(), "5");
  // The second redo key, going on where the first stopped: Force came back, now the name.
  QTest::keyClick(force, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(w.Editor("NameEdit")->text(), "Секира");
}

TEST(UndoRedo, TheEditorsContextMenuUndoesAndRedoesInTheWindowsHistory) {
  WorkflowWindow w;
  w.WriteFile(kThings, Sections({kAxe}));
  w.Open(kThings);
  Type(w, "ForceEdit", "5");
  Type(w, "LuckEdit", "4");
  QLineEdit* force = w.Editor("ForceEdit");
  // Shown again, the editors have nothing of their own to undo: the menu undoes the window's changes.
  for (int i = 0; i < 2; ++i) w.form->History().Undo();
  for (int i = 0; i < 2; ++i) w.form->History().Redo();
  // The menu is looked up after sendEvent returns, so it has to be shown without blocking; a menu
  // run in its own event loop would hang the test here.
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), force->mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(force, &event);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  QAction* undo = nullptr;
  for (QAction* action : menu->actions()) {
    // Found by object name, which doesn't depend on the language of the menu's text.
    if (action->objectName() == "edit-undo") undo = action;
  }
  ASSERT_NE(undo, nullptr);
  EXPECT_TRUE(undo->isEnabled());
  undo->trigger();
  menu->close();
  // The menu belongs to the Force editor, yet it takes back the change in the Luck editor, because
  // that was the last in the window's history. Force keeps its 5.
  EXPECT_EQ(w.Editor("LuckEdit")->text(), "0") << "the window's last change";
  EXPECT_EQ(force->text(), "5");
}

// Three keys replace 2 with 123 and make one entry; Backspace gives 12 and joins it. A single undo
// then goes straight to 2, not through 12 or 123.
TEST(UndoRedo, TypingInOneEditorIsOneStepAndTypingItBackLeavesNone) {
  WorkflowWindow w;
  w.WriteFile(kThings, Sections({kAxe}));
  w.Open(kThings);
  QUndoStack& stack = w.form->History().Stack();
  Type(w, "ForceEdit", "123");
  EXPECT_EQ(stack.count(), 1);
  QTest::keyClick(w.Editor("ForceEdit"), Qt::Key_Backspace);
  EXPECT_EQ(stack.count(), 1) << "merged while typing";
  stack.undo();
  EXPECT_EQ(w.Editor("ForceEdit")->text(), "2");
}

TEST(UndoRedo, TheHistoryEndsWhenAnotherFileIsOpened) {
  WorkflowWindow w;
  w.WriteFile(kThings, Sections({kAxe}));
  w.WriteFile("other.prt", Sections({kClub}));
  w.Open(kThings);
  Type(w, "ForceEdit", "5");
  w.Pick("a");
  // Shows there was a history to lose; otherwise the checks after the second opening would pass
  // with nothing proved.
  EXPECT_TRUE(w.form->History().Stack().canUndo());
  w.Open("other.prt");
  EXPECT_FALSE(w.form->History().Stack().canUndo());
  EXPECT_FALSE(w.form->History().Stack().canRedo());
}

// The typing into c and the switch that stores it are two steps, so the index is 2. The refused
// undo must leave it there, with the file and the shown thing unchanged, so the user can try
// again.
TEST(UndoRedo, AnUndoThatCannotWriteTheFileSaysSoAndStaysToBeUndone) {
  WorkflowWindow w;
  w.WriteFile(kThings, Sections({kAxe, kClub}));
  w.Open(kThings);
  Type(w, "ForceEdit", "5");
  w.Pick("a");
  const std::string stored = w.FileBytes(kThings).value();
  {
    // Lives for the key press alone: the block ends before the checks and before the window is
    // destroyed.
    ReadOnlyFolder readOnly(w.folder.path());
    QApplication::setActiveWindow(w.form.get());
    QTest::keyClick(w.form.get(), Qt::Key_Z, Qt::ControlModifier);
  }
  // Asserted, not just expected, because the next line reads the first error.
  ASSERT_EQ(w.boxes.errors.size(), 1u);
  EXPECT_TRUE(w.boxes.errors[0].startsWith(QStringLiteral("Не удалось записать файл вещей «")))
      << w.boxes.errors[0].toStdString();
  EXPECT_EQ(w.FileBytes(kThings), stored);
  EXPECT_EQ(w.form->History().Stack().index(), 2);
  EXPECT_EQ(w.Observe().current, "a");
}

// As another window of the program records its stored changes: the window showing the thing
// shows it as each undo and redo leaves it.
TEST(UndoRedo, AStoredChangeRecordedByAnotherWindowIsUndoneAndTheThingShownAfresh) {
  WorkflowWindow w;
  w.WriteFile(kThings, Sections({kAxe, kClub}));
  w.Open(kThings);
  ASSERT_EQ(w.Observe().current, "c");
  const std::string original = w.FileBytes(kThings).value();

  ThingStoreHooks hooks;
  hooks.NewThingID = [] { return 20009; };
  hooks.PictureByID = [](std::int32_t) { return std::optional<std::string>(); };
  ThingStore other(hooks);
  other.OpenThingsFile(w.Path(kThings).toStdString());
  other.ListThings();
  // Both things the other store changes: c is edited and a erased. The same list is used before
  // and after, so the two captures match up.
  const std::vector<std::string> ids = {"a", "c"};
  // Has to be taken before the first write, as the undo restores the file from it.
  std::vector<SectionState> before = other.CaptureSections(ids);
  Thing changed = other.LoadThing("c").thing;
  changed.Stats[6] = "9";  // Luck
  other.StoreThing("c", changed);
  other.EraseThing("a");
  // The change is already in the file when it is recorded. The second capture is taken here, after
  // both writes, and is what redo returns to.
  w.form->History().RecordStoredChange(QStringLiteral("Таблица"), std::move(before), other.CaptureSections(ids));
  const std::string after = w.FileBytes(kThings).value();

  w.form->History().Stack().undo();
  // One undo reverses both writes: a is back at its place and c has Luck 1, byte for byte.
  EXPECT_EQ(w.FileBytes(kThings), original);
  EXPECT_EQ(w.Editor("LuckEdit")->text(), "1") << "the thing shown as restored";
  w.form->History().Stack().redo();
  EXPECT_EQ(w.FileBytes(kThings), after);
  EXPECT_EQ(w.Editor("LuckEdit")->text(), "9");
  EXPECT_FALSE(w.form->HasUnstoredChanges());
  EXPECT_TRUE(w.boxes.errors.empty());
}

}  // namespace
}  // namespace tolvek::test
