// What a screen reader finds in the windows on the demo data: every field, button, list, tile and
// table has a name of its own, read through Qt's accessibility interfaces as a reader reads them.
// Qt makes the interfaces without a reader listening (QAccessible::isActive() stays false
// offscreen): only its change events wait for one.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/ui/WorkflowHarness.h"
#include "ui/GalleryWidget.h"
#include "ui/GifAnimator.h"
#include "ui/ThingFinder.h"
#include "ui/table/ThingsTableWindow.h"

namespace tolvek::test {
namespace {

// The demo folder as the build makes it: its things file and its catalogue, copied into the
// window's folder.
WorkflowWindow::CatalogueMaker DemoCatalogue() {
  return [](const QString& where) {
    const QDir demo(QStringLiteral(TOLVEK_DEMO_DIR));
    EXPECT_TRUE(QFile::copy(demo.filePath("demo.prt"), QDir(where).filePath("demo.prt")));
    const QString catalogue = QDir(where).filePath("db.mdb");
    EXPECT_TRUE(QFile::copy(demo.filePath("db.mdb"), catalogue));
    return catalogue.toStdString();
  };
}

std::string Utf8(const QString& text) { return text.toStdString(); }

class AccessibleNamesTest : public ::testing::Test {
 protected:
  AccessibleNamesTest() : window(DemoCatalogue()) {}

  QAccessibleInterface* Interface(const char* objectName) const {
    return QAccessible::queryAccessibleInterface(window.Find(objectName));
  }

  WorkflowWindow window;
};

// The controls by the name a reader says, and the row label that labels each, if any.
struct NameCase {
  const char* control;
  const char* name;
  const char* label;
};

// clang-format off
const NameCase kNames[] = {
    {"FilenameEdit1", "Файл", "Label1"},
    {"FilenameEdit1Button", "Выбрать файл вещей", nullptr},
    {"ThingCombo", "Вещь", "Label2"},
    {"AddButton", "Добавить вещь", nullptr},
    {"DeleteButton", "Удалить вещь", nullptr},
    {"SaveButton", "Сохранить файл", nullptr},
    {"NameEdit", "Название", "Label3"},
    {"TypeCombo", "Тип", "Label4"},
    {"SumStatesEdit", "Кол.статов", "Label5"},
    {"LastStatesEdit", "Осталось статов", nullptr},
    {"Image", "Изображение вещи", nullptr},
    {"ScrollBox1", "Картинки каталога", nullptr},
    {"ForceEdit", "Сила", "Label7"},
    {"DexterityEdit", "Ловкость", "Label17"},
    {"ReactionEdit", "Реакция", "Label8"},
    {"SpiteEdit", "Злость", "Label18"},
    {"LuckEdit", "Удача", "Label9"},
    {"ConstitutionEdit", "Сложение", "Label19"},
    {"HandFightEdit", "Кул.бой", "Label10"},
    {"AntiHandFightEdit", "Кул.бой противника", nullptr},
    {"ProtectionEdit", "Защита", "Label11"},
    {"AntiProtectionEdit", "Защита противника", nullptr},
    {"AttackEdit", "Вл.оружием", "Label20"},
    {"AntiAttackEdit", "Вл.оружием противника", nullptr},
    {"AccuracyEdit", "Меткость", "Label21"},
    {"AntiAccuracyEdit", "Меткость противника", nullptr},
    {"PrShirkEdit", "Об.уворота", "Label12"},
    {"AntiPrShirkEdit", "Об.уворота противника", nullptr},
    {"PrResponEdit", "Об.Ответа", "Label22"},
    {"AntiPrResponEdit", "Об.ответа противника", nullptr},
    {"PrLuckEdit", "Об.удачи", "Label13"},
    {"AntiPrLuckEdit", "Об.удачи противника", nullptr},
    {"PrCriticalEdit", "Об.крита", "Label23"},
    {"AntiPrCriticalEdit", "Об.крита противника", nullptr},
    {"ArmorHeadEdit", "Бр.головы", "Label14"},
    {"ArmorBodyEdit", "Бр.тела", "Label24"},
    {"ArmorHandsEdit", "Бр.рук", "Label15"},
    {"ArmorFootsEdit", "Бр.ног", "Label25"},
    {"MinDamageEdit", "Мин.урон", "Label16"},
    {"MaxDamageEdit", "Макс.урон", "Label26"},
};
// clang-format on

TEST_F(AccessibleNamesTest, EditorsAreNamedAfterTheirLabelsWithoutTheColonAndButtonsAfterWhatTheyDo) {
  window.Open("demo.prt");
  for (const NameCase& c : kNames) {
    QAccessibleInterface* control = Interface(c.control);
    ASSERT_NE(control, nullptr) << c.control;
    // A drop-down list's own name (other platforms say it; Linux says the label's) is its
    // widget's.
    const QString name = control->role() == QAccessible::ComboBox ? window.Find(c.control)->accessibleName()
                                                                  : control->text(QAccessible::Name);
    EXPECT_EQ(Utf8(name), c.name) << c.control;
    const auto labels = control->relations(QAccessible::Label);
    if (c.label == nullptr) {
      EXPECT_TRUE(labels.empty()) << c.control;
      continue;
    }
    ASSERT_EQ(labels.size(), 1u) << c.control;
    EXPECT_EQ(labels.front().first->object(), window.Find<QLabel>(c.label))
        << c.control << " is not labelled by " << c.label;
    EXPECT_EQ(Utf8(window.Find<QLabel>(c.label)->text()), std::string(c.name) + ":") << c.control;
  }
}

TEST_F(AccessibleNamesTest, GalleryTilesAreItemsOfTheGalleryNamedByCatalogueIdAndSize) {
  window.Open("demo.prt");
  window.Pick("shield");
  const GalleryWidget& gallery = window.form->Gallery();
  ASSERT_GT(gallery.GalleryCount(), 1);
  QAccessibleInterface* list = Interface("ScrollBox1");
  ASSERT_EQ(list->role(), QAccessible::List);
  ASSERT_EQ(list->childCount(), gallery.GalleryCount());
  int selected = 0;
  for (int i = 0; i < list->childCount(); ++i) {
    QAccessibleInterface* tile = list->child(i);
    const GifAnimator* widget = gallery.GalleryTiles()[static_cast<std::size_t>(i)];
    ASSERT_EQ(tile->object(), widget) << "tiles in catalogue row order";
    EXPECT_EQ(tile->role(), QAccessible::ListItem);
    EXPECT_EQ(tile->parent(), list);
    EXPECT_EQ(list->indexOfChild(tile), i);
    const std::string expected = "Картинка ID " +
                                 std::to_string(gallery.GalleryImageIDs()[static_cast<std::size_t>(i)]) + ", " +
                                 std::to_string(widget->width()) + " на " + std::to_string(widget->height());
    EXPECT_EQ(Utf8(tile->text(QAccessible::Name)), expected);
    if (tile->state().selected) ++selected;
    EXPECT_EQ(tile->state().selected, gallery.MarkedTile() == widget) << expected;
  }
  EXPECT_EQ(selected, 1) << "the thing's own picture is the one tile selected";
}

TEST_F(AccessibleNamesTest, ATilesPressActionChoosesItsPictureAsAClickDoesWhileTheGalleryTakesTheMouse) {
  window.Open("demo.prt");
  window.Pick("shield");
  QAccessibleInterface* list = Interface("ScrollBox1");
  ASSERT_GT(list->childCount(), 1);
  const std::int32_t shown = window.form->CurrentImageID();
  const int other = window.form->Gallery().GalleryImageIDs()[0] == shown ? 1 : 0;
  const std::int32_t chosen = window.form->Gallery().GalleryImageIDs()[static_cast<std::size_t>(other)];
  QAccessibleActionInterface* actions = list->child(other)->actionInterface();
  ASSERT_NE(actions, nullptr);
  ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));

  window.form->EnableEditors(false);
  actions->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(window.form->CurrentImageID(), shown) << "a disabled gallery takes no choice";

  window.form->EnableEditors(true);
  actions->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(window.form->CurrentImageID(), chosen);
  EXPECT_TRUE(list->child(other)->state().selected);
}

struct PictureCase {
  const char* file;
  const char* thing;
  const char* description;
};

// In the demo file sword has stock picture 501, bow a picture of its own and staff none.
const PictureCase kPictures[] = {
    {"demo.prt", "sword", "Картинка из каталога, ID 501"},
    {"demo.prt", "bow", "Своя картинка вещи"},
    {"demo.prt", "staff", "Нет картинки"},
    {"lost.prt", "lost", "Картинка из каталога, ID 9999, которой в каталоге нет"},
};

TEST_F(AccessibleNamesTest, TheThingPictureSaysWhetherItIsStockWithItsIdOrTheThingsOwn) {
  window.WriteFile("lost.prt", Section({.identifier = "lost", .imageId = 9999}));
  QAccessibleInterface* picture = Interface("Image");
  ASSERT_EQ(picture->role(), QAccessible::Graphic);
  for (const PictureCase& c : kPictures) {
    window.Open(c.file);
    window.Pick(c.thing);
    EXPECT_EQ(Utf8(picture->text(QAccessible::Description)), c.description) << c.thing;
  }
  window.Open("demo.prt");
  window.Pick("bow");
  window.ClickTile(0);
  EXPECT_EQ(Utf8(picture->text(QAccessible::Description)),
            "Картинка из каталога, ID " + std::to_string(window.form->Gallery().GalleryImageIDs()[0]));
}

}  // namespace
}  // namespace tolvek::test
