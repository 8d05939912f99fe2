// SPDX-License-Identifier: GPL-3.0-or-later
// The windows in English: with the program's translation installed as main() installs it for an
// English user, no label, button, menu, action, tool tip, heading, window title or box of the
// main window, the things table or the About box shows a Cyrillic letter. The things file and the
// catalogue have Latin names only, so that a Cyrillic letter anywhere is a window text left
// untranslated.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/SampleGifs.h"
#include "tests/ui/InstalledTranslation.h"
#include "tests/ui/UiSamples.h"
#include "tests/ui/WorkflowHarness.h"
#include "ui/AboutBox.h"
#include "ui/GifAnimator.h"
#include "ui/KeysBox.h"
#include "ui/table/ThingsTableWindow.h"

namespace tolvek::test {
namespace {

constexpr const char* kThings = "things.prt";
constexpr std::int32_t kUnlistedType = 77;
constexpr std::int32_t kUnlistedPicture = 999;

bool HasCyrillic(const QString& text) {
  static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
  return text.contains(cyrillic);
}

// The catalogue of the workflow tests with Latin type names.
std::string WriteLatinCatalogue(const QString& folder) {
  const std::string catalogue = QDir(folder).filePath("db.sqlite").toStdString();
  WriteCatalogue(
      catalogue, {{kWeapons, "Weapons"}, {kArmour, "Armour"}},
      {{kSwordPicture, kWeapons, SolidGif(20, 20), 10, 10}, {kMailPicture, kArmour, SolidGif(30, 30, 2), 40, 10}});
  return catalogue;
}

// The texts the widgets show, and those with Cyrillic letters, each as "where: text".
class ShownTexts {
 public:
  void Add(const QString& where, const QString& text) {
    all.push_back(text);
    if (HasCyrillic(text)) cyrillic.push_back((where + QStringLiteral(": ") + text).toStdString());
  }
  bool Shows(const QString& text) const {
    return std::any_of(all.begin(), all.end(), [&](const QString& shown) { return shown.contains(text); });
  }

  // The window and every control in it, hidden ones too: a page shown later is a page all the same.
  void OfWindow(const QWidget& window) {
    OfWidget(window);
    for (const QWidget* widget : window.findChildren<QWidget*>()) OfWidget(*widget);
  }

  // An item model's headings and cells, with their tool tips. The data in them is Latin.
  void OfModel(const QString& where, const QAbstractItemModel& model) {
    for (const int role : {int(Qt::DisplayRole), int(Qt::ToolTipRole)}) {
      for (int column = 0; column < model.columnCount(); ++column) {
        Add(where + QStringLiteral(" heading"), model.headerData(column, Qt::Horizontal, role).toString());
        for (int row = 0; row < model.rowCount(); ++row) {
          Add(where + QStringLiteral(" cell"), model.data(model.index(row, column), role).toString());
        }
      }
    }
  }

  void OfActions(const QString& where, const QList<QAction*>& actions) {
    for (const QAction* action : actions) {
      Add(where + QStringLiteral(" action"), action->text());
      Add(where + QStringLiteral(" action tip"), action->toolTip());
    }
  }

  std::vector<QString> all;
  std::vector<std::string> cyrillic;

 private:
  void OfWidget(const QWidget& widget) {
    const QString where =
        widget.objectName().isEmpty() ? QString::fromLatin1(widget.metaObject()->className()) : widget.objectName();
    Add(where + QStringLiteral(" title"), widget.windowTitle());
    Add(where + QStringLiteral(" tip"), widget.toolTip());
    Add(where + QStringLiteral(" status tip"), widget.statusTip());
    Add(where + QStringLiteral(" name"), widget.accessibleName());
    Add(where + QStringLiteral(" description"), widget.accessibleDescription());
    OfActions(where, widget.actions());
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) Add(where, label->text());
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) Add(where, button->text());
    // A line edit's text is the thing's data; its prompt is the window's.
    if (const auto* line = qobject_cast<const QLineEdit*>(&widget)) Add(where, line->placeholderText());
    if (const auto* list = qobject_cast<const QComboBox*>(&widget)) {
      for (int i = 0; i < list->count(); ++i) Add(where + QStringLiteral(" item"), list->itemText(i));
    }
    if (const auto* picture = qobject_cast<const GifAnimator*>(&widget)) Add(where, picture->EmptyText());
    if (const auto* view = qobject_cast<const QAbstractItemView*>(&widget); view != nullptr && view->model()) {
      OfModel(where, *view->model());
    }
  }
};

std::string Listed(const std::vector<std::string>& texts) {
  std::string listed;
  for (const std::string& text : texts) listed += "\n  " + text;
  return listed;
}

// The actions of the menu the control opens on a right click, read while it is open.
QList<QString> ContextMenuTexts(QWidget& control) {
  QList<QString> texts;
  QTimer::singleShot(0, &control, [&texts] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) return;
    for (const QAction* action : menu->actions()) texts.push_back(action->text());
    menu->close();
  });
  emit control.customContextMenuRequested(QPoint(2, 2));
  return texts;
}

TEST(EnglishWindow, TheWindowsShowNoRussianText) {
  ProgramInLocale english("en_US");
  ASSERT_TRUE(english.Translated());
  WorkflowWindow w{WorkflowWindow::CatalogueMaker(WriteLatinCatalogue)};
  // Complete things: the checks' own words for an incomplete one are the rules' (in Russian).
  w.WriteFile(kThings, Sections({
                           {.identifier = "mail", .name = "Mail", .type = kArmour, .imageId = kMailPicture},
                           {.identifier = "ring", .name = "Ring", .imageId = 0},
                           {.identifier = "odd", .name = "Odd", .type = kUnlistedType, .imageId = kUnlistedPicture},
                       }));
  w.Open(kThings);
  // The type and the picture the catalogue lacks are named; a stat that reads as no number says
  // what it reads as; an edit names the undo step.
  ASSERT_EQ(w.Observe().current, "odd");
  TypeKeys(w.Editor("ForceEdit"), QStringLiteral("x"));
  w.form->OpenThingsTable();
  ThingsTableWindow* table = w.form->ThingsTable();
  ASSERT_NE(table, nullptr);
  TAboutBox about(w.form.get());
  KeysBox keys(w.form.get());

  ShownTexts texts;
  texts.OfWindow(*w.form);
  texts.OfWindow(*table);
  texts.OfWindow(about);
  texts.OfWindow(keys);
  for (const QString& text : ContextMenuTexts(*w.ThingCombo())) texts.Add(QStringLiteral("ThingCombo menu"), text);
  EXPECT_TRUE(texts.cyrillic.empty()) << "Russian texts in the English window:" << Listed(texts.cyrillic);
  // The words the window makes up for the states of a thing were among them.
  for (const char* words : {"Type 77", "not in the catalogue: 999", "custom", "reads as 0", "&Undo “Typing”",
                            "Things table…", "&File", "Open a things file"}) {
    EXPECT_TRUE(texts.Shows(QString::fromUtf8(words))) << words << " is not shown";
  }
}

struct WorkflowCase {
  const char* what;
  std::function<void(WorkflowWindow&)> run;
};

// What the boxes and dialogs the workflow opened said, as "kind: title: text".
std::vector<std::string> BoxTexts(const WorkflowWindow& w) {
  std::vector<std::string> texts = w.boxes.shown;
  for (const auto* requests : {&w.boxes.fileRequests, &w.boxes.pictureRequests, &w.boxes.saveRequests}) {
    for (const FileDialogRequest& request : *requests) {
      texts.push_back(
          (QStringLiteral("dialog: ") + request.title + QStringLiteral(": ") + request.nameFilters.join(u'|'))
              .toStdString());
    }
  }
  return texts;
}

TEST(EnglishWindow, TheBoxesOfTheCommonWorkflowsAreEnglish) {
  const WorkflowCase cases[] = {
      {"leaving unstored edits",
       [](WorkflowWindow& w) {
         w.SetEditor("NameEdit", "Blade");
         w.boxes.cancellableAnswers.push_back(Answer::Cancel);
         w.form->close();
       }},
      {"a deletion", [](WorkflowWindow& w) { w.Delete(false); }},
      {"a file that cannot be written",
       [](WorkflowWindow& w) {
         w.SetEditor("NameEdit", "Blade");
         ReadOnlyFolder readOnly(w.folder.path());
         w.Save();
       }},
      {"a thing added without an identifier", [](WorkflowWindow& w) { w.Add(QString()); }},
      {"a thing added under an identifier that exists", [](WorkflowWindow& w) { w.Add(QStringLiteral("sword")); }},
      {"an identifier that cannot be written", [](WorkflowWindow& w) { w.Add(QStringLiteral("[sword]")); }},
      {"a picture chosen from a file",
       [](WorkflowWindow& w) {
         w.boxes.pictureAnswers.push_back(std::nullopt);
         w.form->ImageDblClick();
       }},
      {"a picture saved to a file",
       [](WorkflowWindow& w) {
         w.boxes.saveAnswers.push_back(std::nullopt);
         w.Find<QAction>("SavePictureAction")->trigger();
       }},
      {"a deletion in the things table",
       [](WorkflowWindow& w) {
         w.form->OpenThingsTable();
         ThingsTableWindow& table = *w.form->ThingsTable();
         table.View().selectRow(0);
         w.boxes.questionAnswers.push_back(false);
         table.DeleteSelectedThings();
       }},
      {"a paste that does not fit the things table",
       [](WorkflowWindow& w) {
         w.form->OpenThingsTable();
         ThingsTableWindow& table = *w.form->ThingsTable();
         table.View().setCurrentIndex(table.View().model()->index(0, 1));
         table.PasteBlock(QStringLiteral("a\nb\nc"));
       }},
      {"a file left with git's conflict markers",
       [](WorkflowWindow& w) {
         w.WriteFile("merged.prt",
                     "[sword]\r\nName=Sword\r\n<<<<<<< ours\r\nForce=9\r\n=======\r\nForce=8\r\n"
                     ">>>>>>> theirs\r\n");
         w.Open("merged.prt");
       }},
      {"the things table's export",
       [](WorkflowWindow& w) {
         w.form->OpenThingsTable();
         w.boxes.fileAnswers.push_back(std::nullopt);
         w.form->ThingsTable()->ExportTable();
       }},
  };
  for (const WorkflowCase& c : cases) {
    ProgramInLocale english("en_US");
    WorkflowWindow w{WorkflowWindow::CatalogueMaker(WriteLatinCatalogue)};
    w.WriteFile(kThings, Section({.identifier = "sword", .name = "Sword"}));
    w.Open(kThings);
    w.boxes.shown.clear();
    w.boxes.fileRequests.clear();
    c.run(w);
    const std::vector<std::string> texts = BoxTexts(w);
    EXPECT_FALSE(texts.empty()) << c.what << ": no box appeared";
    std::vector<std::string> russian;
    for (const std::string& text : texts) {
      if (HasCyrillic(QString::fromStdString(text))) russian.push_back(text);
    }
    EXPECT_TRUE(russian.empty()) << c.what << ": Russian texts in the boxes:" << Listed(russian);
  }
}

}  // namespace
}  // namespace tolvek::test
