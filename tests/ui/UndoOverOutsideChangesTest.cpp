// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo write the file as a store does: another program's change of the thing a step
// restores is never written over without the question a store asks, and changes of other things
// survive every step, whichever window (the main window or the things table) asks for it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTableView>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "ini/IniFile.h"
#include "sheet/ThingColumns.h"
#include "tests/ui/WorkflowHarness.h"
#include "ui/EditHistory.h"
#include "ui/table/ThingsTableEdits.h"
#include "ui/table/ThingsTableWindow.h"

namespace tolvek::test {
namespace {

// Makes a change of alpha in the program, lets a second writer change the same file, then undoes
// and redoes, checking the questions asked and the bytes left. The tests combine two tables: the
// steps that store a change, and the windows whose Ctrl+Z undoes it. The fixture holds one window
// and the file's first bytes, and every combination starts again from those bytes. The sequence
// matters: the step has to be stored first and the outside write has to follow it, so that undo
// finds a file that differs from what the step left.
constexpr const char* kThings = "things.prt";
const SectionText kAlpha{.identifier = "alpha", .name = "Альфа", .id = 20001, .stats = {{"Force", "2"}}};
const SectionText kBeta{.identifier = "beta", .name = "Бета", .id = 20002, .stats = {{"Luck", "1"}}};
// Compared with the whole list of boxes shown, so a second question or another wording fails the
// test.
const std::string kQuestion = "changed?: Вещь «alpha» изменена на диске другой программой.";

// A change of alpha that reaches the file, and so the history.
struct StoredStep {
  const char* what;
  std::function<void(WorkflowWindow&)> make;
};

// After any of these the file no longer holds Force=2 for alpha: it has 9, or no such section.
// Reading 2 again therefore proves that the undo reached the file.
const StoredStep kSteps[] = {
    {"a switch's store",
     [](WorkflowWindow& w) {
       w.Pick("alpha");
       w.SetEditor("ForceEdit", "9");
       // Typing and switching are separate steps of the history. The switch is the one that
       // stores, and being the last it is the one a single undo takes back.
       w.Pick("beta");
     }},
    {"a table cell",
     [](WorkflowWindow& w) {
       const std::size_t force = sheet::FindColumn("Force").value();
       w.form->ThingsTable()->Edits().WriteCells(QStringLiteral("Ввод"), {{"alpha", force, QStringLiteral("9")}});
     }},
    {"a deletion",
     [](WorkflowWindow& w) {
       w.Pick("alpha");
       w.Delete(true);
     }},
};

// Which window's key undoes.
struct UndoKey {
  const char* what;
  std::function<void(WorkflowWindow&)> press;
};

void PressIn(QWidget* window, QWidget* target, Qt::KeyboardModifiers modifiers, Qt::Key key) {
  // Both windows answer Ctrl+Z, and Qt matches a window's shortcuts against the active window, so
  // the intended one is made active before the key is sent.
  QApplication::setActiveWindow(window);
  QTest::keyClick(target, key, modifiers);
}

const UndoKey kUndoKeys[] = {
    {"Ctrl+Z in the main window",
     [](WorkflowWindow& w) { PressIn(w.form.get(), w.ThingCombo(), Qt::ControlModifier, Qt::Key_Z); }},
    {"Ctrl+Z in the table",
     [](WorkflowWindow& w) {
       ThingsTableWindow* table = w.form->ThingsTable();
       PressIn(table, &table->View(), Qt::ControlModifier, Qt::Key_Z);
     }},
};

// Another program (it takes no lock of ours) writes one key of one thing.
void WriteOutside(WorkflowWindow& w, const char* identifier) {
  ini::IniFile other(w.Path(kThings).toStdString());
  other.WriteString(identifier, "Spite", "77");
}

class UndoOverOutsideChange : public ::testing::Test {
 protected:
  void SetUp() override {
    w.WriteFile(kThings, Sections({kAlpha, kBeta}));
    w.Open(kThings);
    w.form->OpenThingsTable();
    // Read after the window has opened the file; each later step starts from exactly these bytes.
    before = *w.FileBytes(kThings);
  }

  std::string Bytes() const { return w.FileBytes(kThings).value_or("(none)"); }
  // Counts the steps now done: an undo that went through would lower it by one.
  int Index() { return w.form->History().Stack().index(); }
  // The file as at first, opened afresh with the table, the step made, then another program's
  // change of that thing.
  void MakeStepThenWriteOutside(const StoredStep& step, const char* identifier) {
    // Opening the file again starts a new history, so steps of an earlier round can't be undone in
    // this one.
    w.WriteFile(kThings, before);
    w.Open(kThings);
    w.form->OpenThingsTable();
    step.make(w);
    // A step that never reached the file would leave the undo nothing to restore, and the checks
    // after it would mean nothing.
    ASSERT_NE(Bytes(), before);
    WriteOutside(w, identifier);
  }

  WorkflowWindow w;
  std::string before;
};

TEST_F(UndoOverOutsideChange, OfTheSameThingAsksAndCancelLeavesTheFileAndTheHistory) {
  for (const StoredStep& step : kSteps) {
    for (const UndoKey& key : kUndoKeys) {
      SCOPED_TRACE(std::string(step.what) + ", " + key.what);
      MakeStepThenWriteOutside(step, "alpha");
      const std::string outside = Bytes();
      const int index = Index();
      // The deletion step has put its own confirmation in this list, which would spoil the exact
      // comparison below.
      w.boxes.shown.clear();
      w.boxes.outsideChangeAnswers = {OutsideChangeAnswer::Cancel};

      key.press(w);
      EXPECT_EQ(w.boxes.shown, std::vector<std::string>{kQuestion});
      EXPECT_EQ(Bytes(), outside) << "Spite=77 is still there";
      EXPECT_EQ(Index(), index) << "the step is still to be undone";
      EXPECT_TRUE(w.form->History().CanUndo());
    }
  }
}

// Overwriting brings back alpha's whole section and not just the changed key: Force goes from 9
// (or nothing, after the deletion) to 2, and Spite from 77 to 0.
TEST_F(UndoOverOutsideChange, OfTheSameThingIsOverwrittenOnlyWhenTheUserSaysSo) {
  for (const StoredStep& step : kSteps) {
    SCOPED_TRACE(step.what);
    MakeStepThenWriteOutside(step, "alpha");
    w.boxes.outsideChangeAnswers = {OutsideChangeAnswer::Overwrite};
    w.form->History().Undo();
    EXPECT_EQ(w.boxes.outsideChangeQuestions.size(), 1u);
    ini::IniFile file(w.Path(kThings).toStdString());
    EXPECT_EQ(file.ReadString("alpha", "Force", ""), "2") << "undone";
    EXPECT_EQ(file.ReadString("alpha", "Spite", ""), "0") << "the user chose to write over it";
    // Emptied so that the check after the redo counts just the redo's questions, and the next step
    // starts from none.
    w.boxes.outsideChangeQuestions.clear();
    w.form->History().Redo();
    EXPECT_TRUE(w.boxes.outsideChangeQuestions.empty()) << "nothing changed outside since";
    ini::IniFile redone(w.Path(kThings).toStdString());
    // Redoing the deletion removes the section, so the read gives its default, "none". The
    // std::string makes this a comparison of text and not of two pointers.
    EXPECT_EQ(redone.ReadString("alpha", "Force", "none"), step.what == std::string("a deletion") ? "none" : "9");
  }
}

// Choosing the disk's version leaves the file as the other program wrote it and drops both
// directions of the history, since its steps start from a state that was given up.
TEST_F(UndoOverOutsideChange, OfTheSameThingLoadedFromDiskKeepsTheFileAndEndsTheHistory) {
  for (const StoredStep& step : kSteps) {
    SCOPED_TRACE(step.what);
    MakeStepThenWriteOutside(step, "alpha");
    const std::string outside = Bytes();
    w.boxes.outsideChangeAnswers = {OutsideChangeAnswer::LoadFromDisk};
    w.form->History().Undo();
    EXPECT_EQ(Bytes(), outside);
    EXPECT_FALSE(w.form->History().CanUndo()) << "the history no longer leads back to this file";
    EXPECT_FALSE(w.form->History().CanRedo());
  }
}

// The outside change is to beta while the step concerns alpha, so undo has to compare and restore
// alpha alone. Putting back the whole file would lose beta's Spite=77.
TEST_F(UndoOverOutsideChange, OfAnotherThingAsksNothingAndSurvivesUndoAndRedo) {
  for (const StoredStep& step : kSteps) {
    for (const UndoKey& key : kUndoKeys) {
      SCOPED_TRACE(std::string(step.what) + ", " + key.what);
      MakeStepThenWriteOutside(step, "beta");
      w.boxes.outsideChangeQuestions.clear();

      key.press(w);
      EXPECT_TRUE(w.boxes.outsideChangeQuestions.empty());
      ini::IniFile file(w.Path(kThings).toStdString());
      EXPECT_EQ(file.ReadString("alpha", "Force", ""), "2") << "undone";
      EXPECT_EQ(file.ReadString("beta", "Spite", ""), "77") << "the other thing's change survives the undo";
      w.form->History().Redo();
      EXPECT_TRUE(w.boxes.outsideChangeQuestions.empty());
      // A new reader is opened after the redo, so the value doesn't rest on anything the first
      // reader read before it.
      ini::IniFile redone(w.Path(kThings).toStdString());
      EXPECT_EQ(redone.ReadString("beta", "Spite", ""), "77") << "and the redo";
    }
  }
}

}  // namespace
}  // namespace tolvek::test
