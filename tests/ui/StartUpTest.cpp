// SPDX-License-Identifier: GPL-3.0-or-later
// The window's first show: the type list, the editors cleared and switched off, once.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <string>
#include <vector>

#include "tests/ui/WorkflowHarness.h"
#include "ui/GalleryWidget.h"

namespace tolvek::test {
namespace {

// Checks the main window's state right after it is built and how its editors are switched on. One
// case hides and shows the window again and expects the type list still at two entries, so a
// second fill that appended would fail with four. The other logs enable changes through an event
// filter and compares the log with a fixed sequence.
TEST(StartUp, RunsOnceOnTheFirstShow) {
  WorkflowWindow w;
  ASSERT_EQ(w.TypeCombo()->count(), 2);
  EXPECT_EQ(w.TypeCombo()->currentIndex(), 0) << "the first type, the gallery not filled";
  EXPECT_EQ(w.form->Gallery().GalleryCount(), 0);
  EXPECT_EQ(w.Editor("LastStatesEdit")->text().left(3), "120");
  w.form->hide();
  w.form->show();
  EXPECT_EQ(w.TypeCombo()->count(), 2);
  EXPECT_TRUE(w.boxes.shown.empty());
}

// Qt sends EnabledChange only when a widget's effective state changes, so the editors must start
// disabled; one already enabled would be absent from the log.
TEST(StartUp, TheEditorSetIsSwitchedInItsOrderAndNothingElse) {
  WorkflowWindow w;
  std::vector<std::string> switched;
  struct Recorder : QObject {
    std::vector<std::string>* log = nullptr;
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::EnabledChange) log->push_back(watched->objectName().toStdString());
      // False passes the event on, so the watched control still handles it.
      return false;
    }
  } recorder;
  // Must be set before any filter is installed, since eventFilter dereferences it unchecked.
  recorder.log = &switched;
  // Every control of the window, however deep; not the insides of Qt's own widgets, which follow
  // their parent.
  for (QWidget* child : w.form->findChildren<QWidget*>()) {
    const QString name = child->objectName();
    if (!name.isEmpty() && !name.startsWith("qt_")) child->installEventFilter(&recorder);
  }
  w.form->EnableEditors(true);

  std::vector<std::string> expected = {"NameEdit", "TypeCombo"};
  for (const char* stat : {"MinDamage",     "MaxDamage",      "Force",      "Dexterity",   "Reaction",    "Spite",
                           "Luck",          "Constitution",   "HandFight",  "Protection",  "Attack",      "Accuracy",
                           "PrShirk",       "PrLuck",         "PrRespon",   "PrCritical",  "AntiPrShirk", "AntiPrLuck",
                           "AntiPrRespon",  "AntiPrCritical", "ArmorHead",  "ArmorBody",   "ArmorHands",  "ArmorFoots",
                           "AntiHandFight", "AntiProtection", "AntiAttack", "AntiAccuracy"}) {
    // "Force" gives "ForceEdit", the control's object name.
    expected.push_back(std::string(stat) + "Edit");
  }
  for (const char* name : {"SumStatesEdit", "LastStatesEdit", "ScrollBox1", "Image"}) expected.push_back(name);
  // Vector equality also catches a control switched twice, out of turn or beyond the list.
  EXPECT_EQ(switched, expected);
}

}  // namespace
}  // namespace tolvek::test
