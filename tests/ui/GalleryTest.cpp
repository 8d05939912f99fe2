// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <string>

#include "tests/support/SampleGifs.h"
#include "tests/ui/FindControl.h"
#include "tests/ui/ScriptedBoxes.h"
#include "tests/ui/UiSamples.h"
#include "ui/GalleryWidget.h"
#include "ui/GifAnimator.h"
#include "ui/MainWindow.h"

namespace tolvek::test {
namespace {

// Checks the picture gallery of the main window against a catalogue written to a temporary folder.
// SetUp writes the catalogue, builds the window and fills the type list; ChooseType then picks a
// type and calls TypeComboChange, which rebuilds the tiles and enables or disables the damage
// editors. A click on a tile makes its picture and catalogue number the thing's, read back through
// Picture() and CurrentImageID(). A double click on the thing picture asks ScriptedBoxes for a
// file, so that answer has to be queued beforehand, and error messages gather in boxes.errors.
constexpr int kWeapons = 5;
constexpr int kArmour = 2;
constexpr int kHelmets = 3;
constexpr int kAmulets = 7;
constexpr int kJars = 9;  // no pictures

class GalleryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    catalogue = folder.filePath("db.sqlite").toStdString();
    // A picture row holds its number, type, GIF bytes, left and top: 101 becomes a tile at (10,
    // 20), 30 by 20. Tests rely on the odd rows: 201 has no picture, the bytes of 302 are no GIF,
    // and 701 and 702 share one place.
    WriteCatalogue(
        catalogue,
        {{kWeapons, "Оружие"}, {kArmour, "Броня"}, {kHelmets, "Шлем"}, {kAmulets, "Амулет"}, {kJars, "Ёмкость"}},
        {
            {101, kWeapons, SolidGif(30, 20), 10, 20},
            {102, kWeapons, SolidGif(40, 40, 2), 50, 20},
            {103, kWeapons, SolidGif(25, 25), 120, 200},
            {201, kArmour, std::nullopt, 10, 300},
            {202, kArmour, SolidGif(50, 60), 100, 100},
            {301, kHelmets, SolidGif(20, 20), 5, 5},
            {302, kHelmets, std::string("NOT A GIF"), 60, 60},
            {303, kHelmets, SolidGif(20, 20), 120, 120},
            {701, kAmulets, SolidGif(40, 40), 30, 30},
            {702, kAmulets, SolidGif(40, 40, 1), 30, 30},
        });
    form = std::make_unique<MainWindow>(boxes, catalogue);
    // The order counts: armour comes right after weapons, so one press of Down leads from the one
    // to the other.
    for (auto [name, id] : {std::pair{"Оружие", kWeapons},
                            {"Броня", kArmour},
                            {"Шлем", kHelmets},
                            {"Амулет", kAmulets},
                            {"Ёмкость", kJars}}) {
      // The type's number is the item's data, which ChooseType searches for.
      TypeCombo()->addItem(QString::fromUtf8(name), id);
    }
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }

  void ChooseType(int typeId) {
    // Selecting by code does not run the handler, hence the direct call below. A type that is not
    // in the list would give index -1, on which TypeComboChange throws.
    TypeCombo()->setCurrentIndex(TypeCombo()->findData(typeId));
    form->TypeComboChange();
  }
  const GalleryWidget& Gallery() const { return form->Gallery(); }
  // at() throws on an index outside the gallery, so a missing tile fails the test instead of
  // reading past the end.
  GifAnimator* Tile(int i) { return Gallery().GalleryTiles().at(static_cast<std::size_t>(i)); }
  QComboBox* TypeCombo() { return Find<QComboBox>(*form, "TypeCombo"); }
  GifAnimator* Picture() { return Find<GifAnimator>(*form, "Image"); }
  QWidget* Editor(const char* name) { return Find(*form, name); }
  std::string WriteFile(const char* name, const std::string& bytes) {
    QFile file(folder.filePath(name));
    // EXPECT and not ASSERT, as the latter can stand only in a function that returns void.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    // The file is closed when the function returns, so its bytes are written out before the caller
    // uses the name. Opening it for writing empties an earlier file of that name.
    return file.fileName().toStdString();
  }

  // Members are destroyed from the last up: the window goes first, then the boxes it was built
  // with, then the folder with the catalogue.
  QTemporaryDir folder;
  std::string catalogue;
  ScriptedBoxes boxes;
  std::unique_ptr<MainWindow> form;
};

TEST_F(GalleryTest, ATypeChangeBuildsOneTileAtEachCataloguePositionSizedToItsPicture) {
  ChooseType(kWeapons);
  ASSERT_EQ(Gallery().GalleryCount(), 3);
  ASSERT_EQ(Gallery().GalleryTiles().size(), 3u);
  EXPECT_EQ(Gallery().GalleryImageIDs(), (std::vector<std::int32_t>{101, 102, 103}));
  EXPECT_EQ(Tile(0)->geometry(), QRect(10, 20, 30, 20));
  EXPECT_EQ(Tile(1)->geometry(), QRect(50, 20, 40, 40));
  EXPECT_EQ(Tile(2)->geometry(), QRect(120, 200, 25, 25));
  for (GifAnimator* tile : Gallery().GalleryTiles()) {
    // The position in the catalogue is relative to this area, so the tiles must be its direct
    // children.
    EXPECT_EQ(tile->parentWidget(), Gallery().TileArea());
    EXPECT_TRUE(tile->isVisible());
    EXPECT_TRUE(tile->animate());
  }
  EXPECT_TRUE(Tile(1)->IsAnimating());
  EXPECT_TRUE(boxes.errors.empty());
}

TEST_F(GalleryTest, EveryTypeChangeReplacesTheWholeGallery) {
  ChooseType(kWeapons);
  QPointer<GifAnimator> old = Tile(0);
  ChooseType(kArmour);
  // No events are processed between the type change and this check, so the tiles have to be
  // deleted at once; with deleteLater the pointer would still be set.
  EXPECT_TRUE(old.isNull()) << "the old tiles are destroyed";
  EXPECT_EQ(Gallery().GalleryCount(), 2);
  EXPECT_EQ(Gallery().GalleryImageIDs(), (std::vector<std::int32_t>{201, 202}));
  // Counts the widgets in the area, not the gallery's own list, so a tile dropped from the list
  // but left on screen would be noticed.
  EXPECT_EQ(Gallery().TileArea()->findChildren<GifAnimator*>().size(), 2);
  ChooseType(kArmour);
  EXPECT_EQ(Gallery().TileArea()->findChildren<GifAnimator*>().size(), 2) << "also for the same type";
}

TEST_F(GalleryTest, ATypeWithoutPicturesEmptiesTheGallery) {
  ChooseType(kWeapons);
  ChooseType(kJars);
  EXPECT_EQ(Gallery().GalleryCount(), 0);
  EXPECT_TRUE(Gallery().GalleryTiles().empty());
  EXPECT_TRUE(Gallery().GalleryImageIDs().empty());
  EXPECT_TRUE(Gallery().TileArea()->findChildren<GifAnimator*>().empty());
}

struct DamageCase {
  int typeId;
  bool enabled;
};

TEST_F(GalleryTest, OnlyTheWeaponTypeEnablesTheDamageEditorsEvenWithoutACatalogue) {
  const DamageCase cases[] = {{kArmour, false}, {kWeapons, true}, {kJars, false}, {kHelmets, false}};
  // The order matters: the second round deletes the catalogue for good. The editors must follow
  // the type's number alone, also when no pictures can be read.
  for (bool catalogueThere : {true, false}) {
    if (!catalogueThere) {
      ASSERT_TRUE(QFile::remove(QString::fromStdString(catalogue)));
    }
    for (const DamageCase& c : cases) {
      ChooseType(c.typeId);
      EXPECT_EQ(Editor("MinDamageEdit")->isEnabled(), c.enabled) << c.typeId << " " << catalogueThere;
      EXPECT_EQ(Editor("MaxDamageEdit")->isEnabled(), c.enabled) << c.typeId << " " << catalogueThere;
    }
  }
  EXPECT_TRUE(boxes.errors.empty()) << "catalogue errors pass without a message";
}

TEST_F(GalleryTest, AMissingCatalogueKeepsThePreviousGallery) {
  ChooseType(kWeapons);
  // The pointers are kept to show later that the same widgets stayed, not equal ones built anew.
  const std::vector<GifAnimator*> tiles = Gallery().GalleryTiles();
  ASSERT_TRUE(QFile::remove(QString::fromStdString(catalogue)));
  ChooseType(kArmour);
  EXPECT_EQ(Gallery().GalleryTiles(), tiles);
  EXPECT_EQ(Gallery().GalleryCount(), 3);
  EXPECT_EQ(Gallery().GalleryImageIDs(), (std::vector<std::int32_t>{101, 102, 103}));
  EXPECT_EQ(Tile(0)->geometry(), QRect(10, 20, 30, 20));
  EXPECT_TRUE(boxes.errors.empty());
}

TEST_F(GalleryTest, ARowThatCannotBeReadLeavesTheLaterTilesEmptyAndUnchoosable) {
  ChooseType(kHelmets);
  // The count is still 3, though reading stops at 302, whose bytes are no GIF.
  ASSERT_EQ(Gallery().GalleryCount(), 3);
  EXPECT_EQ(Tile(0)->geometry(), QRect(5, 5, 20, 20));
  // A tile that was not filled stays at (0, 0) with the size 105 by 105. That goes for 303 too:
  // its own row is good but comes after the bad one.
  EXPECT_EQ(Tile(1)->geometry(), QRect(0, 0, 105, 105));
  EXPECT_EQ(Tile(2)->geometry(), QRect(0, 0, 105, 105));
  EXPECT_TRUE(boxes.errors.empty());
  form->ImageClick(Tile(0));  // under the empty tiles, which were made after it
  ASSERT_EQ(form->CurrentImageID(), 301);
  const std::string chosen = Picture()->Picture().Bytes();
  // A click on an unfilled tile must change neither the number nor the picture, or the thing would
  // lose 301 for nothing.
  for (int unread : {1, 2}) {
    form->ImageClick(Tile(unread));
    EXPECT_EQ(form->CurrentImageID(), 301) << unread;
    EXPECT_EQ(Picture()->Picture().Bytes(), chosen) << unread;
  }
  EXPECT_TRUE(boxes.errors.empty());
}

TEST_F(GalleryTest, ClickingATileMakesItsPictureTheThingPicture) {
  ChooseType(kWeapons);
  // The second round clicks the tile that is already chosen, which must give the same result.
  for (int round = 0; round < 2; ++round) {
    QTest::mouseClick(Tile(1), Qt::LeftButton, {}, {3, 3});
    EXPECT_EQ(form->CurrentImageID(), 102);
    EXPECT_EQ(Picture()->Picture().Bytes(), Tile(1)->Picture().SaveToStream());
    EXPECT_EQ(Picture()->size(), QSize(75, 75)) << "the thing picture keeps its size";
  }
  QTest::mouseClick(Tile(0), Qt::LeftButton, {}, {3, 3});
  EXPECT_EQ(form->CurrentImageID(), 101);
  EXPECT_EQ(Picture()->Picture().ScreenSize(), QSize(30, 20));
  EXPECT_TRUE(boxes.errors.empty());
}

// The gallery takes the focus from Tab only: typing goes on in the editor after a tile is clicked.
TEST_F(GalleryTest, AClickOnATileLeavesTheFocusInTheEditorTypedInto) {
  ChooseType(kWeapons);
  QApplication::setActiveWindow(form.get());
  // Only the active window has a focus widget, and the typing below asks for it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  auto* force = Find<QLineEdit>(*form, "ForceEdit");
  force->setFocus();
  force->setText("1");
  QTest::mouseClick(Tile(1), Qt::LeftButton, {}, {3, 3});
  EXPECT_EQ(form->CurrentImageID(), 102);
  // The key goes to whichever widget has the focus, not to the editor by name. Had the click taken
  // the focus, the text would stay "1".
  QTest::keyClicks(QApplication::focusWidget(), "2");
  EXPECT_EQ(force->text(), "12");
}

TEST_F(GalleryTest, OfTwoTilesAtOnePlaceTheLaterOneIsOnTopAndTakesTheClick) {
  ChooseType(kAmulets);
  // Both tiles start at (30, 30) and are 40 by 40, so (50, 50) lies in each. The click at (20, 20)
  // within the tile is that same point.
  QWidget* top = Gallery().TileArea()->childAt(QPoint(50, 50));
  ASSERT_EQ(top, Tile(1));
  QTest::mouseClick(top, Qt::LeftButton, {}, {20, 20});
  EXPECT_EQ(form->CurrentImageID(), 702);
}

TEST_F(GalleryTest, ATileWithAnEmptyPictureReportsNoDataAndKeepsTheThingPicture) {
  ChooseType(kWeapons);
  QTest::mouseClick(Tile(0), Qt::LeftButton, {}, {3, 3});
  // The bytes of picture 101, which must outlast the click on the tile of 201, a row without a
  // picture.
  const std::string before = Picture()->Picture().Bytes();
  ChooseType(kArmour);
  QTest::mouseClick(Tile(0), Qt::LeftButton, {}, {3, 3});
  EXPECT_EQ(boxes.errors, std::vector<QString>{QStringLiteral("В картинке нет ни одного кадра: записывать нечего.")});
  // The number moves to 201 although there is no picture to take over, while the bytes shown are
  // still those of 101.
  EXPECT_EQ(form->CurrentImageID(), 201);
  EXPECT_EQ(Picture()->Picture().Bytes(), before);
}

TEST_F(GalleryTest, ATypeChangeKeepsTheThingPictureAndItsCatalogueID) {
  ChooseType(kWeapons);
  QTest::mouseClick(Tile(2), Qt::LeftButton, {}, {3, 3});
  const std::string picture = Picture()->Picture().Bytes();
  ChooseType(kArmour);
  // The tile of 103 was destroyed by the type change, so the thing picture has to hold its own
  // copy of the bytes.
  EXPECT_EQ(form->CurrentImageID(), 103);
  EXPECT_EQ(Picture()->Picture().Bytes(), picture);
}

TEST_F(GalleryTest, WhileDisabledTheTilesAndTheThingPictureIgnoreTheMouse) {
  ChooseType(kWeapons);
  // Disabling the scroll box disables the tiles inside it as well; the thing picture is disabled
  // separately.
  Editor("ScrollBox1")->setEnabled(false);
  Picture()->setEnabled(false);
  QTest::mouseClick(Tile(0), Qt::LeftButton, {}, {3, 3});
  QTest::mouseDClick(Picture(), Qt::LeftButton, {}, {30, 30});
  // 0 is the number before a catalogue picture is chosen.
  EXPECT_EQ(form->CurrentImageID(), 0);
  EXPECT_TRUE(boxes.pictureRequests.empty());
}

TEST_F(GalleryTest, OnlyTheUsersChoiceOfTypeRunsTheHandlerOnceAttached) {
  TypeCombo()->setCurrentIndex(0);
  TypeCombo()->setFocus();
  // Moves from weapons to armour as a user would, yet no tiles appear, because the handler is not
  // connected.
  QTest::keyClick(TypeCombo(), Qt::Key_Down);
  EXPECT_EQ(Gallery().GalleryCount(), 0) << "not attached yet";
  form->AttachTypeComboChange();
  form->AttachTypeComboChange();
  // Back to weapons by code. The handler must answer to the user's choice, not to any change of
  // index, or loading a thing into the editors would run it too.
  TypeCombo()->setCurrentIndex(TypeCombo()->findData(kWeapons));
  EXPECT_EQ(Gallery().GalleryCount(), 0) << "a choice made by code runs nothing";
  QTest::keyClick(TypeCombo(), Qt::Key_Down);
  EXPECT_EQ(TypeCombo()->currentData().toInt(), kArmour);
  // Armour has two rows, 201 and 202, so the handler has run for the type the key led to.
  EXPECT_EQ(Gallery().GalleryCount(), 2);
  EXPECT_FALSE(Editor("MinDamageEdit")->isEnabled());
}

TEST_F(GalleryTest, WithNothingSelectedTheTypeChangeFailsWithTheListIndexError) {
  ChooseType(kWeapons);
  // An emptied list has the current index -1, the number in the error below.
  TypeCombo()->clear();
  try {
    form->TypeComboChange();
    FAIL() << "no error";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "List index out of bounds (-1)");
  }
  // The error comes before anything is changed: the three weapon tiles and the enabled damage
  // editors are as they were.
  EXPECT_EQ(Gallery().GalleryCount(), 3);
  EXPECT_TRUE(Editor("MinDamageEdit")->isEnabled());
}

TEST_F(GalleryTest, ThePictureDialogOffersGifFilesThatMustExist) {
  boxes.pictureAnswers.push_back(std::nullopt);
  QTest::mouseDClick(Picture(), Qt::LeftButton, {}, {30, 30});
  ASSERT_EQ(boxes.pictureRequests.size(), 1u);
  const FileDialogRequest& r = boxes.pictureRequests[0];
  EXPECT_EQ(r.title, QStringLiteral("Выберите рисунок"));
  EXPECT_EQ(r.nameFilters, (QStringList{"All Files (*.*)", "CompuServe GIF Image (*.gif)"}));
  // The GIF filter is the one preselected, although it stands second in the list.
  EXPECT_EQ(r.selectedFilter, "CompuServe GIF Image (*.gif)");
  EXPECT_EQ(r.defaultSuffix, "gif");
  EXPECT_TRUE(r.fileMustExist);
}

struct PictureFileCase {
  const char* what;
  std::optional<std::string> fileBytes;  // none: the dialog is cancelled
  // 102 means the catalogue picture was kept; 0 means a picture of the user's own, which has no
  // catalogue number.
  std::int32_t imageIdAfter;
  // When true, fileBytes must be given, since the check takes the expected picture from it.
  bool pictureReplaced;
  const char* error;
};

TEST_F(GalleryTest, APictureFileBecomesACustomPictureOnlyWhenItLoads) {
  const std::string custom = SolidGif(33, 33);
  // An empty file counts as loaded: it replaces the picture with an empty one and gives no
  // message. The PNG signature is refused, and the old picture and its number stay.
  const PictureFileCase cases[] = {
      {"cancelled", std::nullopt, 102, false, nullptr},
      {"a GIF", custom, 0, true, nullptr},
      {"not a GIF", std::string("\x89PNG\r\n\x1a\n"), 102, false, "Это не картинка GIF: неизвестная версия GIF."},
      {"zero bytes", std::string(), 0, true, nullptr},
  };
  ChooseType(kWeapons);
  for (const PictureFileCase& c : cases) {
    SCOPED_TRACE(c.what);
    boxes.errors.clear();
    // Each round starts from picture 102 again, as a file loaded in the round before has set the
    // number to 0.
    QTest::mouseClick(Tile(1), Qt::LeftButton, {}, {3, 3});
    ASSERT_EQ(form->CurrentImageID(), 102);
    const std::string stock = Picture()->Picture().Bytes();
    if (c.fileBytes) {
      boxes.pictureAnswers.push_back(QString::fromStdString(WriteFile("picture.gif", *c.fileBytes)));
    } else {
      boxes.pictureAnswers.push_back(std::nullopt);
    }
    QTest::mouseDClick(Picture(), Qt::LeftButton, {}, {30, 30});
    EXPECT_EQ(form->CurrentImageID(), c.imageIdAfter);
    EXPECT_EQ(Picture()->Picture().Bytes(), c.pictureReplaced ? *c.fileBytes : stock);
    if (c.error != nullptr) {
      EXPECT_EQ(boxes.errors, std::vector<QString>{c.error});
    } else {
      EXPECT_TRUE(boxes.errors.empty());
    }
  }
}

TEST_F(GalleryTest, AFailedPictureFileKeepsACustomPictureNotYetSaved) {
  const std::string custom = SolidGif(33, 33);
  boxes.pictureAnswers.push_back(QString::fromStdString(WriteFile("mine.gif", custom)));
  // Called directly to set the scene; the double click below takes the user's way.
  form->ImageDblClick();
  ASSERT_EQ(form->CurrentImageID(), 0);
  // The bytes begin like a GIF but with an unknown version, so the loader turns them down at the
  // header.
  boxes.pictureAnswers.push_back(QString::fromStdString(WriteFile("broken.gif", "GIF12x broken")));
  QTest::mouseDClick(Picture(), Qt::LeftButton, {}, {30, 30});
  EXPECT_EQ(boxes.errors, std::vector<QString>{QStringLiteral("Это не картинка GIF: неизвестная версия GIF.")});
  // Nothing but these bytes can show that the picture survived: its number is 0, which the
  // catalogue cannot turn back into a picture.
  EXPECT_EQ(Picture()->Picture().Bytes(), custom);
}

}  // namespace
}  // namespace tolvek::test
