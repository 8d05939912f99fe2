// SPDX-License-Identifier: GPL-3.0-or-later
// The gallery box on its own: tiles from a list of stock pictures, their places and IDs, the
// picture chosen by a click, and a new list replacing the old gallery.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "catalogue/Catalogue.h"
#include "tests/support/SampleGifs.h"
#include "ui/GalleryWidget.h"
#include "ui/GifAnimator.h"

namespace tolvek::test {
namespace {

// What pictureChosen said, in order.
struct Choice {
  // The defaulted comparison below covers both fields, so comparing a whole vector of choices
  // checks IDs, picture bytes, order and number of choices at once.
  std::int32_t id;
  std::string picture;
  friend bool operator==(const Choice&, const Choice&) = default;
};

class GalleryWidgetTest : public ::testing::Test {
 protected:
  // The signal is connected before the box is shown, so a choice made at any point of a test is
  // recorded.
  void SetUp() override {
    gallery.resize(306, 372);
    QObject::connect(&gallery, &GalleryWidget::pictureChosen, [this](std::int32_t id, const GifPicture& picture) {
      chosen.push_back({id, picture.Bytes()});
    });
    gallery.show();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test clicks on a box
    // that did not appear.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&gallery));
  }

  // An index past the last tile throws from at(), which ends the test with a failure instead of
  // reading beyond the list.
  GifAnimator* Tile(std::size_t i) const { return gallery.GalleryTiles().at(i); }
  // A click where the user clicks: on whatever tile lies on top at that point of the box.
  void ClickAt(QPoint point) {
    // childAt answers with the topmost visible child, so the test does not decide itself which of
    // two overlapping tiles gets the click.
    QWidget* top = gallery.TileArea()->childAt(point);
    // ASSERT_NE leaves only this helper; the caller goes on and its comparison of chosen fails as
    // well.
    ASSERT_NE(top, nullptr) << "no tile at " << point.x() << ", " << point.y();
    // mouseClick wants the tile's own coordinates: the point 20, 20 of the box is 8, 8 in a tile
    // placed at 12, 12.
    QTest::mouseClick(top, Qt::LeftButton, {}, top->mapFrom(gallery.TileArea(), point));
  }

  GalleryWidget gallery;
  std::vector<Choice> chosen;
};

// The three pictures differ in size and so in bytes, which lets a comparison of bytes tell them
// apart. This one is not square, so swapped width and height would show.
const std::string kSmall = SolidGif(30, 20);
const std::string kAnimated = SolidGif(40, 40, 3);
const std::string kSquare = SolidGif(25, 25, 1, 20);

TEST_F(GalleryWidgetTest, LaysOutOneTileAtEachPlaceSizedToItsPictureWithItsID) {
  // The last tile ends exactly at the corner of the 306 x 372 box: 281 + 25 = 306 and 347 + 25 =
  // 372. Its ID of 0 must be listed like the others.
  gallery.ShowPictures({{101, kSmall, 10, 20}, {102, kAnimated, 50, 20}, {0, kSquare, 281, 347}});
  ASSERT_EQ(gallery.GalleryCount(), 3);
  EXPECT_EQ(gallery.GalleryImageIDs(), (std::vector<std::int32_t>{101, 102, 0}));
  const QRect places[] = {{10, 20, 30, 20}, {50, 20, 40, 40}, {281, 347, 25, 25}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(Tile(i)->geometry(), places[i]) << i;
    EXPECT_EQ(Tile(i)->parentWidget(), gallery.TileArea()) << i;
    EXPECT_TRUE(Tile(i)->isVisible()) << i;
  }
  EXPECT_EQ(Tile(0)->Picture().Bytes(), kSmall);
  EXPECT_TRUE(Tile(1)->IsAnimating());
}

struct ClickCase {
  const char* what;
  QPoint at;  // in the box
  std::int32_t id;
  // Points at one of the strings above and is dereferenced for each case, so it must not be null.
  const std::string* picture;
};

TEST_F(GalleryWidgetTest, AClickChoosesTheTopmostTileUnderThePointerWithItsPicture) {
  // The third tile lies on the first; the later one is on top.
  gallery.ShowPictures({{101, kSmall, 10, 10}, {102, kAnimated, 100, 10}, {103, kSquare, 12, 12}});
  // The first tile covers 10 to 39 across and 10 to 29 down, the third 12 to 36 both ways. So 20,
  // 20 lies in both and 11, 11 in the first alone.
  const ClickCase cases[] = {
      {"a tile alone", {120, 30}, 102, &kAnimated},
      {"where two tiles overlap", {20, 20}, 103, &kSquare},
      {"the part of the lower tile left uncovered", {11, 11}, 101, &kSmall},
      {"the same tile again", {120, 30}, 102, &kAnimated},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this the choices of earlier cases would pile up; each click must add exactly one,
    // even on the tile chosen just before.
    chosen.clear();
    ClickAt(c.at);
    EXPECT_EQ(chosen, (std::vector<Choice>{{c.id, *c.picture}}));
  }
}

TEST_F(GalleryWidgetTest, ChoosesNothingWhileDisabledOrForAnObjectThatIsNoTileOfIt) {
  gallery.ShowPictures({{101, kSmall, 10, 10}});
  gallery.setEnabled(false);
  QTest::mouseClick(Tile(0), Qt::LeftButton, {}, {3, 3});
  GifAnimator stranger;
  // Enabled again before the direct calls, so that what is refused there is the pointer and not
  // the disabled gallery.
  gallery.setEnabled(true);
  gallery.ChooseTile(&stranger);
  gallery.ChooseTile(nullptr);
  EXPECT_TRUE(chosen.empty());
  // The counter-check: the same gallery does report its own tile, so the empty list above is no
  // sign of a lost connection.
  gallery.ChooseTile(Tile(0));
  EXPECT_EQ(chosen, (std::vector<Choice>{{101, kSmall}}));
}

TEST_F(GalleryWidgetTest, APictureThatDoesNotDecodeEndsTheRowsThereAndNoTileFromItOnChoosesAnything) {
  try {
    gallery.ShowPictures({{301, kSmall, 5, 5}, {302, "NOT A GIF", 60, 60}, {303, kSquare, 120, 120}});
    // ADD_FAILURE does not leave the test, so the state of the tiles is still checked after a
    // missing error.
    ADD_FAILURE() << "no error";
  } catch (const std::exception& error) {
    EXPECT_STREQ(error.what(), "Unknown GIF version");
  }
  // All three tiles exist although the second row failed: the third is there too, still at the
  // default 105 x 105 and without a picture.
  ASSERT_EQ(gallery.GalleryCount(), 3);
  EXPECT_EQ(Tile(0)->geometry(), QRect(5, 5, 30, 20));
  for (std::size_t unread : {1u, 2u}) {
    EXPECT_EQ(Tile(unread)->geometry(), QRect(0, 0, 105, 105)) << unread;
    EXPECT_TRUE(Tile(unread)->Picture().IsEmpty()) << unread;
    gallery.ChooseTile(Tile(unread));
  }
  EXPECT_TRUE(chosen.empty());
  gallery.ChooseTile(Tile(0));
  EXPECT_EQ(chosen, (std::vector<Choice>{{301, kSmall}}));
}

struct RebuildCase {
  const char* what;
  // Runs on a gallery that already holds one tile, 101, so each case replaces something.
  std::function<void(GalleryWidget&)> rebuild;
  std::vector<std::int32_t> ids;
};

TEST_F(GalleryWidgetTest, EveryRebuildDestroysTheOldTilesFirst) {
  const RebuildCase cases[] = {
      {"other pictures",
       [](GalleryWidget& g) {
         g.ShowPictures({{201, kSquare, 0, 0}, {202, kSmall, 40, 0}});
       },
       {201, 202}},
      {"the same pictures",
       [](GalleryWidget& g) {
         g.ShowPictures({{101, kSmall, 10, 10}});
       },
       {101}},
      {"no pictures", [](GalleryWidget& g) { g.ShowPictures({}); }, {}},
      {"empty tiles", [](GalleryWidget& g) { g.BuildGallery(2); }, {0, 0}},
      {"a count below zero", [](GalleryWidget& g) { g.BuildGallery(-4); }, {}},
  };
  for (const RebuildCase& c : cases) {
    SCOPED_TRACE(c.what);
    gallery.ShowPictures({{101, kSmall, 10, 10}});
    // A QPointer turns null when its object is destroyed, where a plain pointer would dangle. It
    // is read with no event loop in between, so the tile must be gone when the rebuild returns,
    // even for the same pictures.
    const QPointer<GifAnimator> old = Tile(0);
    c.rebuild(gallery);
    EXPECT_TRUE(old.isNull());
    EXPECT_EQ(gallery.GalleryImageIDs(), c.ids);
    EXPECT_EQ(gallery.GalleryCount(), static_cast<std::int32_t>(c.ids.size()));
    // Counts the widgets under the tile area itself, so an old tile dropped from the list but left
    // on screen would be noticed.
    EXPECT_EQ(gallery.TileArea()->findChildren<GifAnimator*>().size(), static_cast<qsizetype>(c.ids.size()));
  }
  gallery.BuildGallery(2);
  gallery.ChooseTile(Tile(0));
  EXPECT_TRUE(chosen.empty()) << "an empty tile chooses nothing";
}

// Four tiles in a grid of two rows, and one below the box, which only scrolling shows:
//   0 1
//   2 3
//   4
std::vector<StockPicture> Grid() {
  // The last tile starts at 600, well below the 372 pixels of the box, so reaching it needs
  // scrolling.
  return {{201, kSmall, 10, 10},
          {202, kSmall, 100, 10},
          {203, kSmall, 10, 100},
          {204, kSmall, 100, 100},
          {205, kSmall, 10, 600}};
}

TEST(TileSteps, GoToTheNearestTileThatWayAndStayAtTheEdge) {
  std::vector<QRect> places;
  // The step rule needs only rectangles, here with the 30 x 20 of kSmall, so no widget is made.
  for (const StockPicture& picture : Grid()) places.push_back({picture.TolvekLeft, picture.TolvekTop, 30, 20});
  struct Step {
    int from;
    TileStep step;
    int to;
  };
  // A step down from 3 reaches 4 although 4 lies in the other column, and up from 4 goes to 2, the
  // nearer one. From -1, no current tile, a step leads to the first tile.
  const Step steps[] = {
      {0, TileStep::Right, 1}, {1, TileStep::Right, 1}, {1, TileStep::Left, 0},  {0, TileStep::Down, 2},
      {1, TileStep::Down, 3},  {3, TileStep::Up, 1},    {2, TileStep::Down, 4},  {3, TileStep::Down, 4},
      {4, TileStep::Up, 2},    {0, TileStep::Up, 0},    {3, TileStep::First, 0}, {0, TileStep::Last, 4},
      {-1, TileStep::Down, 0},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(TileAfterStep(places, s.from, s.step), s.to) << s.from << " step " << static_cast<int>(s.step);
  }
  EXPECT_EQ(TileAfterStep({}, -1, TileStep::Right), -1);
}

TEST_F(GalleryWidgetTest, TheKeysMoveAFramedCurrentTileIntoViewAndEnterChoosesIt) {
  gallery.ShowPictures(Grid());
  gallery.MarkImage(202);
  EXPECT_NE(gallery.focusPolicy() & Qt::TabFocus, 0) << "a stop of the tab chain";
  gallery.setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(QTest::qWaitFor([&] { return gallery.hasFocus(); }, 2000));
  EXPECT_EQ(gallery.CurrentTile(), Tile(1)) << "the marked tile first";
  QTest::keyClick(&gallery, Qt::Key_Down);
  EXPECT_EQ(gallery.CurrentTile(), Tile(3));
  // The keyboard focus itself stays with the gallery; the tile reports the focused state through
  // its accessible interface.
  EXPECT_TRUE(QAccessible::queryAccessibleInterface(Tile(3))->state().focused) << "what a screen reader follows";
  EXPECT_FALSE(QAccessible::queryAccessibleInterface(Tile(1))->state().focused);
  QTest::keyClick(&gallery, Qt::Key_Down);
  EXPECT_EQ(gallery.CurrentTile(), Tile(4));
  EXPECT_GT(gallery.verticalScrollBar()->value(), 0) << "scrolled to the tile below the box";
  EXPECT_TRUE(
      gallery.viewport()->rect().contains(gallery.TileArea()->mapTo(gallery.viewport(), Tile(4)->geometry().center())))
      << "in view";
  EXPECT_TRUE(chosen.empty()) << "moving chooses nothing";
  // Return chooses 205, the tile reached last; Home then moves to the first tile and Space chooses
  // that, hence the order 205, 201.
  QTest::keyClick(&gallery, Qt::Key_Return);
  QTest::keyClick(&gallery, Qt::Key_Home);
  QTest::keyClick(&gallery, Qt::Key_Space);
  EXPECT_EQ(chosen, (std::vector<Choice>{{205, kSmall}, {201, kSmall}}));
}

}  // namespace
}  // namespace tolvek::test
