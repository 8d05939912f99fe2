#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "tests/ui/FindControl.h"
#include "tests/ui/ScriptedBoxes.h"
#include "ui/GalleryWidget.h"
#include "ui/GifAnimator.h"
#include "ui/MainWindow.h"

namespace tolvek::test {
namespace {

TEST(WindowFrame, IsTitledTolvekOfFixedClientSizeWithMinimiseButNoMaximise) {
  ScriptedBoxes boxes;
  MainWindow form(boxes, "no-catalogue-here.mdb");
  EXPECT_EQ(form.objectName(), "Form1");
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Толвек"));
  EXPECT_TRUE(form.isWindow());
  EXPECT_EQ(form.size(), QSize(578, 396));
  EXPECT_EQ(form.minimumSize(), QSize(578, 396));
  EXPECT_EQ(form.maximumSize(), QSize(578, 396));
  const Qt::WindowFlags flags = form.windowFlags();
  EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
}

TEST(WindowFrame, OpensCentredOnTheDesktop) {
  ScriptedBoxes boxes;
  MainWindow form(boxes, "no-catalogue-here.mdb");
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  const QRect desktop = QGuiApplication::primaryScreen()->geometry();
  EXPECT_EQ(form.x(), desktop.left() + (desktop.width() - form.width()) / 2);
  EXPECT_EQ(form.y(), desktop.top() + (desktop.height() - form.height()) / 2);
}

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
