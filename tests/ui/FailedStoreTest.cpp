// SPDX-License-Identifier: GPL-3.0-or-later
// A store that fails loses no edit: whatever asked for it (a switch, adding a thing, saving,
// choosing another file, closing), the error box shows and the thing being edited stays, with its
// edits in the editors and its identifier selected, until a store goes through.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <functional>
#include <string>
#include <vector>

#include "tests/ui/WorkflowHarness.h"
#include "ui/FilenameEdit.h"

namespace tolvek::test {
namespace {

constexpr const char* kThings = "things.prt";
const SectionText kOne{.identifier = "one", .name = "Первая", .id = 20001};
const SectionText kThree{.identifier = "three", .name = "Третья", .id = 20003, .stats = {{"Force", "2"}}};

struct LeaveCase {
  const char* name;
  std::function<void(WorkflowWindow&)> leave;  // run while the folder is read-only
  std::vector<std::string> boxes;              // %error% is the store's error box
};

TEST(FailedStore, KeepsTheThingItsEditsAndItsSelectionWhateverAskedForIt) {
  const std::string save = "save?: Сохранить изменения вещи «three»?";
  const LeaveCase cases[] = {
      {"picking another thing", [](WorkflowWindow& w) { w.Pick("one"); }, {"%error%"}},
      {"picking the same thing again", [](WorkflowWindow& w) { w.Pick("three"); }, {"%error%"}},
      {"adding a thing",
       [](WorkflowWindow& w) { w.Add(QStringLiteral("new")); },
       {"input: Толвек: Введите идентификатор вещи (255)", "%error%"}},
      {"saving", [](WorkflowWindow& w) { w.Save(); }, {"%error%"}},
      {"choosing another file",
       [](WorkflowWindow& w) {
         w.boxes.cancellableAnswers.push_back(Answer::Yes);
         w.Open("other.prt");
       },
       {"file dialog", save, "%error%"}},
      {"closing the window",
       [](WorkflowWindow& w) {
         w.boxes.cancellableAnswers.push_back(Answer::Yes);
         EXPECT_FALSE(w.form->close());
       },
       {save, "%error%"}},
  };
  for (const LeaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    WorkflowWindow w;
    const std::string original = Sections({kOne, kThree});
    w.WriteFile(kThings, original);
    w.WriteFile("other.prt", Section({.identifier = "x", .id = 30001}));
    w.Open(kThings);
    w.SetEditor("ForceEdit", "9");
    w.SetEditor("NameEdit", "Третья, острая");
    w.boxes.shown.clear();
    {
      ReadOnlyFolder readOnly(w.folder.path());
      c.leave(w);
    }
    QCoreApplication::sendPostedEvents();

    std::vector<std::string> boxes = c.boxes;
    for (std::string& box : boxes) {
      if (box == "%error%")
        box = "error: Не удалось записать файл вещей «" + w.Path(kThings).toStdString() +
              "»: его нельзя открыть для записи (нет прав доступа). Файл не изменён.";
    }
    EXPECT_EQ(w.boxes.shown, boxes);
    EXPECT_EQ(w.Observe(), (Observed{"Thing loaded", {"one", "three"}, "three", "three", true, true}));
    EXPECT_EQ(w.Editor("ForceEdit")->text(), "9");
    EXPECT_EQ(w.Editor("NameEdit")->text(), QStringLiteral("Третья, острая"));
    EXPECT_TRUE(w.form->HasUnstoredChanges());
    EXPECT_TRUE(w.form->isVisible());
    EXPECT_EQ(w.form->OpenFileName(), w.Path(kThings));
    EXPECT_EQ(w.FileBox()->fileName(), w.Path(kThings));
    EXPECT_EQ(w.FileBytes(kThings), original);

    // Once the file can be written again, the edits are still there to store.
    w.Pick("one");
    SectionText stored = kThree;
    stored.name = "Третья, острая";
    stored.stats = {{"Force", "9"}};
    EXPECT_EQ(w.FileBytes(kThings), Sections({kOne, stored}));
    EXPECT_EQ(w.Observe().current, "one");
  }
}

}  // namespace
}  // namespace tolvek::test
