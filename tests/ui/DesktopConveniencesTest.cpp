// SPDX-License-Identifier: GPL-3.0-or-later
// What users expect of a desktop editor: Ctrl+S, Ctrl+O, dropped files, a budget overspent in red.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/SampleGifs.h"
#include "tests/ui/WorkflowHarness.h"
#include "ui/FilenameEdit.h"
#include "ui/GifAnimator.h"
#include "ui/StatEditorsPanel.h"

namespace tolvek::test {
namespace {

// Plays a user's key presses and drags against a whole editor window, then checks what can be seen
// from outside: the bytes of the things file, the boxes shown, the editors' text and colours.
// Every case builds its own WorkflowWindow and writes kSword to kThings in that window's folder.
// Answers for dialogs are queued in boxes before the action that asks for them. DropFile sends one
// complete drag, and the DropCase table pairs kinds of file with places to drop them.
constexpr const char* kThings = "things.prt";
const SectionText kSword{.identifier = "sword", .id = 20001, .stats = {{"Force", "2"}}};

// Qt matches window-level shortcuts only in the active window, so keys sent earlier could go
// unanswered. The ASSERT returns from this helper alone: a window that stays inactive is reported,
// but the calling test runs on.
void Activate(WorkflowWindow& w) {
  QApplication::setActiveWindow(w.form.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.form.get()));
}

TEST(Shortcuts, CtrlSSavesOnlyWhileSaveIsEnabled) {
  WorkflowWindow w;
  w.WriteFile(kThings, Section(kSword));
  Activate(w);
  QTest::keyClick(w.form.get(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(w.boxes.shown.empty()) << "nothing to save without a file";

  w.Open(kThings);
  // With the focus in an editor the key press goes to a line edit first, so the shortcut has to
  // work from there too.
  w.Editor("ForceEdit")->setFocus();
  w.SetEditor("ForceEdit", "4");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
  SectionText stored = kSword;
  stored.stats = {{"Force", "4"}};
  // Comparing the whole file also catches a save that disturbs anything besides Force.
  EXPECT_EQ(w.FileBytes(kThings), Section(stored));
  EXPECT_FALSE(w.form->HasUnstoredChanges());
}

TEST(Shortcuts, CtrlOOpensTheFileBoxsDialog) {
  WorkflowWindow w;
  w.WriteFile(kThings, Section(kSword));
  Activate(w);
  // Queued before the key press, because the dialog is asked for while the key is being handled.
  w.boxes.fileAnswers.push_back(w.Path(kThings));
  QTest::keyClick(w.form.get(), Qt::Key_O, Qt::ControlModifier);
  ASSERT_EQ(w.boxes.fileRequests.size(), 1u);
  EXPECT_EQ(w.boxes.fileRequests[0].title, QStringLiteral("Выберите файл вещей"));
  EXPECT_EQ(w.Observe().current, "sword");
  EXPECT_EQ(w.FileBox()->fileName(), w.Path(kThings));
}

// Drags the file over the widget to the point (in the widget) and drops it there; whether the
// drop was taken.
bool DropFile(QWidget* target, QPoint at, const QString& fileName) {
  // The events keep only a pointer to the data, so it has to live until the last of them has been
  // handled.
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(fileName)});
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  // Qt offers the enter to the target and then to its parents until one accepts, so a file held
  // over an editor can still be taken by the window.
  QCoreApplication::sendEvent(target, &enter);
  QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &move);
  if (!move.isAccepted()) {
    // Ends the gesture as a real drag does: Qt keeps the accepting widget of the enter as the
    // drag's target until a leave or a drop, and that widget dies with this case's window.
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(target, &leave);
    return false;
  }
  QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &drop);
  return drop.isAccepted();
}

// The point is in the window's coordinates because the drop is sent to the window, not to the
// picture. A 40 × 40 picture placed at (100, 50) gives (119, 69), since QRect puts the centre of 0
// to 39 at 19.
QPoint PictureCentre(MainWindow& form) {
  const QWidget* picture = Find(form, "Image");
  return picture->mapTo(&form, picture->rect().center());
}

// The target and the point are functions because the table is built before any window exists; they
// are called once per case with that case's window.
struct DropCase {
  const char* name;
  const char* file;
  bool thingLoaded;  // before the drop
  std::function<QWidget*(MainWindow&)> target;
  std::function<QPoint(MainWindow&)> at;  // in the target
  bool taken;
  bool opened;         // the things file is now open
  bool pictureLoaded;  // the thing picture is now the dropped GIF
};

TEST(Drops, AThingsFileOpensAnywhereAndAPictureLoadsOnlyOnTheThingPictureOfAThingBeingEdited) {
  const auto form = [](MainWindow& f) -> QWidget* { return &f; };
  const auto nameEdit = [](MainWindow& f) -> QWidget* { return Find(f, "NameEdit"); };
  const auto corner = [](MainWindow&) { return QPoint(5, 390); };
  const auto inEdit = [](MainWindow&) { return QPoint(5, 5); };
  const DropCase cases[] = {
      {"a things file on the window", "dropped.prt", false, form, corner, true, true, false},
      {"a things file on an editor", "dropped.prt", true, nameEdit, inEdit, true, true, false},
      {"a things file in capitals", "DROPPED.PRT", false, form, corner, true, true, false},
      {"a picture on the thing picture", "own.gif", true, form, PictureCentre, true, false, true},
      {"a picture beside the thing picture", "own.gif", true, form, corner, false, false, false},
      {"a picture on an editor", "own.gif", true, nameEdit, inEdit, false, false, false},
      {"a picture while no thing is edited", "own.gif", false, form, PictureCentre, false, false, false},
      {"another kind of file", "notes.txt", true, form, PictureCentre, false, false, false},
  };
  const std::string picture = SolidGif(16, 16, 3);
  for (const DropCase& c : cases) {
    SCOPED_TRACE(c.name);
    WorkflowWindow w;
    w.WriteFile(kThings, Section(kSword));
    // The first letter picks the content: own.gif gets the GIF, the others a things section. So
    // notes.txt holds a readable section too, and only its name tells it from a things file.
    w.WriteFile(c.file, c.file[0] == 'o' ? picture : Section({.identifier = "dropped", .id = 20002}));
    if (c.thingLoaded) w.Open(kThings);
    const QString nameBefore = w.Editor("NameEdit")->text();
    MainWindow& f = *w.form;

    EXPECT_EQ(DropFile(c.target(f), c.at(f), w.Path(c.file)), c.taken);

    EXPECT_EQ(w.Editor("NameEdit")->text(), c.opened ? QStringLiteral("Меч") : nameBefore) << "no text dropped in";
    if (c.opened) {
      EXPECT_EQ(w.Observe().current, "dropped");
      EXPECT_EQ(w.FileBox()->fileName(), w.Path(c.file));
      EXPECT_EQ(w.FileBox()->initialDir(), w.folder.path());
    }
    // Compared as a bool so that the cases with false also prove the picture was left alone.
    EXPECT_EQ(w.Find<GifAnimator>("Image")->Picture().Bytes() == picture, c.pictureLoaded);
    if (c.pictureLoaded) {
      EXPECT_EQ(w.form->CurrentImageID(), 0);
    }
  }
}

TEST(Drops, AThingsFileDroppedOverUnstoredChangesAsksFirst) {
  WorkflowWindow w;
  w.WriteFile(kThings, Section(kSword));
  w.WriteFile("other.prt", Section({.identifier = "x", .id = 20003}));
  w.Open(kThings);
  w.SetEditor("ForceEdit", "6");
  // Leaves only the boxes that the drop itself brings up for the comparison below.
  w.boxes.shown.clear();
  w.boxes.cancellableAnswers.push_back(Answer::Cancel);
  // The drop counts as taken even though the answer is Cancel: accepting the file and opening it
  // are separate steps.
  EXPECT_TRUE(DropFile(w.form.get(), QPoint(5, 390), w.Path("other.prt")));
  // Anything the drop put off to a posted event has to run before the checks.
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(w.boxes.shown, std::vector<std::string>{"save?: Сохранить изменения вещи «sword»?"});
  EXPECT_EQ(w.Observe().current, "sword");
  EXPECT_EQ(w.FileBox()->fileName(), w.Path(kThings));
}

TEST(Budget, AnOverspentBudgetShowsInRed) {
  WorkflowWindow w;
  w.WriteFile(kThings, Section(kSword));
  w.Open(kThings);
  const QLineEdit* remainder = w.Editor("LastStatesEdit");
  const QColor normal = remainder->palette().color(QPalette::Text);
  // If the usual colour were the overspent one, the checks below could not tell the two states
  // apart.
  ASSERT_NE(normal, kOverspentColour);
  // 120 and 121 sit on either side of the limit: spending the budget exactly is not red, one more
  // is. Red and normal alternate in one window, so the colour must also be taken back.
  const struct {
    const char* force;
    bool red;
  } cases[] = {{"200", true}, {"120", false}, {"121", true}, {"0", false}};
  for (const auto& c : cases) {
    w.SetEditor("ForceEdit", c.force);
    const QColor shown = remainder->palette().color(QPalette::Text);
    EXPECT_EQ(shown == kOverspentColour, c.red) << c.force << " gives " << remainder->text().toStdString();
    if (!c.red) {
      EXPECT_EQ(shown, normal) << c.force;
    }
  }
}

}  // namespace
}  // namespace tolvek::test
