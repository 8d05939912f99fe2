// SPDX-License-Identifier: GPL-3.0-or-later
// Another program that takes no lock (a text editor) changes the things file while the window
// edits it: the window never stores over a change of the thing being edited without asking, each
// answer does what it says on every path that stores, and other things' changes survive.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <functional>
#include <string>
#include <vector>

#include "tests/ui/WorkflowHarness.h"

namespace tolvek::test {
namespace {

// Lets a second program rewrite the file between the window's edit and its store, and checks which
// of the two versions ends up on disk and in the editors. The main test crosses the paths that
// lead to a store with the three answers to the question, each pair in a fresh window. The later
// tests cover sequences: asking again after a cancel, a further change made while the question is
// open, a removed section, and changes that need no question. Answers are queued before the
// action, and the record of boxes shows which questions were asked and in what order.
constexpr const char* kThings = "things.prt";
const SectionText kOne{.identifier = "one", .name = "Первая", .id = 20001};
const SectionText kThree{.identifier = "three", .name = "Третья", .id = 20003, .stats = {{"Force", "2"}}};
// What the other program makes of them.
const SectionText kOneOutside{.identifier = "one", .name = "Первая (правка)", .id = 20001, .stats = {{"Luck", "1"}}};
// Differs from kThree in the name as well as in Force, so a store that merged the two versions
// field by field would be told apart from one that replaces the section.
const SectionText kThreeOutside{
    .identifier = "three", .name = "Третья (правка)", .id = 20003, .stats = {{"Force", "5"}}};
// The window's edit of three: Force 9.
const SectionText kThreeEdited{.identifier = "three", .name = "Третья", .id = 20003, .stats = {{"Force", "9"}}};
const std::string kQuestion = "changed?: Вещь «three» изменена на диске другой программой.";
const std::string kSaveQuestion = "save?: Сохранить изменения вещи «three»?";

// A path is run with the edit of "three" pending, so it has to store before it can go on.
struct StoringPath {
  const char* name;
  std::function<void(WorkflowWindow&)> run;
  std::vector<std::string> boxesBefore;  // shown before the question about the outside change
  // Where the window is once the store went through: the path went on.
  std::function<void(WorkflowWindow&)> expectWentOn;
};

// Two of the paths ask whether to save before they store; the switch and Save go straight to the
// store, so for them the question about the outside change is the first box.
const StoringPath kPaths[] = {
    {"a switch",
     [](WorkflowWindow& w) { w.Pick("one"); },
     {},
     [](WorkflowWindow& w) {
       EXPECT_EQ(w.Observe().current, "one");
       EXPECT_EQ(w.Editor("NameEdit")->text(), QStringLiteral("Первая (правка)")) << "the other program's one";
     }},
    {"Save",
     [](WorkflowWindow& w) { w.Save(); },
     {},
     [](WorkflowWindow& w) { EXPECT_EQ(w.Observe().current, "three"); }},
    {"closing with unstored changes",
     [](WorkflowWindow& w) {
       // Yes leads into the store, and there the second question, about the outside change, comes
       // up.
       w.boxes.cancellableAnswers.push_back(Answer::Yes);
       w.form->close();
     },
     {kSaveQuestion},
     [](WorkflowWindow& w) { EXPECT_FALSE(w.form->isVisible()); }},
    {"choosing another file",
     [](WorkflowWindow& w) {
       w.boxes.cancellableAnswers.push_back(Answer::Yes);
       w.Open("other.prt");
     },
     {"file dialog", kSaveQuestion},
     [](WorkflowWindow& w) { EXPECT_EQ(w.Observe().current, "x"); }},
};

struct AnswerCase {
  const char* name;
  OutsideChangeAnswer answer;
};

TEST(OutsideChange, OfTheThingBeingEditedAsksAndEachAnswerDoesWhatItSaysOnEveryPath) {
  const AnswerCase answers[] = {{"Перезаписать", OutsideChangeAnswer::Overwrite},
                                {"Загрузить с диска", OutsideChangeAnswer::LoadFromDisk},
                                {"Отмена", OutsideChangeAnswer::Cancel}};
  for (const StoringPath& path : kPaths) {
    for (const AnswerCase& a : answers) {
      SCOPED_TRACE(std::string(path.name) + ", " + a.name);
      WorkflowWindow w;
      w.WriteFile(kThings, Sections({kOne, kThree}));
      w.WriteFile("other.prt", Section({.identifier = "x", .id = 30001}));
      w.Open(kThings);
      w.SetEditor("ForceEdit", "9");
      // Both sections change on disk: "three" to raise the question, "one" to show that a store of
      // "three" leaves its neighbour's new contents alone.
      const std::string outside = Sections({kOneOutside, kThreeOutside});
      w.WriteFile(kThings, outside);
      // Drops the file dialog of the first open, so that the one expected on the path to another
      // file is its own.
      w.boxes.shown.clear();
      w.boxes.outsideChangeAnswers.push_back(a.answer);

      path.run(w);
      // Delivers what the path has posted to the event loop before the results are read.
      QCoreApplication::sendPostedEvents();

      std::vector<std::string> boxes = path.boxesBefore;
      boxes.push_back(kQuestion);
      EXPECT_EQ(w.boxes.shown, boxes);
      // A leftover answer would mean that a question the path should have asked was never put.
      EXPECT_TRUE(w.boxes.outsideChangeAnswers.empty() && w.boxes.cancellableAnswers.empty());
      switch (a.answer) {
        case OutsideChangeAnswer::Overwrite:
          // The section of "three" is the window's as a whole: Force 9 and the old name, with the
          // outside name gone.
          EXPECT_EQ(w.FileBytes(kThings), Sections({kOneOutside, kThreeEdited})) << "the other thing's change kept";
          path.expectWentOn(w);
          break;
        case OutsideChangeAnswer::LoadFromDisk:
          EXPECT_EQ(w.FileBytes(kThings), outside);
          // Loading from the disk also ends the path: the window stays on "three", open, and
          // neither the switch, the close nor the other file goes ahead.
          EXPECT_EQ(w.Observe(), (Observed{"Thing loaded", {"one", "three"}, "three", "three", true, true}));
          EXPECT_EQ(w.Editor("NameEdit")->text(), QStringLiteral("Третья (правка)"));
          EXPECT_EQ(w.Editor("ForceEdit")->text(), "5");
          EXPECT_FALSE(w.form->HasUnstoredChanges());
          EXPECT_TRUE(w.form->isVisible());
          break;
        case OutsideChangeAnswer::Cancel:
          // Cancel leaves both sides as they were, the outside version on disk and the edit in the
          // editors, still waiting to be stored.
          EXPECT_EQ(w.FileBytes(kThings), outside);
          EXPECT_EQ(w.Observe(), (Observed{"Thing loaded", {"one", "three"}, "three", "three", true, true}));
          EXPECT_EQ(w.Editor("NameEdit")->text(), QStringLiteral("Третья"));
          EXPECT_EQ(w.Editor("ForceEdit")->text(), "9");
          EXPECT_TRUE(w.form->HasUnstoredChanges());
          EXPECT_TRUE(w.form->isVisible());
          // Matters on the path to another file: the choice made in the dialog must not take
          // effect once the store was cancelled.
          EXPECT_EQ(w.form->OpenFileName(), w.Path(kThings));
          break;
      }
    }
  }
}

TEST(OutsideChange, AfterCancelTheNextStoreAsksAgainAndAfterLoadingFromDiskNoneIsNeeded) {
  WorkflowWindow w;
  w.WriteFile(kThings, Sections({kOne, kThree}));
  w.Open(kThings);
  w.SetEditor("ForceEdit", "9");
  w.WriteFile(kThings, Sections({kOne, kThreeOutside}));
  // The answers are used in this order: the first switch is cancelled, the second loads the disk's
  // version, and the third finds nothing left to ask.
  w.boxes.outsideChangeAnswers = {OutsideChangeAnswer::Cancel, OutsideChangeAnswer::LoadFromDisk};
  w.Pick("one");
  w.Pick("one");
  EXPECT_EQ(w.boxes.outsideChangeQuestions.size(), 2u);
  w.Pick("one");
  EXPECT_EQ(w.boxes.outsideChangeQuestions.size(), 2u) << "the thing as on disk, not edited: nothing to ask";
  EXPECT_EQ(w.Observe().current, "one");
  EXPECT_EQ(w.FileBytes(kThings), Sections({kOne, kThreeOutside}));
}

TEST(OutsideChange, MadeWhileTheQuestionIsOpenIsAskedAboutAgainBeforeItIsOverwritten) {
  WorkflowWindow w;
  w.WriteFile(kThings, Sections({kOne, kThree}));
  w.Open(kThings);
  w.SetEditor("ForceEdit", "9");
  w.WriteFile(kThings, Sections({kOne, kThreeOutside}));
  SectionText later = kThreeOutside;
  later.stats = {{"Force", "6"}};
  int asked = 0;
  w.boxes.duringOutsideChangeQuestion = [&] {
    // Only the first question is disturbed. The first Overwrite was given for Force 5, but the
    // file holds 6 by then, so the window must ask once more; the second time nothing changes and
    // the store goes through.
    if (++asked == 1) w.WriteFile(kThings, Sections({kOne, later}));
  };
  w.boxes.outsideChangeAnswers = {OutsideChangeAnswer::Overwrite, OutsideChangeAnswer::Overwrite};
  w.Save();
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(w.FileBytes(kThings), Sections({kOne, kThreeEdited}));
}

TEST(OutsideChange, ASectionTheOtherProgramRemovedIsAskedAboutAndOverwritingWritesItAnew) {
  WorkflowWindow w;
  // With "three" first, the open selects "one", so "three" has to be picked before it can be
  // edited.
  w.WriteFile(kThings, Sections({kThree, kOne}));
  w.Open(kThings);
  w.Pick("three");
  w.SetEditor("ForceEdit", "9");
  w.WriteFile(kThings, Section(kOne));
  w.boxes.outsideChangeAnswers = {OutsideChangeAnswer::Overwrite};
  w.Pick("one");
  EXPECT_EQ(w.boxes.outsideChangeQuestions.size(), 1u);
  // The section is written after "one", at the end of the file, and not at the place it had
  // before.
  EXPECT_EQ(w.FileBytes(kThings), Sections({kOne, kThreeEdited}));
}

TEST(OutsideChange, OfOtherThingsOrOfAThingNotEditedAsksNothingAndSurvives) {
  WorkflowWindow w;
  w.WriteFile(kThings, Sections({kOne, kThree}));
  w.Open(kThings);
  w.SetEditor("ForceEdit", "9");
  w.WriteFile(kThings, Sections({kOneOutside, kThree}));
  // The switch stores the edit of "three" and loads "one" afresh from the disk, which is why the
  // outside name appears in the editor.
  w.Pick("one");
  EXPECT_EQ(w.FileBytes(kThings), Sections({kOneOutside, kThreeEdited}));
  EXPECT_EQ(w.Editor("NameEdit")->text(), QStringLiteral("Первая (правка)"));

  // One not edited and changed outside meanwhile: browsing away stores nothing over it.
  SectionText oneAgain = kOneOutside;
  oneAgain.name = "Первая (вторая правка)";
  // "three" is written back just as the window stored it, so "one" is the sole section that
  // differs from what the window last saw.
  w.WriteFile(kThings, Sections({oneAgain, kThreeEdited}));
  w.Pick("three");
  EXPECT_EQ(w.FileBytes(kThings), Sections({oneAgain, kThreeEdited}));
  // Checked at the end, so it covers the store over a changed neighbour as well as the switch away
  // from an unedited thing.
  EXPECT_TRUE(w.boxes.outsideChangeQuestions.empty());
  EXPECT_TRUE(w.boxes.errors.empty());
}

}  // namespace
}  // namespace tolvek::test
