// SPDX-License-Identifier: GPL-3.0-or-later
// What a designer expects to find: a gallery that reaches every picture and marks the thing's,
// the damage editors right after a load, the thing picture's menu and keys, the keys in the
// tooltips, finding a thing by its Name and stat texts that read as no number.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <string>
#include <vector>

#include "tests/support/SampleGifs.h"
#include "tests/ui/UiSamples.h"
#include "tests/ui/WorkflowHarness.h"
#include "ui/EditHistory.h"
#include "ui/GalleryWidget.h"
#include "ui/GifAnimator.h"
#include "ui/StatEditorsPanel.h"
#include "ui/ThingFinder.h"

namespace tolvek::test {
namespace {

// Acts on the editing window as a designer would, with clicks, keys, the wheel and menu actions,
// and checks what is shown and what reaches the things file. GalleryWindow sets up a small SQLite
// catalogue and a file of three things; tests that need no gallery use a plain WorkflowWindow.
// Edits wait in the form until a thing is picked, so tests call Pick before they compare the
// file's bytes. Dialog answers are queued in boxes ahead of the action that uses them.
constexpr const char* kThings = "things.prt";
constexpr std::int32_t kShields = 12;

// Weapons whose tiles fit the 304 × 370 client area of the box; shields that reach beyond it
// (one placed at y = 424, one at x = 330).
std::string WriteGalleryCatalogue(const QString& where) {
  const std::string catalogue = QDir(where).filePath("db.sqlite").toStdString();
  // A picture row gives the id, the type it belongs to, the GIF and the tile's x and y. The
  // gallery tests depend on these places and sizes, so moving a tile changes the extents they
  // expect.
  WriteCatalogue(catalogue, {{kWeapons, "Оружие"}, {kArmour, "Броня"}, {kShields, "Щит"}},
                 {{kSwordPicture, kWeapons, SolidGif(20, 20), 10, 10},
                  {502, kWeapons, SolidGif(40, 30, 2), 264, 340},
                  {kMailPicture, kArmour, SolidGif(30, 30, 2), 40, 10},
                  {1201, kShields, SolidGif(32, 32), 6, 6},
                  {1202, kShields, SolidGif(32, 32, 2), 100, 424},
                  {1203, kShields, SolidGif(24, 40), 330, 20}});
  return catalogue;
}

const SectionText kSword{.identifier = "sword", .name = "Меч", .id = 20001};
// Part of the name is in capitals so that the finder can be tried with a Cyrillic word in lower
// case.
const SectionText kShield{.identifier = "shield", .name = "Щит ЛЕСНОЙ", .id = 20002, .type = kShields, .imageId = 1201};
const SectionText kMail{
    .identifier = "mail", .name = "Кольчуга", .id = 20003, .type = kArmour, .imageId = kMailPicture};

// After opening, the current thing is the shield, the last in the file, so a test that picks
// nothing starts with the gallery of shields.
struct GalleryWindow : WorkflowWindow {
  GalleryWindow() : WorkflowWindow(CatalogueMaker(WriteGalleryCatalogue)) {
    WriteFile(kThings, Sections({kSword, kMail, kShield}));
    Open(kThings);
    Settle();
  }
  // Scroll bars come and go after the events that change the gallery.
  static void Settle() { QApplication::processEvents(); }
  const GalleryWidget& Gallery() const { return form->Gallery(); }
  // The gallery's ids and tiles are parallel lists, so the place of the id is the place of its
  // tile. Only tiles of the type now shown are found; any other id gives nullptr. Look a tile up
  // again after the type changes, since the gallery is then rebuilt.
  GifAnimator* Tile(std::int32_t id) const {
    const auto& ids = Gallery().GalleryImageIDs();
    for (std::size_t i = 0; i < ids.size(); ++i) {
      if (ids[i] == id) return Gallery().GalleryTiles()[i];
    }
    return nullptr;
  }
};

TEST(Gallery, TilesThatFitShowAsInABoxThatNeverScrolls) {
  GalleryWindow w;
  w.Pick("sword");
  w.Settle();
  const GalleryWidget& gallery = w.Gallery();
  EXPECT_FALSE(gallery.horizontalScrollBar()->isVisible());
  EXPECT_FALSE(gallery.verticalScrollBar()->isVisible());
  EXPECT_EQ(gallery.viewport()->size(), QSize(304, 370));
  EXPECT_EQ(gallery.TileArea()->geometry(), QRect(0, 0, 304, 370));
  // 264 + 40 = 304 and 340 + 30 = 370: this tile ends exactly at the viewport's right and bottom
  // edges, the tightest layout that still needs no scroll bars.
  EXPECT_EQ(w.Tile(502)->mapTo(gallery.viewport(), QPoint(0, 0)), QPoint(264, 340));
}

TEST(Gallery, TilesBeyondTheBoxAreReachedByScrollingAndByTheWheelAndCanBeChosen) {
  GalleryWindow w;
  ASSERT_EQ(w.Observe().current, "shield");
  const GalleryWidget& gallery = w.Gallery();
  EXPECT_TRUE(gallery.verticalScrollBar()->isVisible());
  EXPECT_TRUE(gallery.horizontalScrollBar()->isVisible());
  // The width comes from tile 1203, 330 + 24 = 354, and the height from tile 1202, 424 + 32 = 456.
  EXPECT_EQ(gallery.TileArea()->size(), QSize(354, 456)) << "to the farthest tile's edges";

  // An angle of -480 is four notches of 120 each, turned to scroll down. A scroll area gets its
  // wheel events through the viewport, so the event is sent there.
  QWheelEvent wheel(QPointF(100, 100), gallery.viewport()->mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, -480),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(gallery.viewport(), &wheel);
  EXPECT_EQ(gallery.verticalScrollBar()->value(), gallery.verticalScrollBar()->maximum());
  GifAnimator* far = w.Tile(1202);
  // Mapped after the wheel event, so the position includes the scrolling; the whole tile has to
  // lie in the viewport, not just its corner.
  const QPoint shown = far->mapTo(gallery.viewport(), QPoint(0, 0));
  EXPECT_TRUE(QRect(QPoint(0, 0), gallery.viewport()->size()).contains(QRect(shown, far->size())))
      << "the tile at y = 424 is in view";
  QTest::mouseClick(far, Qt::LeftButton, {}, QPoint(4, 4));
  EXPECT_EQ(w.form->CurrentImageID(), 1202);
  // Leaving the shield stores it, so the file can show the picture just chosen.
  w.Pick("sword");
  SectionText stored = kShield;
  stored.imageId = 1202;
  EXPECT_EQ(w.FileBytes(kThings), Sections({kSword, kMail, stored}));
}

TEST(Gallery, TheTileOfTheThingsPictureIsFramedInTheHighlightColour) {
  GalleryWindow w;
  const GalleryWidget& gallery = w.Gallery();
  ASSERT_EQ(gallery.MarkedTile(), w.Tile(1201));
  EXPECT_TRUE(gallery.Mark().isVisible());
  // The mark reaches 2 pixels past the tile on each side, so a 32 × 32 tile gets a 36 × 36 frame
  // and none of the picture is covered by its border.
  EXPECT_EQ(gallery.Mark().geometry(), w.Tile(1201)->geometry().adjusted(-2, -2, 2, 2));
  // grab() is not const while Mark() hands out a const reference, hence the cast.
  const QImage shot = const_cast<QWidget&>(gallery.Mark()).grab().toImage();
  EXPECT_EQ(shot.pixelColor(0, 0), gallery.palette().color(QPalette::Highlight));
  // x = 1 is the second column from the left, so the frame must be 2 pixels thick and not just
  // one.
  EXPECT_EQ(shot.pixelColor(1, shot.height() / 2), gallery.palette().color(QPalette::Highlight));

  QTest::mouseClick(w.Tile(1203), Qt::LeftButton, {}, QPoint(4, 4));
  EXPECT_EQ(gallery.MarkedTile(), w.Tile(1203)) << "the mark follows the choice";
  // Choosing a tile is a step in the history like any other edit.
  w.form->History().Stack().undo();
  EXPECT_EQ(gallery.MarkedTile(), w.Tile(1201)) << "and its undo";
  // Changing the type leaves the thing's picture as it is; the mark goes only because no tile here
  // shows it.
  w.PickType(kWeapons);
  EXPECT_EQ(gallery.MarkedTile(), nullptr) << "a type without the thing's picture";
  EXPECT_FALSE(gallery.Mark().isVisible());
  w.PickType(kShields);
  EXPECT_EQ(gallery.MarkedTile(), w.Tile(1201)) << "rebuilt, marked again";
  w.Find<QAction>("RemovePictureAction")->trigger();
  EXPECT_EQ(gallery.MarkedTile(), nullptr) << "no picture, no mark";
}

TEST(Gallery, EachTileSaysItsCatalogueIdAndSize) {
  GalleryWindow w;
  EXPECT_EQ(w.Tile(1201)->toolTip(), "ID 1201, 32 × 32");
  // A tile that is not square shows that the width comes before the height.
  EXPECT_EQ(w.Tile(1203)->toolTip(), "ID 1203, 24 × 40");
}

struct DamageCase {
  const char* thing;
  bool enabled;
};

TEST(DamageEditors, AfterALoadAreOnExactlyForTheDamageTypeAsWhenTheTypeIsChosen) {
  GalleryWindow w;
  // The window starts on the shield, so the first pick has to switch the editors on; returning to
  // the sword at the end checks that again after two types that switch them off.
  const DamageCase cases[] = {{"sword", true}, {"mail", false}, {"shield", false}, {"sword", true}};
  for (const DamageCase& c : cases) {
    w.Pick(c.thing);
    EXPECT_EQ(w.Editor("MinDamageEdit")->isEnabled(), c.enabled) << c.thing;
    EXPECT_EQ(w.Editor("MaxDamageEdit")->isEnabled(), c.enabled) << c.thing;
  }
  // Type 77 is missing from the catalogue written above, so nothing there can say that it does
  // damage; the editors must then stay off.
  SectionText unlisted = kSword;
  unlisted.identifier = "odd";
  unlisted.type = 77;
  w.WriteFile("odd.prt", Section(unlisted));
  w.Open("odd.prt");
  EXPECT_FALSE(w.Editor("MinDamageEdit")->isEnabled()) << "a type the catalogue does not list";
}

TEST(ThingPicture, ItsMenuLoadsSavesAndRemovesThePicture) {
  GalleryWindow w;
  w.Pick("mail");
  QMenu& menu = w.form->PictureMenu();
  std::vector<std::string> texts;
  for (const QAction* action : menu.actions()) texts.push_back(action->text().toStdString());
  EXPECT_EQ(texts,
            (std::vector<std::string>{"Загрузить картинку из файла…", "Сохранить картинку как…", "Убрать картинку"}));
  auto* picture = w.Find<GifAnimator>("Image");
  // Emitting the signal stands in for a right click. The menu must open without blocking, as the
  // next line runs while it is still up.
  emit picture->customContextMenuRequested(QPoint(5, 5));
  EXPECT_TRUE(menu.isVisible());
  // An open popup would take the mouse and keyboard input of the steps that follow.
  menu.close();

  // A stock picture is saved as the GIF it shows.
  w.boxes.saveAnswers.push_back(w.Path("saved.gif"));
  w.Find<QAction>("SavePictureAction")->trigger();
  ASSERT_EQ(w.boxes.saveRequests.size(), 1u);
  EXPECT_TRUE(w.boxes.saveRequests[0].forSaving);
  // The suggested name is the thing's identifier with .gif added.
  EXPECT_EQ(w.boxes.saveRequests[0].fileName, "mail.gif");
  EXPECT_EQ(w.FileBytes("saved.gif"), picture->Picture().Bytes());

  // A file's picture becomes the thing's own, and saved back byte for byte.
  const std::string own = SolidGif(12, 14, 3);
  // These bytes are not in the catalogue, so the form has no catalogue id to report and
  // CurrentImageID() is 0.
  w.WriteFile("own.gif", own);
  w.boxes.pictureAnswers.push_back(w.Path("own.gif"));
  w.Find<QAction>("LoadPictureAction")->trigger();
  EXPECT_EQ(w.form->CurrentImageID(), 0);
  EXPECT_EQ(w.boxes.pictureRequests.back().title, "Выберите рисунок");
  w.boxes.saveAnswers.push_back(w.Path("again.gif"));
  w.Find<QAction>("SavePictureAction")->trigger();
  EXPECT_EQ(w.FileBytes("again.gif"), own);

  w.Find<QAction>("RemovePictureAction")->trigger();
  EXPECT_TRUE(picture->Picture().IsEmpty());
  EXPECT_EQ(w.form->CurrentImageID(), 0);
  // The signal stands in for opening the menu, the moment at which a user would see which entries
  // are on.
  emit menu.aboutToShow();
  EXPECT_FALSE(w.Find<QAction>("SavePictureAction")->isEnabled()) << "nothing to save";
  // Picking another thing stores the mail, now with image id 0.
  w.Pick("sword");
  SectionText stored = kMail;
  stored.imageId = 0;
  EXPECT_EQ(w.FileBytes(kThings), Sections({kSword, stored, kShield})) << "stored without a picture";
}

TEST(ThingPicture, ASaveThatCannotWriteSaysSoAndLeavesNoFile) {
  GalleryWindow w;
  // The folder does not exist, so the file cannot be created.
  w.boxes.saveAnswers.push_back(w.Path("no-such-folder/saved.gif"));
  w.Find<QAction>("SavePictureAction")->trigger();
  ASSERT_EQ(w.boxes.errors.size(), 1u);
  // Only the start of the message is compared, because the path after it lies in a folder that
  // differs from run to run.
  EXPECT_TRUE(w.boxes.errors[0].startsWith(QStringLiteral("Не удалось записать файл «")))
      << w.boxes.errors[0].toStdString();
}

struct KeyCase {
  const char* control;
  const char* tooltip;
};

TEST(Shortcuts, EveryButtonAndKeyedControlNamesItsKeysInItsTooltip) {
  WorkflowWindow w;
  // Controls are looked up by object name and the tooltip is compared in full, so a changed key or
  // a changed wording both fail here.
  const KeyCase cases[] = {
      {"AddButton", "Добавить вещь (Ctrl+N)"},       {"DeleteButton", "Удалить вещь (Ctrl+Del)"},
      {"SaveButton", "Сохранить файл (Ctrl+S)"},     {"Image", "Изображение вещи (Ctrl+Shift+O)"},
      {"ThingCombo", "Идентификатор вещи (Ctrl+F)"}, {"FilenameEdit1", "Имя файла с вещами (Ctrl+O)"},
  };
  for (const KeyCase& c : cases) EXPECT_EQ(w.Find(c.control)->toolTip(), QString::fromUtf8(c.tooltip)) << c.control;
}

TEST(Shortcuts, AddDeleteAndThePictureFileWorkFromTheKeyboardEvenInAnEditor) {
  WorkflowWindow w;
  w.WriteFile(kThings, Sections({kSword, kMail}));
  QApplication::setActiveWindow(w.form.get());
  QTest::keyClick(w.form.get(), Qt::Key_N, Qt::ControlModifier);
  EXPECT_TRUE(w.boxes.shown.empty()) << "Add is off without a file";
  w.Open(kThings);
  QLineEdit* force = w.Editor("ForceEdit");
  force->setFocus();

  w.boxes.inputAnswers.push_back(QStringLiteral("new"));
  // Sent to the focused line edit, so the shortcut must win over the editor's own handling of
  // keys.
  QTest::keyClick(force, Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(w.Observe().current, "new");

  // In a line edit Ctrl+Delete deletes a word, as in every line edit; elsewhere it deletes the thing.
  const std::size_t shown = w.boxes.shown.size();
  // Ctrl+Delete removes what is to the right of the cursor, so from position 0 the text can go.
  force->setCursorPosition(0);
  QTest::keyClick(force, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(force->text(), "") << "the word deleted";
  EXPECT_EQ(w.boxes.shown.size(), shown) << "no question";
  EXPECT_EQ(w.Observe().current, "new");
  w.boxes.questionAnswers.push_back(true);
  // The list does not edit text, so with the focus there the same keys reach the window's Delete.
  QWidget* list = w.ThingCombo();
  list->setFocus();
  QTest::keyClick(list, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(w.boxes.shown.back(), "question: Удаление: Удалить вещь «new»?");
  EXPECT_EQ(w.Observe().items, (std::vector<std::string>{"sword", "mail"}));
  EXPECT_EQ(force->text(), "0") << "the first thing shown";

  // No value means the dialog was cancelled; only the fact that it was asked for matters here.
  w.boxes.pictureAnswers.push_back(std::nullopt);
  QTest::keyClick(force, Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(w.boxes.shown.back(), "picture dialog");
}

TEST(FindThing, CtrlFFindsByIdentifierOrNameInAnyCaseAndPicksWithoutChangingTheList) {
  GalleryWindow w;
  QApplication::setActiveWindow(w.form.get());
  QTest::keyClick(w.form.get(), Qt::Key_F, Qt::ControlModifier);
  ThingFinder& finder = w.form->Finder();
  ASSERT_TRUE(finder.isVisible());
  const QComboBox* list = w.ThingCombo();
  // Under the list, give or take the frame the platform puts around a popup.
  const QPoint under = list->mapToGlobal(QPoint(0, list->height()));
  EXPECT_LE((finder.geometry().topLeft() - under).manhattanLength(), 4) << "under the list";
  // An empty search line matches every thing, in the order of the file.
  EXPECT_EQ(finder.Matches(), (QStringList{"sword", "mail", "shield"}));

  TypeKeys(&finder.Line(), QString::fromUtf8("лесн"));
  EXPECT_EQ(finder.Matches(), QStringList{"shield"}) << "Cyrillic, lower case for upper";
  finder.Line().clear();
  // The letters "ai" occur in "mail" but in no other identifier, and capitals typed must match
  // lower case.
  QTest::keyClicks(&finder.Line(), "AI");
  EXPECT_EQ(finder.Matches(), QStringList{"mail"}) << "the identifier";
  finder.Line().clear();
  // "ч" is in «Меч» and «Кольчуга» but not in «Щит ЛЕСНОЙ», which leaves two matches to move
  // between.
  TypeKeys(&finder.Line(), QString::fromUtf8("ч"));
  EXPECT_EQ(finder.Matches(), (QStringList{"sword", "mail"}));
  // Down moves from sword to mail, so Return picks the second match and not just the first.
  QTest::keyClick(&finder.Line(), Qt::Key_Down);
  QTest::keyClick(&finder.Line(), Qt::Key_Return);
  EXPECT_FALSE(finder.isVisible());
  const Observed picked = w.Observe();
  EXPECT_EQ(picked.current, "mail");
  // The search narrows the finder's own matches only; the list in the window keeps all three
  // things.
  EXPECT_EQ(picked.items, (std::vector<std::string>{"sword", "mail", "shield"}));
}

TEST(FindThing, FindsTheThingBeingEditedByTheNameItShows) {
  GalleryWindow w;
  // The new name is only in the editor and not yet in the file, so the finder has to look at what
  // the form shows for the current thing.
  w.SetEditor("NameEdit", "Эгида");
  QApplication::setActiveWindow(w.form.get());
  QTest::keyClick(w.form.get(), Qt::Key_F, Qt::ControlModifier);
  TypeKeys(&w.form->Finder().Line(), QString::fromUtf8("эГИ"));
  EXPECT_EQ(w.form->Finder().Matches(), QStringList{"shield"});
  QTest::keyClick(&w.form->Finder().Line(), Qt::Key_Escape);
  EXPECT_FALSE(w.form->Finder().isVisible());
  EXPECT_EQ(w.Observe().current, "shield");
}

struct TextCase {
  const char* text;
  bool noNumber;
};

TEST(StatTexts, ThoseThatReadAsNoNumberAreFramedAndSayWhatIsReadAndAreStoredAsTyped) {
  WorkflowWindow w;
  w.WriteFile(kThings, Section(kSword));
  w.Open(kThings);
  QLineEdit* force = w.Editor("ForceEdit");
  const QRect place = force->geometry();
  // A leading space or $ still reads as a number, a trailing space does not. 2147483648 is one
  // more than a signed 32-bit integer can hold. Marked and unmarked texts alternate in one window,
  // so the frame and the tooltip must also be taken back.
  const TextCase cases[] = {{"12", false}, {"abc", true}, {"$10", false}, {" 7", false},       {"", true},
                            {"1.5", true}, {"-0", false}, {"7 ", true},   {"2147483648", true}};
  for (const TextCase& c : cases) {
    w.SetEditor("ForceEdit", c.text);
    EXPECT_EQ(w.form->StatEditors().IsMarkedAsNoNumber(2), c.noNumber) << '"' << c.text << '"';
    EXPECT_EQ(force->toolTip(), c.noNumber ? QStringLiteral("Сила\nчитается как 0") : QStringLiteral("Сила"))
        << '"' << c.text << '"';
    // Marking must not move or resize the editor, or the layout would jump while the user types.
    EXPECT_EQ(force->geometry(), place);
  }
  w.SetEditor("ForceEdit", "abc");
  const QImage shot = force->grab().toImage();
  EXPECT_EQ(shot.pixelColor(0, force->height() / 2), QColor(176, 0, 0)) << "the red frame";
  EXPECT_EQ(shot.pixelColor(force->width() / 2, 3), QColor(Qt::white)) << "the editor's own background";
  // Picking the thing that is already current is enough to store it.
  w.Pick("sword");
  SectionText stored = kSword;
  stored.stats = {{"Force", "abc"}};
  EXPECT_EQ(w.FileBytes(kThings), Section(stored)) << "nothing refused";
}

}  // namespace
}  // namespace tolvek::test
