// SPDX-License-Identifier: GPL-3.0-or-later
// Save As: a copy of the open file as it is on disk, the thing being edited stored into the copy
// alone, and the window going on in the copy; a copy that cannot be written leaves everything as
// it was.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QStatusBar>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "tests/ui/WorkflowHarness.h"
#include "ui/FilenameEdit.h"
#include "ui/table/ThingsTableWindow.h"

namespace tolvek::test {
namespace {

// Opens a things file in a harness window, edits it, answers the save dialog and then compares
// both files byte for byte with the expected sections, along with what the window shows. The
// sections are built by the same helpers that write the starting file, so an expected copy differs
// from the original just where an edit was stored. The tests cover a new file, the open file
// itself, a cancelled dialog and a folder that is not there.
constexpr const char* kThings = "things.prt";
constexpr const char* kCopy = "copy.prt";

const SectionText kSword{.identifier = "sword", .stats = {{"Force", "2"}}};
// Lacks the Luck key on purpose: storing the thing adds it, so its presence in the copy tells a
// stored section from a copied one.
const SectionText kShield{.identifier = "shield", .type = kArmour, .imageId = kMailPicture, .without = {"Luck"}};

// An empty answer stands for a cancelled dialog. It is queued before the action is triggered, as
// the dialog asks for it during the trigger.
void SaveAs(WorkflowWindow& w, std::optional<QString> answer) {
  w.boxes.fileAnswers.push_back(std::move(answer));
  w.form->findChild<QAction*>("SaveAsAction")->trigger();
}

struct SaveAsCase {
  const char* what;
  std::function<void(WorkflowWindow&)> edit;
  std::string copied;  // what the copy holds after the save
  std::string current;
};

TEST(SaveAs, CopiesTheFileStoresTheEditsIntoTheCopyAloneAndGoesOnThere) {
  const std::string original = Sections({kSword, kShield});
  SectionText edited = kShield;
  edited.name = "Щит";
  // Without an edit the copy equals the original, still with no Luck key. Editing the shield
  // stores its section anew, with the name changed and "Luck=0" added at the end. Adding the axe
  // appends a section and leaves the shield's bytes alone.
  const SaveAsCase cases[] = {
      {"no edit", [](WorkflowWindow&) {}, original, "shield"},
      {"an edit of the thing being edited", [](WorkflowWindow& w) { w.SetEditor("NameEdit", "Щит"); },
       Section(kSword) + Section(edited) + "Luck=0\r\n", "shield"},
      {"a thing added and not stored", [](WorkflowWindow& w) { w.Add(QStringLiteral("axe")); },
       original + Section({.identifier = "axe", .name = "Новая вещь", .id = 0, .imageId = 0}), "axe"},
  };
  for (const SaveAsCase& c : cases) {
    SCOPED_TRACE(c.what);
    WorkflowWindow w;
    w.WriteFile(kThings, original);
    w.Open(kThings);
    c.edit(w);
    const std::int32_t shownId = w.form->CurrentThingID();
    SaveAs(w, w.Path(kCopy));
    ASSERT_TRUE(w.boxes.errors.empty()) << w.boxes.errors.front().toStdString();
    EXPECT_EQ(w.FileBytes(kThings), original) << "the original keeps none of the edits";
    EXPECT_EQ(w.form->OpenFileName(), w.Path(kCopy));
    EXPECT_EQ(w.FileBox()->fileName(), w.Path(kCopy));
    EXPECT_EQ(w.Observe().current, c.current);
    EXPECT_FALSE(w.form->HasUnstoredChanges());
    std::string copied = c.copied;
    // A new thing's ID is the fresh one it was shown with.
    const std::string noId = "\r\nID=0\r\n";
    // The search starts at the axe's heading so that no earlier section is touched, and the line
    // ends around "ID=0" make it match a whole line. The ID was read before the save.
    if (const auto at = copied.find("[axe]"); at != std::string::npos) {
      copied.replace(copied.find(noId, at), noId.size(), "\r\nID=" + std::to_string(shownId) + "\r\n");
    }
    EXPECT_EQ(w.FileBytes(kCopy), copied);
    EXPECT_TRUE(w.form->statusBar()->currentMessage().startsWith("Сохранено: "))
        << w.form->statusBar()->currentMessage().toStdString() << ": saved as a save does";

    // From now on the window works on the copy.
    w.SetEditor("ForceEdit", "9");
    w.Save();
    EXPECT_EQ(w.FileBytes(kThings), original);
    EXPECT_NE(w.FileBytes(kCopy)->find("Force=9"), std::string::npos);
  }
}

TEST(SaveAs, TheThingsTableFollowsTheWindowToTheCopy) {
  WorkflowWindow w;
  w.WriteFile(kThings, Section(kSword));
  w.Open(kThings);
  w.form->OpenThingsTable();
  SaveAs(w, w.Path(kCopy));
  ASSERT_EQ(w.form->OpenFileName(), w.Path(kCopy));
  // The title may follow through the event loop, so the check keeps it running for up to two
  // seconds.
  EXPECT_TRUE(QTest::qWaitFor([&] { return w.form->ThingsTable()->windowTitle() == "Вещи — copy.prt"; }, 2000))
      << w.form->ThingsTable()->windowTitle().toStdString();
}

TEST(SaveAs, AsksWhereInTheOpenFilesFolderAndACancelOrTheSameFileChangesNothingElse) {
  WorkflowWindow w;
  w.WriteFile(kThings, Section(kSword));
  w.Open(kThings);
  w.SetEditor("ForceEdit", "3");
  SaveAs(w, std::nullopt);
  // Opening the file made the first request and Save As the second. The reference taken below is
  // into this vector, so it is read before the next SaveAs() adds another request.
  ASSERT_EQ(w.boxes.fileRequests.size(), 2u);
  const FileDialogRequest& asked = w.boxes.fileRequests.back();
  EXPECT_TRUE(asked.forSaving) << "a save dialog, which asks before replacing a file";
  EXPECT_EQ(asked.directory, w.folder.path());
  EXPECT_EQ(asked.fileName, kThings);
  EXPECT_EQ(asked.defaultSuffix, "prt");
  EXPECT_EQ(w.form->OpenFileName(), w.Path(kThings));
  EXPECT_TRUE(w.form->HasUnstoredChanges()) << "cancelled: the edit stays";

  // Choosing the open file itself stores the pending edit there, taking Force from 2 to 3.
  SaveAs(w, w.Path(kThings));
  SectionText stored = kSword;
  stored.stats = {{"Force", "3"}};
  EXPECT_EQ(w.FileBytes(kThings), Section(stored)) << "the same file: a save";
  EXPECT_FALSE(QDir(w.folder.path()).exists(kCopy));
}

TEST(SaveAs, ACopyThatCannotBeWrittenLeavesTheWindowOnTheOpenFileWithItsEdits) {
  WorkflowWindow w;
  w.WriteFile(kThings, Section(kSword));
  w.Open(kThings);
  w.SetEditor("ForceEdit", "3");
  SaveAs(w, w.Path("no-such-folder/copy.prt"));
  ASSERT_EQ(w.boxes.errors.size(), 1u);
  EXPECT_TRUE(w.boxes.errors[0].contains("copy.prt")) << w.boxes.errors[0].toStdString();
  EXPECT_EQ(w.form->OpenFileName(), w.Path(kThings));
  EXPECT_EQ(w.FileBox()->fileName(), w.Path(kThings));
  EXPECT_EQ(w.Editor("ForceEdit")->text(), "3");
  // The edit must not reach the open file on the way to a copy that fails.
  EXPECT_EQ(w.FileBytes(kThings), Section(kSword));
}

}  // namespace
}  // namespace tolvek::test
