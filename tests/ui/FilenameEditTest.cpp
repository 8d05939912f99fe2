// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "tests/ui/FindControl.h"
#include "tests/ui/ScriptedBoxes.h"
#include "tests/ui/WorkflowHarness.h"
#include "ui/FilenameEdit.h"
#include "ui/MainWindow.h"

namespace tolvek::test {
namespace {

// Drives the file box of a real main window, with ScriptedBoxes standing in for the dialogs. A
// test queues its answer in fileAnswers, opens the dialog, then reads the request that was
// recorded, the box's text or the afterDialog signal; the answer has to be queued first, and
// std::nullopt is a cancelled dialog. The last test works on a WorkflowWindow with a things file
// open, to show that keys typed into the box leave both the name and the open file alone.
class FileBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    box()->setInitialDir("/srv/things");
  }
  FilenameEdit* box() { return Find<FilenameEdit>(form, "FilenameEdit1"); }
  // Declared before the form, which is constructed with it and is destroyed first.
  ScriptedBoxes boxes;
  MainWindow form{boxes, "no-catalogue-here.mdb"};
};

TEST_F(FileBoxTest, TheButtonOpensTheThingsFileDialogInTheInitialFolder) {
  boxes.fileAnswers.push_back(std::nullopt);
  QTest::mouseClick(box()->button(), Qt::LeftButton);
  ASSERT_EQ(boxes.fileRequests.size(), 1u);
  const FileDialogRequest& r = boxes.fileRequests[0];
  EXPECT_EQ(r.title, QStringLiteral("Выберите файл вещей"));
  EXPECT_EQ(r.nameFilters, QStringList{QStringLiteral("Файлы вещей (*.prt)")});
  EXPECT_EQ(r.defaultSuffix, "prt");
  EXPECT_FALSE(r.fileMustExist) << "a new file's name is accepted";
  EXPECT_EQ(r.directory, "/srv/things");
  EXPECT_EQ(r.fileName, "");
  EXPECT_EQ(box()->button()->width(), FilenameEdit::kButtonWidth);
  // QRect::right() is the last column inside the rectangle, so one column stays free beside the
  // button: in a box 200 wide the button ends at 198, and the box at 199.
  EXPECT_EQ(box()->button()->geometry().right(), box()->width() - 2);
}

TEST_F(FileBoxTest, AltDownOpensTheSameDialog) {
  boxes.fileAnswers.push_back(std::nullopt);
  box()->setFocus();
  QTest::keyClick(box(), Qt::Key_Down, Qt::AltModifier);
  EXPECT_EQ(boxes.fileRequests.size(), 1u);
  // The requests add up and are not cleared, so a count still at 1 means that this key opened no
  // dialog.
  QTest::keyClick(box(), Qt::Key_Down);
  EXPECT_EQ(boxes.fileRequests.size(), 1u) << "Down alone opens nothing";
}

struct ChosenCase {
  const char* chosen;
  const char* shown;
};

TEST_F(FileBoxTest, AnAcceptedNameIsShownInQuotesOnlyWhenItHoldsASpace) {
  const ChosenCase cases[] = {
      {"/srv/things/weapons.prt", "/srv/things/weapons.prt"},
      {"/srv/my things/weapons.prt", "\"/srv/my things/weapons.prt\""},
      {"/srv/things/new weapons.prt", "\"/srv/things/new weapons.prt\""},
  };
  for (const ChosenCase& c : cases) {
    boxes.fileAnswers.push_back(QString::fromUtf8(c.chosen));
    // A new spy for each name, so that the count of 1 is this dialog's alone.
    QSignalSpy after(box(), &FilenameEdit::afterDialog);
    box()->OpenDialog();
    EXPECT_EQ(box()->text(), QString::fromUtf8(c.shown));
    ASSERT_EQ(after.count(), 1);
    // The signal carries the name as chosen; the quotes belong to the shown text only.
    EXPECT_EQ(after[0][0].toString(), QString::fromUtf8(c.chosen));
    EXPECT_TRUE(after[0][1].toBool());
  }
}

TEST_F(FileBoxTest, TheNextDialogOpensOnTheShownFileWithoutItsQuotes) {
  boxes.fileAnswers.push_back(QStringLiteral("/srv/my things/weapons.prt"));
  box()->OpenDialog();
  boxes.fileAnswers.push_back(std::nullopt);
  box()->OpenDialog();
  ASSERT_EQ(boxes.fileRequests.size(), 2u);
  // The box shows "/srv/my things/weapons.prt" in quotes. They are taken off before the name is
  // split, or the folder would begin with a quote and the file name end with one.
  EXPECT_EQ(boxes.fileRequests[1].directory, "/srv/my things");
  EXPECT_EQ(boxes.fileRequests[1].fileName, "weapons.prt");
  EXPECT_EQ(box()->initialDir(), "/srv/my things");
}

TEST_F(FileBoxTest, ACancelledDialogReportsTheShownNameAndChangesNothing) {
  boxes.fileAnswers.push_back(QStringLiteral("/srv/things/a.prt"));
  box()->OpenDialog();
  boxes.fileAnswers.push_back(std::nullopt);
  QSignalSpy after(box(), &FilenameEdit::afterDialog);
  box()->OpenDialog();
  // A cancelled dialog emits the signal too, so a receiver has to look at the second argument
  // before it takes the name as a new choice.
  ASSERT_EQ(after.count(), 1);
  EXPECT_EQ(after[0][0].toString(), "/srv/things/a.prt");
  EXPECT_FALSE(after[0][1].toBool());
  EXPECT_EQ(box()->text(), "/srv/things/a.prt");
}

TEST_F(FileBoxTest, TheNameCannotBeTypedOrDeleted) {
  boxes.fileAnswers.push_back(QStringLiteral("/srv/things/a.prt"));
  box()->OpenDialog();
  box()->setFocus();
  QTest::keyClicks(box(), "xyz");
  QTest::keyClick(box(), Qt::Key_Backspace);
  QTest::keyClick(box(), Qt::Key_Delete);
  EXPECT_EQ(box()->text(), "/srv/things/a.prt");
}

TEST(FileBox, TypingIntoItChangesNothing) {
  WorkflowWindow w;
  w.WriteFile("things.prt", Section({.identifier = "sword"}));
  w.Open("things.prt");
  FilenameEdit* box = w.FileBox();
  const QString shown = box->text();
  box->setFocus();
  QTest::keyClicks(box, "x.prt");
  QTest::keyClick(box, Qt::Key_Backspace);
  // Return must not open the shown name again or drop the open file.
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_EQ(box->text(), shown);
  EXPECT_EQ(w.form->OpenFileName(), w.Path("things.prt"));
  QChar typed(u'a');
  // The handler gets the character by reference and swallows the key by setting it to null.
  w.form->FilenameEdit1KeyPress(typed);
  EXPECT_TRUE(typed.isNull());
}

}  // namespace
}  // namespace tolvek::test
