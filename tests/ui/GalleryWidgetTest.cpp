// The gallery box on its own: tiles from a list of stock pictures, their places and IDs, the
// picture chosen by a click, and a new list replacing the old gallery.
#include <gtest/gtest.h>

#include <QPointer>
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
  // A record keeps its own copy of the bytes, so it can still be compared after the tile it came
  // from is destroyed.
  std::int32_t id;
  std::string picture;
  friend bool operator==(const Choice&, const Choice&) = default;
};

// Every signal is appended to chosen, so comparing the whole vector also catches a choice reported
// twice.
class GalleryWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The layout test relies on this size: its last tile, 25 by 25 at 281, 347, ends exactly at
    // 306 and 372.
    gallery.resize(306, 372);
    QObject::connect(&gallery, &GalleryWidget::pictureChosen, [this](std::int32_t id, const GifPicture& picture) {
      chosen.push_back({id, picture.Bytes()});
    });
    gallery.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&gallery));
  }

  GifAnimator* Tile(std::size_t i) const { return gallery.GalleryTiles().at(i); }
  // A click where the user clicks: on whatever tile lies on top at that point of the box.
  void ClickAt(QPoint point) {
    // childAt takes a point of the tile area, while mouseClick wants one inside the tile, hence
    // mapFrom: 20, 20 on a tile placed at 12, 12 becomes 8, 8. A failed assertion leaves only this
    // helper, and the calling test goes on.
    QWidget* top = gallery.TileArea()->childAt(point);
    ASSERT_NE(top, nullptr) << "no tile at " << point.x() << ", " << point.y();
    QTest::mouseClick(top, Qt::LeftButton, {}, top->mapFrom(gallery.TileArea(), point));
  }

  GalleryWidget gallery;
  std::vector<Choice> chosen;
};

const std::string kSmall = SolidGif(30, 20);
const std::string kAnimated = SolidGif(40, 40, 3);
const std::string kSquare = SolidGif(25, 25, 1, 20);

TEST_F(GalleryWidgetTest, LaysOutOneTileAtEachPlaceSizedToItsPictureWithItsID) {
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
  const std::string* picture;
};

TEST_F(GalleryWidgetTest, AClickChoosesTheTopmostTileUnderThePointerWithItsPicture) {
  // The third tile lies on the first; the later one is on top.
  gallery.ShowPictures({{101, kSmall, 10, 10}, {102, kAnimated, 100, 10}, {103, kSquare, 12, 12}});
  // The first tile covers 10 to 39 across and 10 to 29 down, the third 12 to 36 both ways. So 20,
  // 20 lies in both and goes to the later tile, while 11, 11 lies in the first alone.
  const ClickCase cases[] = {
      {"a tile alone", {120, 30}, 102, &kAnimated},
      {"where two tiles overlap", {20, 20}, 103, &kSquare},
      {"the part of the lower tile left uncovered", {11, 11}, 101, &kSmall},
      {"the same tile again", {120, 30}, 102, &kAnimated},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.what);
    chosen.clear();
    ClickAt(c.at);
    EXPECT_EQ(chosen, (std::vector<Choice>{{c.id, *c.picture}}));
  }
}

TEST_F(GalleryWidgetTest, ChoosesNothingWhileDisabledOrForAnObjectThatIsNoTileOfIt) {
  gallery.ShowPictures({{101, kSmall, 10, 10}});
  gallery.setEnabled(false);
  QTest::mouseClick(Tile(0), Qt::LeftButton, {}, {3, 3});
  // An animator the gallery did not build. It is ignored like a null pointer, without an error.
  GifAnimator stranger;
  gallery.setEnabled(true);
  gallery.ChooseTile(&stranger);
  gallery.ChooseTile(nullptr);
  EXPECT_TRUE(chosen.empty());
  // A valid choice at the end shows that the silence before came from the arguments and not from a
  // gallery left unable to choose.
  gallery.ChooseTile(Tile(0));
  EXPECT_EQ(chosen, (std::vector<Choice>{{101, kSmall}}));
}

TEST_F(GalleryWidgetTest, APictureThatDoesNotDecodeEndsTheRowsThereAndNoTileFromItOnChoosesAnything) {
  try {
    // The call throws, yet the gallery stays usable: all three tiles exist and the first is
    // complete. The third row would decode, but the rows end at the second.
    gallery.ShowPictures({{301, kSmall, 5, 5}, {302, "NOT A GIF", 60, 60}, {303, kSquare, 120, 120}});
    ADD_FAILURE() << "no error";
  } catch (const std::exception& error) {
    EXPECT_STREQ(error.what(), "Unknown GIF version");
  }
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
  std::function<void(GalleryWidget&)> rebuild;
  std::vector<std::int32_t> ids;
};

// Each case starts from a gallery of one tile and rebuilds it. The old tile must be gone even when
// the new list equals the old one, and IDs, count and child widgets must agree afterwards. Tiles
// built without pictures have ID 0, and a negative count gives an empty gallery.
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
    const QPointer<GifAnimator> old = Tile(0);
    c.rebuild(gallery);
    EXPECT_TRUE(old.isNull());
    EXPECT_EQ(gallery.GalleryImageIDs(), c.ids);
    EXPECT_EQ(gallery.GalleryCount(), static_cast<std::int32_t>(c.ids.size()));
    // Looks at the widgets in the box as well as the lists, so a leftover tile cannot hide.
    EXPECT_EQ(gallery.TileArea()->findChildren<GifAnimator*>().size(), static_cast<qsizetype>(c.ids.size()));
  }
  gallery.BuildGallery(2);
  gallery.ChooseTile(Tile(0));
  EXPECT_TRUE(chosen.empty()) << "an empty tile chooses nothing";
}

}  // namespace
}  // namespace tolvek::test
