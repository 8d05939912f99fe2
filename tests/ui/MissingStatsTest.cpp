// SPDX-License-Identifier: GPL-3.0-or-later
// A stat that the thing's section lacks: the editors show it as missing rather than as a 0 that
// someone typed, a save without edits leaves the section as it is, and an edited thing is
// written whole.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "tests/ui/WorkflowHarness.h"
#include "ui/StatEditorsPanel.h"

namespace tolvek::test {
namespace {

// Opens things whose sections lack stats and follows each such stat through display, typing and
// saving. The panel keeps three states apart: a key that is absent, a key present without a
// number, and an ordinary value. The save test runs each case in its own window and compares the
// whole file byte for byte, so a key added without an edit would show. The last test looks at the
// editors after a store has written the absent keys.
constexpr const char* kThings = "things.prt";

// Force and Constitution missing, Luck empty, every other key there.
const SectionText kLacking{.identifier = "shield", .stats = {{"Luck", ""}}, .without = {"Force", "Constitution"}};

// An unknown key fails the test and yields 0, which is still a valid index, so a mistyped name in
// a case is reported instead of reading past the stats.
std::size_t StatIndex(std::string_view key) {
  for (std::size_t i = 0; i < kStatCount; ++i) {
    if (kStats[i].key == key) return i;
  }
  ADD_FAILURE() << "no stat " << key;
  return 0;
}

TEST(MissingStats, AreShownEmptyMarkedAndNamedAsNotInTheFile) {
  WorkflowWindow w;
  w.WriteFile(kThings, Section(kLacking));
  w.Open(kThings);
  const StatEditorsPanel& stats = w.form->StatEditors();
  struct Shown {
    const char* key;
    QString text;
    bool missing;
    bool noNumber;
  };
  // Force and Luck both show an empty text, so the text alone cannot tell them apart; the two
  // flags must, and exactly one of them is set for each. Dexterity is the plain case with neither.
  const Shown cases[] = {
      {"Force", "", true, false},
      {"Constitution", "", true, false},
      {"Luck", "", false, true},  // the key is there, with nothing after "="
      {"Dexterity", "0", false, false},
  };
  for (const Shown& c : cases) {
    SCOPED_TRACE(c.key);
    const std::size_t stat = StatIndex(c.key);
    const QLineEdit* editor = stats.Editor(stat);
    EXPECT_EQ(editor->text(), c.text);
    EXPECT_EQ(stats.IsMissing(stat), c.missing);
    EXPECT_EQ(stats.IsMarkedAsNoNumber(stat), c.noNumber);
    // The first line of the tip names the stat; section() from 1 takes what follows it, where the
    // note on the missing key belongs.
    EXPECT_EQ(editor->toolTip().section(u'\n', 1).contains("нет в файле"), c.missing)
        << editor->toolTip().toStdString();
    EXPECT_EQ(editor->accessibleDescription() == "нет в файле", c.missing);
  }
  EXPECT_EQ(stats.RemainderEdit()->text(), "120.00") << "a missing stat costs what a 0 costs";
  EXPECT_FALSE(w.form->HasUnstoredChanges()) << "showing a missing stat is no edit";
}

TEST(MissingStats, TypingIntoOneShowsTheValueAndEmptyingItShowsItMissingAgain) {
  WorkflowWindow w;
  w.WriteFile(kThings, Section(kLacking));
  w.Open(kThings);
  const StatEditorsPanel& stats = w.form->StatEditors();
  const std::size_t force = StatIndex("Force");
  QLineEdit* editor = w.Editor("ForceEdit");
  editor->setFocus();
  // The typed digit clears both the mark and the note, leaving the stat's name as the whole tip.
  QTest::keyClicks(editor, "4");
  EXPECT_FALSE(stats.IsMissing(force));
  EXPECT_EQ(editor->toolTip(), "Сила");
  EXPECT_TRUE(w.form->HasUnstoredChanges());
  QTest::keyClick(editor, Qt::Key_Backspace);
  EXPECT_TRUE(stats.IsMissing(force)) << "the file still lacks it";
  // Empty is what was loaded for this stat, so taking the digit out again leaves nothing to store.
  EXPECT_FALSE(w.form->HasUnstoredChanges());
}

// What a save, with and without edits before it, leaves in a file whose things lack stats.
struct SaveCase {
  // The expected bytes are a function so that a case can build its own; the lambdas refer to
  // locals of the test and must not outlive it.
  const char* what;
  std::function<void(WorkflowWindow&)> before;
  std::function<std::string()> expected;
};

TEST(MissingStats, ASaveWritesOnlyAnEditedThingAndThatOneWhole) {
  const SectionText other{.identifier = "axe", .without = {"Spite"}};
  // The shield comes last because an open selects the last thing, and the edits below are meant
  // for it. The axe lacks a stat as well, so a save that also filled in things nobody edited would
  // change its section.
  const std::string original = Sections({other, kLacking});
  // The store writes every key in place and appends those the section lacked, in stat order.
  const auto stored = [&](const char* force) {
    // For "3" the shield's section is followed by Force=3 and Constitution=0. The key Luck is in
    // the section already, so it stays in its place, still with nothing after the equals sign.
    std::string shield = Section(kLacking);
    const std::string tail = "Force=" + std::string(force) + "\r\nConstitution=0\r\n";
    return Section(other) + shield + tail;
  };
  const SaveCase cases[] = {
      {"no edit", [](WorkflowWindow&) {}, [&] { return original; }},
      {"an edit typed and taken back",
       [](WorkflowWindow& w) {
         w.SetEditor("NameEdit", "Щит инея");
         // The section was written with the name "Меч", as kLacking sets none of its own, so this
         // returns the editor to the loaded text.
         w.SetEditor("NameEdit", "Меч");
       },
       [&] { return original; }},
      {"browsing to the other thing and back",
       [](WorkflowWindow& w) {
         w.Pick("axe");
         w.Pick("shield");
       },
       [&] { return original; }},
      {"a stat set to what it holds", [](WorkflowWindow& w) { w.SetEditor("DexterityEdit", "0"); },
       [&] { return original; }},
      {"an edit of the name", [](WorkflowWindow& w) { w.SetEditor("NameEdit", "Щит"); },
       [&] {
         // An edit of the name alone also brings in the two absent stats, each as 0: a stored
         // thing is written in full, whichever field was edited.
         SectionText renamed = kLacking;
         renamed.name = "Щит";
         return Section(other) + Section(renamed) + "Force=0\r\nConstitution=0\r\n";
       }},
      {"a value typed into a missing stat", [](WorkflowWindow& w) { w.SetEditor("ForceEdit", "3"); },
       [&] { return stored("3"); }},
  };
  for (const SaveCase& c : cases) {
    SCOPED_TRACE(c.what);
    WorkflowWindow w;
    w.WriteFile(kThings, original);
    w.Open(kThings);
    // Stops the case here if another thing is current, since the edits would then go to the wrong
    // section.
    ASSERT_EQ(w.form->CurrentThing(), "shield");
    c.before(w);
    w.Save();
    EXPECT_EQ(w.FileBytes(kThings), c.expected());
  }
}

TEST(MissingStats, AfterAStoreTheyShowTheZeroWrittenForThem) {
  WorkflowWindow w;
  w.WriteFile(kThings, Section(kLacking));
  w.Open(kThings);
  // The edit touches neither missing stat, yet it makes the thing an edited one, and that is
  // enough for both keys to be written.
  w.SetEditor("NameEdit", "Щит");
  w.Save();
  const StatEditorsPanel& stats = w.form->StatEditors();
  for (const char* key : {"Force", "Constitution"}) {
    SCOPED_TRACE(key);
    // The mark has to follow the file as it now stands without the thing being loaded anew by
    // hand.
    EXPECT_FALSE(stats.IsMissing(StatIndex(key)));
    EXPECT_EQ(stats.Editor(StatIndex(key))->text(), "0");
  }
  EXPECT_FALSE(w.form->HasUnstoredChanges());
}

}  // namespace
}  // namespace tolvek::test
