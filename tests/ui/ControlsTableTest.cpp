// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/ui/FindControl.h"
#include "tests/ui/ScriptedBoxes.h"
#include "ui/BevelPanel.h"
#include "ui/FilenameEdit.h"
#include "ui/GalleryWidget.h"
#include "ui/GifAnimator.h"
#include "ui/MainWindow.h"

namespace tolvek::test {
namespace {

// Builds the main window with scripted boxes and compares its controls with a table of places,
// texts, hints, colours and enabled states. Controls are looked up by object name, and PlaceOf
// turns their positions into control-area coordinates, the units of the table. The resize test
// records the places through the same conversion, then works out where each control must stand at
// several sizes. Further tests cover fonts, cursors, mouse hits and the Tab order, the last
// through a derived fixture that walks the focus from the file box. Each test gets a fresh window,
// so changes do not carry over.
constexpr QRgb kWhite = 0xFFFFFF;
constexpr QRgb kGreen = 0x80FF80;
constexpr QRgb kPink = 0xFF80C0;
constexpr QRgb kFormColour = 0xAAC2E0;

// Places in the window's control area (the thing picture's in Panel1), at the area's design size.
// A label sized to its text stands with its right edge at x; width and height come from the text.
struct ControlCase {
  const char* name;
  // Compared with the name the meta-object reports, namespace included, so a subclass with its own
  // Q_OBJECT does not pass for its base.
  const char* className;
  QRect place;
  bool rightAligned;
  // nullptr skips the text, as for lists and pictures, whereas an empty string demands an empty
  // text.
  const char* text;
  const char* hint;
  std::optional<QRgb> base;
  bool enabled;
};

// The rows describe a window with no file open, which is why the three buttons beside the
// identifier list are disabled. Names must be unique, because the resize test also uses them as
// map keys.
const ControlCase kControls[] = {
    {"Label1", "QLabel", {70, 13, 0, 0}, true, "Файл:", "", {}, true},
    {"FilenameEdit1", "tolvek::FilenameEdit", {72, 8, 193, 21}, false, "", "Имя файла с вещами (Ctrl+O)", {}, true},
    {"Label2", "QLabel", {70, 37, 0, 0}, true, "Вещь:", "", {}, true},
    {"ThingCombo", "QComboBox", {72, 32, 114, 21}, false, nullptr, "Идентификатор вещи (Ctrl+F)", {}, true},
    {"AddButton", "tolvek::SpeedButton", {190, 32, 23, 22}, false, "+", "Добавить вещь (Ctrl+N)", {}, false},
    {"DeleteButton", "tolvek::SpeedButton", {216, 32, 23, 22}, false, "-", "Удалить вещь (Ctrl+Del)", {}, false},
    {"SaveButton", "tolvek::SpeedButton", {242, 32, 23, 22}, false, "*", "Сохранить файл (Ctrl+S)", {}, false},
    {"Label3", "QLabel", {70, 61, 0, 0}, true, "Название:", "", {}, true},
    {"NameEdit", "QLineEdit", {72, 56, 114, 21}, false, "", "Навание вещи", kWhite, true},
    {"Label4", "QLabel", {70, 85, 0, 0}, true, "Тип:", "", {}, true},
    {"TypeCombo", "QComboBox", {72, 80, 114, 21}, false, nullptr, "Тип вещи", {}, true},
    {"Label5", "QLabel", {70, 109, 0, 0}, true, "Кол.статов:", "", {}, true},
    {"SumStatesEdit", "QLineEdit", {72, 104, 55, 21}, false, "120", "Максимум статов", kWhite, true},
    {"LastStatesEdit", "QLineEdit", {130, 104, 55, 21}, false, "", "Осталось статов", kWhite, true},
    {"Panel1", "tolvek::BevelPanel", {188, 54, 77, 77}, false, nullptr, "", {}, true},
    {"Image", "tolvek::GifAnimator", {1, 1, 75, 75}, false, nullptr, "Изображение вещи (Ctrl+Shift+O)", {}, true},
    // The stat grid, row by row.
    {"Label7", "QLabel", {70, 141, 0, 0}, true, "Сила:", "", {}, true},
    {"ForceEdit", "QLineEdit", {72, 136, 56, 21}, false, "", "Сила", kWhite, true},
    {"Label17", "QLabel", {199, 141, 0, 0}, true, "Ловкость:", "", {}, true},
    {"DexterityEdit", "QLineEdit", {201, 136, 56, 21}, false, "", "Ловкость", kWhite, true},
    {"Label8", "QLabel", {70, 163, 0, 0}, true, "Реакция:", "", {}, true},
    {"ReactionEdit", "QLineEdit", {72, 158, 56, 21}, false, "", "Реакция", kWhite, true},
    {"Label18", "QLabel", {199, 163, 0, 0}, true, "Злость:", "", {}, true},
    {"SpiteEdit", "QLineEdit", {201, 158, 56, 21}, false, "", "Злость", kWhite, true},
    {"Label9", "QLabel", {70, 185, 0, 0}, true, "Удача:", "", {}, true},
    {"LuckEdit", "QLineEdit", {72, 180, 56, 21}, false, "", "Удача", kWhite, true},
    {"Label19", "QLabel", {199, 185, 0, 0}, true, "Сложение:", "", {}, true},
    {"ConstitutionEdit", "QLineEdit", {201, 180, 56, 21}, false, "", "Сложение", kWhite, true},
    {"Label10", "QLabel", {70, 211, 0, 0}, true, "Кул.бой:", "", {}, true},
    {"HandFightEdit", "QLineEdit", {72, 206, 26, 21}, false, "", "Кул.бой", kGreen, true},
    {"AntiHandFightEdit", "QLineEdit", {102, 206, 26, 21}, false, "", "Кул.бой противника", kPink, true},
    {"Label11", "QLabel", {199, 211, 0, 0}, true, "Защита:", "", {}, true},
    {"ProtectionEdit", "QLineEdit", {201, 206, 26, 21}, false, "", "Защита", kGreen, true},
    {"AntiProtectionEdit", "QLineEdit", {231, 206, 26, 21}, false, "", "Защита противника", kPink, true},
    {"Label20", "QLabel", {70, 233, 0, 0}, true, "Вл.оружием:", "", {}, true},
    {"AttackEdit", "QLineEdit", {72, 228, 26, 21}, false, "", "Вл.оружием", kGreen, true},
    {"AntiAttackEdit", "QLineEdit", {102, 228, 26, 21}, false, "", "Вл.оружием противника", kPink, true},
    {"Label21", "QLabel", {199, 233, 0, 0}, true, "Меткость:", "", {}, true},
    {"AccuracyEdit", "QLineEdit", {201, 228, 26, 21}, false, "", "Меткость", kGreen, true},
    {"AntiAccuracyEdit", "QLineEdit", {231, 228, 26, 21}, false, "", "Меткость противника", kPink, true},
    {"Label12", "QLabel", {70, 259, 0, 0}, true, "Об.уворота:", "", {}, true},
    {"PrShirkEdit", "QLineEdit", {72, 254, 26, 21}, false, "", "Об.уворота", kGreen, true},
    {"AntiPrShirkEdit", "QLineEdit", {102, 254, 26, 21}, false, "", "Об.уворота противника", kPink, true},
    {"Label22", "QLabel", {199, 259, 0, 0}, true, "Об.Ответа:", "", {}, true},
    {"PrResponEdit", "QLineEdit", {201, 254, 26, 21}, false, "", "Об.ответа", kGreen, true},
    {"AntiPrResponEdit", "QLineEdit", {231, 254, 26, 21}, false, "", "Об.ответа противника", kPink, true},
    {"Label13", "QLabel", {70, 281, 0, 0}, true, "Об.удачи:", "", {}, true},
    {"PrLuckEdit", "QLineEdit", {72, 276, 26, 21}, false, "", "Об.удачи", kGreen, true},
    {"AntiPrLuckEdit", "QLineEdit", {102, 276, 26, 21}, false, "", "Об.удачи противника", kPink, true},
    {"Label23", "QLabel", {199, 281, 0, 0}, true, "Об.крита:", "", {}, true},
    {"PrCriticalEdit", "QLineEdit", {201, 276, 26, 21}, false, "", "Об.крита", kGreen, true},
    {"AntiPrCriticalEdit", "QLineEdit", {231, 276, 26, 21}, false, "", "Об.крита противника", kPink, true},
    {"Label14", "QLabel", {70, 307, 0, 0}, true, "Бр.головы:", "", {}, true},
    {"ArmorHeadEdit", "QLineEdit", {72, 302, 56, 21}, false, "", "Броня головы", kWhite, true},
    {"Label24", "QLabel", {199, 307, 0, 0}, true, "Бр.тела:", "", {}, true},
    {"ArmorBodyEdit", "QLineEdit", {201, 302, 56, 21}, false, "", "Броня тела", kWhite, true},
    {"Label15", "QLabel", {70, 329, 0, 0}, true, "Бр.рук:", "", {}, true},
    {"ArmorHandsEdit", "QLineEdit", {72, 324, 56, 21}, false, "", "Броня рук", kWhite, true},
    {"Label25", "QLabel", {199, 329, 0, 0}, true, "Бр.ног:", "", {}, true},
    {"ArmorFootsEdit", "QLineEdit", {201, 324, 56, 21}, false, "", "Броня ног", kWhite, true},
    {"Label16", "QLabel", {70, 355, 0, 0}, true, "Мин.урон:", "", {}, true},
    {"MinDamageEdit", "QLineEdit", {72, 350, 56, 21}, false, "", "Мин. урон оружием", kWhite, true},
    {"Label26", "QLabel", {199, 355, 0, 0}, true, "Макс.урон:", "", {}, true},
    {"MaxDamageEdit", "QLineEdit", {201, 350, 56, 21}, false, "", "Макс. урон оружием", kWhite, true},
    // The gallery and the bottom strip.
    {"ScrollBox1", "tolvek::GalleryWidget", {272, 0, 306, 372}, false, nullptr, "", {}, true},
    {"HumanPict", "tolvek::GifAnimator", {2, 378, 16, 16}, false, nullptr, "", {}, true},
    {"HumanLabel", "tolvek::ClickLabel", {20, 379, 66, 15}, false, "Люди", "", {}, true},
    {"GnomePict", "tolvek::GifAnimator", {86, 378, 16, 16}, false, nullptr, "", {}, true},
    {"GnomLabel", "tolvek::ClickLabel", {104, 379, 72, 15}, false, "Гномы", "", {}, true},
    {"ElfPict", "tolvek::GifAnimator", {175, 378, 16, 16}, false, nullptr, "", {}, true},
    {"ElfLabel", "tolvek::ClickLabel", {193, 379, 56, 15}, false, "Эльфы", "", {}, true},
    {"OrcPict", "tolvek::GifAnimator", {249, 378, 16, 16}, false, nullptr, "", {}, true},
    {"OrcLabel", "tolvek::ClickLabel", {267, 379, 64, 15}, false, "Орки", "", {}, true},
    {"DarkPict", "tolvek::GifAnimator", {328, 377, 17, 17}, false, nullptr, "", {}, true},
    {"DarkLabel", "tolvek::ClickLabel", {347, 379, 58, 15}, false, "Тёмные", "", {}, true},
    {"RxGIFAnimator1", "tolvek::GifAnimator", {405, 377, 16, 16}, false, nullptr, "", {}, true},
    {"HobitLabel", "tolvek::ClickLabel", {424, 379, 69, 15}, false, "Хоббиты", "", {}, true},
    {"Image1", "tolvek::GifAnimator", {500, 377, 12, 18}, false, nullptr, "", {}, true},
    {"Label6", "tolvek::ClickLabel", {513, 379, 57, 15}, false, "О программе", "", {}, true},
};

// Tries the widget types that carry a text in turn; qobject_cast gives null for a type that does
// not match. Other widgets yield an empty string whatever they display, so their rows in the table
// have nullptr as text.
QString TextOf(const QWidget* w) {
  if (auto* label = qobject_cast<const QLabel*>(w)) return label->text();
  if (auto* edit = qobject_cast<const QLineEdit*>(w)) return edit->text();
  if (auto* button = qobject_cast<const QToolButton*>(w)) return button->text();
  return {};
}

class ControlsTest : public ::testing::Test {
 protected:
  // The control's place in the control area (the thing picture's in its panel).
  QRect PlaceOf(const QWidget* w) const {
    // mapTo needs the area to be an ancestor of the parent. A control at (72, 2) in a panel whose
    // corner is at (0, 134) would come out at (72, 136). The picture in Panel1 keeps its panel
    // coordinates, hence its place of (1, 1) in the table.
    const QWidget* parent = w->parentWidget();
    return parent->objectName() == "Panel1" ? w->geometry() : QRect(parent->mapTo(area, w->pos()), w->size());
  }

  // Declared before the form, which is constructed with it: members are built in this order and
  // destroyed in reverse, so the boxes outlive the window.
  ScriptedBoxes boxes;
  MainWindow form{boxes, "no-catalogue-here.mdb"};
  QWidget* area = Find(form, "ControlArea");
};

TEST_F(ControlsTest, EveryControlHasItsNameClassPlaceTextsColourAndEnabledState) {
  for (const ControlCase& c : kControls) {
    SCOPED_TRACE(c.name);
    auto* w = form.findChild<QWidget*>(c.name);
    ASSERT_NE(w, nullptr);
    EXPECT_STREQ(w->metaObject()->className(), c.className);
    const QRect place = PlaceOf(w);
    if (c.rightAligned) {
      // Label1 must end at x = 70: with a text 30 pixels wide it would start at 40. The width
      // depends on the font, so the left edge is not checked.
      EXPECT_EQ(place.x() + place.width(), c.place.x()) << "right edge";
      EXPECT_EQ(place.y(), c.place.y());
      const QFontMetrics metrics(w->font());
      EXPECT_GE(w->width(), metrics.horizontalAdvance(TextOf(w))) << "sized to its text";
      // Rows marked as right-aligned have to be labels, since the cast result is used directly.
      // The mask drops the vertical alignment bits, which are not checked.
      EXPECT_EQ(qobject_cast<QLabel*>(w)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    } else {
      EXPECT_EQ(place, c.place);
    }
    if (c.text != nullptr) {
      EXPECT_EQ(TextOf(w), QString::fromUtf8(c.text));
    }
    // A stat editor's design text, empty, reads as no number, which a second line says.
    EXPECT_EQ(w->toolTip().section(u'\n', 0, 0), QString::fromUtf8(c.hint));
    if (c.base) {
      // rgb() carries the alpha in the top byte, so opaque white reads as 0xFFFFFFFF; the mask
      // leaves the 0xFFFFFF that the table holds.
      EXPECT_EQ(w->palette().color(QPalette::Base).rgb() & 0xFFFFFF, *c.base);
    }
    EXPECT_EQ(w->isEnabled(), c.enabled);
  }
}

TEST_F(ControlsTest, LabelsPanelAndGalleryShowTheWindowColour) {
  EXPECT_EQ(form.palette().color(QPalette::Window).rgb() & 0xFFFFFF, kFormColour);
  for (const char* name : {"Label1", "Label7", "Label26", "Panel1", "ScrollBox1", "HumanLabel", "Label6"}) {
    auto* w = form.findChild<QWidget*>(name);
    ASSERT_NE(w, nullptr) << name;
    EXPECT_EQ(w->palette().color(QPalette::Window).rgb() & 0xFFFFFF, kFormColour) << name;
  }
  const QWidget* tiles = form.Gallery().TileArea();
  // The tile area may paint with another palette role than Window, so the colour is read for the
  // role it actually uses.
  EXPECT_EQ(tiles->palette().color(tiles->backgroundRole()).rgb() & 0xFFFFFF, kFormColour);
}

struct FontCase {
  const char* name;
  // pixelSize() is -1 for a font set in points, so the test also demands that sizes are set in
  // pixels.
  int pixels;
  bool bold;
};

TEST_F(ControlsTest, FontsKeepTheirCharacterHeights) {
  const FontCase cases[] = {
      {"Form1", 11, false},     {"Label1", 11, false},      {"ForceEdit", 11, false},
      {"AddButton", 19, true},  {"DeleteButton", 19, true}, {"SaveButton", 19, false},
      {"HumanLabel", 9, false}, {"HobitLabel", 9, false},   {"Label6", 9, false},
  };
  for (const FontCase& c : cases) {
    // findChild searches descendants, so the form cannot be found through itself. Building a
    // std::string makes this a comparison of characters instead of two pointers.
    auto* w = c.name == std::string("Form1") ? &form : form.findChild<QWidget*>(c.name);
    ASSERT_NE(w, nullptr) << c.name;
    EXPECT_EQ(w->font().pixelSize(), c.pixels) << c.name;
    EXPECT_EQ(w->font().bold(), c.bold) << c.name;
  }
}

TEST_F(ControlsTest, TheWindowFontHasCyrillicLetters) {
  // Without such a font every Russian caption renders as boxes, silently.
  const QFontMetrics metrics(form.font());
  for (char16_t letter : {u'Ж', u'ё', u'Я', u'щ'}) EXPECT_TRUE(metrics.inFont(QChar(letter))) << int(letter);
  EXPECT_TRUE(QFontDatabase::families().contains("DejaVu Sans"));
}

TEST_F(ControlsTest, LinksShowTheHandAndTheAboutLinkTheHelpCursor) {
  // Each picture and its caption are separate widgets, so both need the cursor. RxGIFAnimator1, at
  // x 405 and 16 wide, is the picture beside HobitLabel at 424.
  for (const char* name : {"HumanPict", "HumanLabel", "GnomePict", "GnomLabel", "ElfPict", "ElfLabel", "OrcPict",
                           "OrcLabel", "DarkPict", "DarkLabel", "RxGIFAnimator1", "HobitLabel"}) {
    EXPECT_EQ(form.findChild<QWidget*>(name)->cursor().shape(), Qt::PointingHandCursor) << name;
  }
  for (const char* name : {"Image1", "Label6"}) {
    EXPECT_EQ(form.findChild<QWidget*>(name)->cursor().shape(), Qt::WhatsThisCursor) << name;
  }
}

TEST_F(ControlsTest, TheThingPictureIsAnimatedCentredAndKeepsItsSizeInARaisedPanel) {
  const GifAnimator* picture = Find<GifAnimator>(form, "Image");
  const BevelPanel* panel = Find<BevelPanel>(form, "Panel1");
  EXPECT_EQ(picture->parentWidget(), panel);
  EXPECT_TRUE(picture->animate());
  EXPECT_TRUE(picture->center());
  // With autosizing off, a picture of another size leaves the widget at 75 by 75 inside the 77 by
  // 77 panel, one pixel in from each edge.
  EXPECT_FALSE(picture->autoSize());
  EXPECT_TRUE(picture->Picture().IsEmpty());
  EXPECT_EQ(panel->outerBevel(), BevelPanel::Bevel::Raised);
  EXPECT_EQ(panel->innerBevel(), BevelPanel::Bevel::Lowered);
  for (const char* name : {"Panel1", "Image"}) {
    EXPECT_EQ(Find(form, name)->focusPolicy(), Qt::NoFocus) << name;
  }
  EXPECT_FALSE(Find<GifAnimator>(form, "Image1")->animate()) << "the About link's picture is still";
}

TEST_F(ControlsTest, EveryControlTakesTheMouseAtItsCentre) {
  for (const ControlCase& c : kControls) {
    const QWidget* w = Find(form, c.name);
    // childAt() gives the child on top at the point, so a widget lying over the control shows up
    // here. A descendant counts as a hit: the centre of Panel1, at (38, 38) within it, is covered
    // by the picture it holds.
    const QWidget* hit = area->childAt(w->mapTo(area, w->rect().center()));
    EXPECT_TRUE(hit == w || w->isAncestorOf(hit))
        << c.name << ": " << (hit != nullptr ? hit->objectName().toStdString() : "nothing") << " lies there";
  }
}

// The window grown: the file box and the name box widen (the thing picture moving right with the
// name box), the gallery takes the rest of the room, the links keep to the bottom and the About
// link to the bottom right; every other control keeps its place and size in the control area.
TEST_F(ControlsTest, AGrownWindowKeepsEveryControlInPlaceAndGivesTheGalleryTheRest) {
  // Says how each control answers to growth. A control missing from the map must stay exactly
  // where it was.
  const std::map<std::string, std::string> anchored = {
      {"FilenameEdit1", "grows"}, {"NameEdit", "grows"},      {"Panel1", "follows the name box"},
      {"ScrollBox1", "the rest"}, {"HumanPict", "bottom"},    {"HumanLabel", "bottom"},
      {"GnomePict", "bottom"},    {"GnomLabel", "bottom"},    {"ElfPict", "bottom"},
      {"ElfLabel", "bottom"},     {"OrcPict", "bottom"},      {"OrcLabel", "bottom"},
      {"DarkPict", "bottom"},     {"DarkLabel", "bottom"},    {"RxGIFAnimator1", "bottom"},
      {"HobitLabel", "bottom"},   {"Image1", "bottom right"}, {"Label6", "bottom right"},
  };
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  std::map<std::string, QRect> design;
  // Measured, not taken from the table, because the table has no size for the right-aligned
  // labels. This has to happen before the first resize.
  for (const ControlCase& c : kControls) design[c.name] = PlaceOf(Find(form, c.name));
  // What the window needs around the control area. Adding it to a wanted size makes the area
  // itself come out at that size, which the assertion in the loop confirms.
  const QSize bars = form.size() - area->size();
  // The first size is one pixel wider than the 578 by 396 design and the last is the design again,
  // so shrinking back must undo the growth.
  const QSize sizes[] = {{579, 396}, {900, 396}, {578, 700}, {1400, 1000}, {3000, 1200}, {578, 396}};
  for (const QSize size : sizes) {
    SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
    form.resize(size + bars);
    ASSERT_EQ(area->size(), size);
    const int wider = size.width() - 578;
    const int taller = size.height() - 396;
    const QRect fileBox = PlaceOf(Find(form, "FilenameEdit1"));
    // 193 is the file box's design width. The name box has to widen by the same amount, and the
    // thing picture's panel to move by it.
    const int grown = fileBox.width() - 193;
    EXPECT_GE(grown, 0);
    // At 900 wide, wider is 322 and the boxes may gain up to 161. At 579 the integer division
    // gives 0, so the single extra pixel goes to the gallery.
    EXPECT_LE(grown, wider / 2) << "the gallery gains more than the boxes";
    if (wider >= 300) {
      EXPECT_GE(grown, 100) << "a path shows more of itself";
    }
    for (const ControlCase& c : kControls) {
      SCOPED_TRACE(c.name);
      const QRect was = design[c.name];
      const QRect place = PlaceOf(Find(form, c.name));
      const auto found = anchored.find(c.name);
      // Unlisted controls get an empty string and fall to the last branch. So would a value that
      // matches none of the comparisons below, so the map's wording must agree with them exactly.
      const std::string anchoring = found == anchored.end() ? "" : found->second;
      if (anchoring == "grows") {
        EXPECT_EQ(place, was.adjusted(0, 0, grown, 0));
      } else if (anchoring == "follows the name box") {
        EXPECT_EQ(place, was.translated(grown, 0));
      } else if (anchoring == "the rest") {
        // 265 is the first column past the file box at design size, 72 + 193. QRect::right() is
        // the last column inside, so the design case gives 264 + 1 + (272 - 265) = 272; the gap of
        // 7 is kept as the box widens.
        EXPECT_EQ(place.left(), fileBox.right() + 1 + (was.left() - 265));
        EXPECT_EQ(place.top(), 0);
        EXPECT_EQ(place.right(), size.width() - 1) << "to the right edge";
        // At a height of 700, taller is 304, so the bottom goes from 371 to 675 and the top of
        // HumanPict from 378 to 682.
        EXPECT_EQ(place.bottom(), was.bottom() + taller) << "down to the strip";
      } else if (anchoring == "bottom") {
        EXPECT_EQ(place, was.translated(0, taller));
      } else if (anchoring == "bottom right") {
        // Moves by the full extra width, not by the share the boxes took.
        EXPECT_EQ(place, was.translated(wider, taller));
      } else {
        EXPECT_EQ(place, was) << "kept";
      }
    }
  }
}

TEST_F(ControlsTest, TheThingPictureTakesTheMouseAtEveryPointOfIt) {
  // The stat editors' panel reaches up into the top group, so it must lie below the picture.
  const GifAnimator* picture = Find<GifAnimator>(form, "Image");
  const QRect inArea(picture->mapTo(area, QPoint(0, 0)), picture->size());
  // QRect's corners are the outermost pixels inside it, so all five points belong to the picture.
  // The hit must be the picture itself, not something inside it as the centre test above allows.
  for (const QPoint point :
       {inArea.topLeft(), inArea.topRight(), inArea.bottomLeft(), inArea.bottomRight(), inArea.center()}) {
    const QWidget* hit = area->childAt(point);
    EXPECT_EQ(hit, picture) << "at " << point.x() << ", " << point.y() << " lies "
                            << (hit != nullptr ? hit->metaObject()->className() : "nothing");
  }
}

TEST_F(ControlsTest, PickListsCannotBeTypedIntoAndShowTheirItemCounts) {
  const QComboBox* things = Find<QComboBox>(form, "ThingCombo");
  const QComboBox* types = Find<QComboBox>(form, "TypeCombo");
  EXPECT_FALSE(things->isEditable());
  EXPECT_FALSE(types->isEditable());
  EXPECT_EQ(things->maxVisibleItems(), 8);
  EXPECT_EQ(types->maxVisibleItems(), 10);
}

TEST_F(ControlsTest, LastStatesEditCanBeSelectedButNotChanged) {
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QLineEdit* remainder = Find<QLineEdit>(form, "LastStatesEdit");
  // setText() works on a read-only field, so the value can be put in here although typing must not
  // change it. Were the field editable, typing 99 and pressing Backspace would leave 117.009.
  remainder->setText("117.00");
  remainder->setFocus();
  QTest::keyClicks(remainder, "99");
  QTest::keyClick(remainder, Qt::Key_Backspace);
  EXPECT_EQ(remainder->text(), "117.00");
  remainder->selectAll();
  EXPECT_EQ(remainder->selectedText(), "117.00");
  EXPECT_EQ(remainder->focusPolicy(), Qt::ClickFocus) << "a click focuses it; Tab passes it by";
}

class TabOrderTest : public ControlsTest {
 protected:
  std::vector<std::string> VisitFromFileBox(int presses) {
    form.show();
    // QApplication::focusWidget() is null while no window of the application is active, so the
    // window is activated before the focus is set.
    QApplication::setActiveWindow(&form);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    Find(form, "FilenameEdit1")->setFocus();
    std::vector<std::string> visited;
    for (int i = 0; i < presses; ++i) {
      // Sent to whichever widget has the focus now, so each press continues from where the last
      // one landed. The file box, as the start, is not recorded until Tab comes back to it.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QWidget* focus = QApplication::focusWidget();
      visited.push_back(focus ? focus->objectName().toStdString() : "(none)");
    }
    return visited;
  }
};

// The buttons by the identifier list, the remainder (which cannot be changed) passed by, the
// gallery last.
const std::vector<std::string> kTabOrder = {
    "ThingCombo",       "AddButton",      "DeleteButton",      "SaveButton",     "NameEdit",           "TypeCombo",
    "SumStatesEdit",    "ForceEdit",      "DexterityEdit",     "ReactionEdit",   "SpiteEdit",          "LuckEdit",
    "ConstitutionEdit", "HandFightEdit",  "AntiHandFightEdit", "ProtectionEdit", "AntiProtectionEdit", "AttackEdit",
    "AntiAttackEdit",   "AccuracyEdit",   "AntiAccuracyEdit",  "PrShirkEdit",    "AntiPrShirkEdit",    "PrResponEdit",
    "AntiPrResponEdit", "PrLuckEdit",     "AntiPrLuckEdit",    "PrCriticalEdit", "AntiPrCriticalEdit", "ArmorHeadEdit",
    "ArmorBodyEdit",    "ArmorHandsEdit", "ArmorFootsEdit",    "MinDamageEdit",  "MaxDamageEdit",      "ScrollBox1",
    "FilenameEdit1",
};

TEST_F(TabOrderTest, TabFromTheFileBoxVisitsTheControlsRowByRowAndComesBack) {
  // As with a file open.
  for (const char* name : {"AddButton", "DeleteButton", "SaveButton"}) Find(form, name)->setEnabled(true);
  // One press for each of the 37 names, so the final one must land on the file box again and close
  // the circle.
  EXPECT_EQ(VisitFromFileBox(static_cast<int>(kTabOrder.size())), kTabOrder);
}

TEST_F(TabOrderTest, TabSkipsDisabledControls) {
  // The buttons are off without a file.
  const std::set<std::string> off = {"MinDamageEdit", "MaxDamageEdit", "NameEdit",
                                     "AddButton",     "DeleteButton",  "SaveButton"};
  // The buttons are not disabled here because the window starts with them off; the set above names
  // them so that they are left out of the expected order too.
  for (const char* name : {"MinDamageEdit", "MaxDamageEdit", "NameEdit"}) Find(form, name)->setEnabled(false);
  std::vector<std::string> expected;
  for (const std::string& name : kTabOrder) {
    // Filtering the full list keeps its order, leaving 37 - 6 = 31 names and as many presses.
    if (off.count(name) == 0) expected.push_back(name);
  }
  EXPECT_EQ(VisitFromFileBox(static_cast<int>(expected.size())), expected);
}

}  // namespace
}  // namespace tolvek::test
