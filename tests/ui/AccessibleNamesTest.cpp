// SPDX-License-Identifier: GPL-3.0-or-later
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
#include "ui/KeysBox.h"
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

// The name a reader says for the control. Qt on Linux gives a drop-down list's chosen entry as
// its name: a reader names the list after the label that labels it.
QString ReaderName(QAccessibleInterface* control) {
  if (control->role() != QAccessible::ComboBox) return control->text(QAccessible::Name);
  const auto labels = control->relations(QAccessible::Label);
  return labels.empty() ? QString() : labels.front().first->text(QAccessible::Name);
}

// The roles of what the user acts on or reads the thing from.
const std::set<QAccessible::Role> kNamedRoles = {
    QAccessible::EditableText, QAccessible::PushButton, QAccessible::ComboBox,
    QAccessible::CheckBox,     QAccessible::List,       QAccessible::ListItem,
    QAccessible::Graphic,      QAccessible::Table,      QAccessible::ColumnHeader,
};

struct Found {
  QAccessible::Role role;
  std::string name;
  std::string where;  // the object names on the way down
};

// Every interface below the top one, depth first. The rows of item views (a list's entries, a
// table's cells and row numbers) are the file's and the catalogue's data, named by what they
// hold, and are not gathered.
void Gather(QAccessibleInterface* node, const std::string& where, std::vector<Found>& found, int depth = 0) {
  ASSERT_LT(depth, 32) << "the tree loops at " << where;
  for (int i = 0; i < node->childCount(); ++i) {
    QAccessibleInterface* child = node->child(i);
    ASSERT_NE(child, nullptr) << where << " child " << i;
    const QAccessible::Role role = child->role();
    const bool dataRow = role == QAccessible::Cell || role == QAccessible::RowHeader ||
                         (role == QAccessible::ListItem && child->object() == nullptr);
    const std::string name = child->object() != nullptr && !child->object()->objectName().isEmpty()
                                 ? Utf8(child->object()->objectName())
                                 : std::to_string(i);
    const std::string path = where + "/" + name;
    if (!dataRow && kNamedRoles.count(role) != 0) found.push_back({role, Utf8(ReaderName(child)), path});
    if (!dataRow) Gather(child, path, found, depth + 1);
  }
}

// The controls of the window that have no name, or share one with another.
std::vector<std::string> NamelessOrAlike(QWidget& window) {
  QAccessibleInterface* top = QAccessible::queryAccessibleInterface(&window);
  std::vector<Found> found;
  Gather(top, Utf8(window.objectName()), found);
  std::vector<std::string> faults;
  std::map<std::string, std::string> named;
  for (const Found& control : found) {
    if (control.name.empty()) {
      faults.push_back("no name: " + control.where);
      continue;
    }
    const auto [first, added] = named.emplace(control.name, control.where);
    if (!added) faults.push_back("\"" + control.name + "\": " + first->second + " and " + control.where);
  }
  if (found.empty()) faults.push_back("no control seen");
  return faults;
}

class AccessibleNamesTest : public ::testing::Test {
 protected:
  AccessibleNamesTest() : window(DemoCatalogue()) {}

  QAccessibleInterface* Interface(const char* objectName) const {
    return QAccessible::queryAccessibleInterface(window.Find(objectName));
  }

  WorkflowWindow window;
};

struct WindowCase {
  const char* what;
  std::function<QWidget&(WorkflowWindow&)> show;
};

const WindowCase kWindows[] = {
    {"the main window before a file is opened", [](WorkflowWindow& w) -> QWidget& { return *w.form; }},
    {"the main window on a thing with stock pictures",
     [](WorkflowWindow& w) -> QWidget& {
       w.Open("demo.prt");
       w.Pick("shield");
       return *w.form;
     }},
    {"the things table",
     [](WorkflowWindow& w) -> QWidget& {
       w.Open("demo.prt");
       w.form->OpenThingsTable();
       return *w.form->ThingsTable();
     }},
    {"the things table without a file",
     [](WorkflowWindow& w) -> QWidget& {
       w.form->OpenThingsTable();
       return *w.form->ThingsTable();
     }},
    {"the finder of things",
     [](WorkflowWindow& w) -> QWidget& {
       w.form->Finder().Open({{"sword", "Меч рыцаря"}, {"axe", "Боевой топор"}}, QPoint(0, 0), 240);
       return w.form->Finder();
     }},
    {"the list of keys", [](WorkflowWindow& w) -> QWidget& { return *new KeysBox(w.form.get()); }},
};

TEST(AccessibleNames, EveryControlOfEachWindowHasANameOfItsOwn) {
  for (const WindowCase& c : kWindows) {
    WorkflowWindow w(DemoCatalogue());
    QWidget& shown = c.show(w);
    EXPECT_EQ(NamelessOrAlike(shown), std::vector<std::string>{}) << c.what;
  }
}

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

TEST_F(AccessibleNamesTest, TheThingsTableExposesItsColumnHeadings) {
  window.Open("demo.prt");
  window.form->OpenThingsTable();
  ThingsTableWindow& table = *window.form->ThingsTable();
  QAccessibleInterface* view = QAccessible::queryAccessibleInterface(&table.View());
  QAccessibleTableInterface* cells = view->tableInterface();
  ASSERT_NE(cells, nullptr);
  ASSERT_EQ(cells->columnCount(), table.Model().columnCount());
  for (int column = 0; column < cells->columnCount(); ++column) {
    QAccessibleInterface* cell = cells->cellAt(0, column);
    ASSERT_NE(cell, nullptr) << column;
    const QList<QAccessibleInterface*> headers = cell->tableCellInterface()->columnHeaderCells();
    ASSERT_EQ(headers.size(), 1) << column;
    EXPECT_EQ(headers.front()->text(QAccessible::Name),
              table.Model().headerData(column, Qt::Horizontal, Qt::DisplayRole).toString())
        << column;
    // Qt 6.4 hands the header cells over without keeping them in its cache: they are the
    // caller's to delete, as a screen reader's bridge does.
    for (QAccessibleInterface* header : headers) {
      if (QAccessible::uniqueId(header) == 0)
        QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(header));
    }
  }
}

}  // namespace
}  // namespace tolvek::test
