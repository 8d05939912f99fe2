// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <optional>

#include "tests/ui/FindControl.h"
#include "tests/ui/ScriptedBoxes.h"
#include "tests/ui/WorkflowHarness.h"
#include "ui/GalleryWidget.h"
#include "ui/GifAnimator.h"
#include "ui/KeysBox.h"
#include "ui/MainWindow.h"
#include "ui/table/ThingsTableWindow.h"

namespace tolvek::test {
namespace {

// The form is built straight from MainWindow instead of through WorkflowWindow, so neither a
// things file nor a catalogue that the harness writes plays a part here.
TEST(WindowFrame, IsTitledTolvekAndResizesDownToItsControlAreasDesignSize) {
  ScriptedBoxes boxes;
  MainWindow form(boxes, "no-catalogue-here.mdb");
  EXPECT_EQ(form.objectName(), "Form1");
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Толвек"));
  EXPECT_TRUE(form.isWindow());
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // Sizes are measured on the control area, not on the window, so whatever else the window holds
  // around it does not enter into the numbers.
  const QWidget* area = Find(form, "ControlArea");
  EXPECT_EQ(area->size(), QSize(578, 396)) << "it opens at the design's size";
  form.resize(100, 100);
  EXPECT_EQ(area->size(), QSize(578, 396)) << "and goes no smaller";
  const Qt::WindowFlags flags = form.windowFlags();
  for (const Qt::WindowType button :
       {Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint, Qt::WindowCloseButtonHint}) {
    EXPECT_TRUE(flags & button) << button;
  }
}

// The size the window was closed with comes back with the next window, kept within the screen.
TEST(WindowFrame, OpensAtTheSizeItWasLastClosedWithWithinTheScreen) {
  const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
  struct Case {
    const char* what;
    QSize closedWith;
    std::optional<QSize> opensWith;  // nothing: as large as the screen lets it be
  };
  // The second size is derived from the screen, so it is too large on any of them: a room of 800 x
  // 600 gives 1300 x 1000.
  const Case cases[] = {
      {"a larger size", {700, 500}, QSize(700, 500)},
      {"one larger than the screen", room.size() + QSize(500, 400), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      // The block destroys the first window before the next is built, so the size has to come back
      // from somewhere outside the window object.
      ScriptedBoxes boxes;
      MainWindow form(boxes, "no-catalogue-here.mdb");
      form.show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
      form.resize(c.closedWith);
      ASSERT_TRUE(form.close());
    }
    ScriptedBoxes boxes;
    MainWindow next(boxes, "no-catalogue-here.mdb");
    // The size is read before show(), so it is the one the constructor chose.
    if (c.opensWith) {
      EXPECT_EQ(next.size(), *c.opensWith);
    } else {
      // The exact size is not fixed here, so a lower bound is enough: in a room 800 wide the
      // window must be wider than 720.
      EXPECT_GT(next.width(), room.width() * 9 / 10);
    }
    next.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&next));
    EXPECT_TRUE(room.contains(next.frameGeometry())) << "within the screen";
  }
}

// A window made larger than the screen (the table's 1100 x 600 on a small screen, or under a
// scale factor) opens within the room the screen leaves.
TEST(WindowFrame, EveryWindowOpensWithinTheScreen) {
  const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
  // On a screen 1100 wide or more the table would fit by itself and the test would prove nothing.
  ASSERT_LT(room.width(), 1100) << "the offscreen screen is smaller than the table's own size";
  WorkflowWindow w;
  w.WriteFile("things.prt", Section({.identifier = "sword"}));
  w.Open("things.prt");
  w.form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.form.get()));
  EXPECT_TRUE(room.contains(w.form->frameGeometry())) << "the main window";
  w.form->OpenThingsTable();
  QWidget* table = w.form->ThingsTable();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(table));
  EXPECT_TRUE(room.contains(table->frameGeometry())) << "the things table";
  // Declared after w, so it is destroyed before the form that is its parent; the other way round,
  // the form would delete an object on the stack.
  KeysBox keys(w.form.get());
  keys.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&keys));
  EXPECT_TRUE(room.contains(keys.frameGeometry())) << "the list of keys";
}

// The expected place uses the form's own size, so the test holds whatever size it opens at: 600
// wide on a desktop of 800 gives x = 100. An odd remainder is rounded down, 101 to 50.
TEST(WindowFrame, OpensCentredOnTheDesktop) {
  ScriptedBoxes boxes;
  MainWindow form(boxes, "no-catalogue-here.mdb");
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  const QRect desktop = QGuiApplication::primaryScreen()->geometry();
  EXPECT_EQ(form.x(), desktop.left() + (desktop.width() - form.width()) / 2);
  EXPECT_EQ(form.y(), desktop.top() + (desktop.height() - form.height()) / 2);
}

// Zero and the empty string stand for "none" in these getters.
TEST(WindowFrame, StartsWithNoGalleryNoThingAndNoFile) {
  ScriptedBoxes boxes;
  MainWindow form(boxes, "no-catalogue-here.mdb");
  EXPECT_TRUE(form.Gallery().GalleryTiles().empty());
  EXPECT_TRUE(form.Gallery().GalleryImageIDs().empty());
  EXPECT_EQ(form.Gallery().GalleryCount(), 0);
  EXPECT_EQ(form.CurrentImageID(), 0);
  EXPECT_EQ(form.CurrentThing(), "");
  EXPECT_EQ(form.CurrentThingID(), 0);
  EXPECT_FALSE(form.HasThingsFile());
  EXPECT_EQ(form.OpenFileName(), "");
  EXPECT_TRUE(Find<GifAnimator>(form, "Image")->Picture().IsEmpty());
}

}  // namespace
}  // namespace tolvek::test
