// SPDX-License-Identifier: GPL-3.0-or-later
// Looking at things changes no byte of the file: a switch stores only a thing that was edited, a
// type or picture the catalogue does not know is kept as read, and no editor cuts a long value.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <functional>
#include <string>
#include <vector>

#include "tests/ui/WorkflowHarness.h"
#include "ui/GalleryWidget.h"
#include "ui/GifAnimator.h"

namespace tolvek::test {
namespace {

// Writes things files, drives the real window over them through WorkflowWindow and compares the
// file's bytes with the text expected. Sections builds both the input and the expected output, so
// a key that is lost, added or rewritten shows up as a difference. Most cases switch between
// things, because a switch is the moment when an edited thing is stored. The rest cover explicit
// saves, deletion with undo and redo, sections that share a name, and values longer than a line
// editor takes by default.
constexpr const char* kThings = "things.prt";
// The catalogue must have no row for this id or the next: the tests count three types while the
// shield is shown and two once it is left.
constexpr std::int32_t kUnknownType = 12;
constexpr std::int32_t kUnknownPicture = 777;

// A shield whose type and stock picture the catalogue has no row for, a ring of that type with
// most keys missing and no picture keys, and a sword the catalogue knows.
const SectionText kShield{.identifier = "shield",
                          .name = "Щит",
                          .id = 20001,
                          .type = kUnknownType,
                          .stats = {{"Force", "3"}},
                          .imageId = kUnknownPicture};
const SectionText kRing{.identifier = "ring",
                        .name = "Кольцо",
                        .id = 20002,
                        .type = kUnknownType,
                        .imageId = 0,
                        .without = {"Force", "Luck", "ArmorHead", "AntiAccuracy", "ImageNum", "Image0"}};
// Sets no type of its own; the tests expect the default to be kWeapons.
const SectionText kSword{.identifier = "sword", .name = "Меч", .id = 20003, .imageId = kSwordPicture};

struct CatalogueCase {
  const char* name;
  bool withCatalogue;
};
const CatalogueCase kCatalogues[] = {
    {"a catalogue that lacks the shield's type and picture rows", true},
    {"no catalogue at all", false},
};

TEST(Browsing, OpeningSwitchingAndClosingLeaveTheFileByteForByte) {
  for (const CatalogueCase& c : kCatalogues) {
    SCOPED_TRACE(c.name);
    WorkflowWindow w(c.withCatalogue);
    const std::string original = Sections({kShield, kRing, kSword});
    w.WriteFile(kThings, original);
    w.Open(kThings);
    // Three rounds also cover the way back from the last thing to the first, and the return to
    // things already shown once.
    for (int round = 0; round < 3; ++round) {
      for (const char* identifier : {"shield", "ring", "sword"}) w.Pick(identifier);
    }
    // Closes on the thing with the unknown type and picture, the one most likely to count as
    // changed by mistake.
    w.Pick("shield");
    EXPECT_FALSE(w.form->HasUnstoredChanges());
    EXPECT_TRUE(w.form->close());
    // The window is destroyed before the file is read, so a write made while closing or in the
    // destructor would be caught too.
    w.form.reset();
    EXPECT_EQ(w.FileBytes(kThings), original);
  }
}

TEST(Browsing, AnUnknownTypeIsShownByItsIdAndAnUnknownPictureKeepsItsReference) {
  WorkflowWindow w;
  w.WriteFile(kThings, Sections({kSword, kShield}));
  w.Open(kThings);
  QComboBox* types = w.TypeCombo();
  // Two types from the catalogue and one entry added for the shield, which is the thing shown
  // after opening although it stands second in the file.
  ASSERT_EQ(types->count(), 3);
  EXPECT_EQ(types->currentText(), QStringLiteral("Тип 12"));
  EXPECT_EQ(types->currentData().toInt(), kUnknownType);
  EXPECT_EQ(w.form->CurrentImageID(), kUnknownPicture);
  EXPECT_TRUE(w.Find<GifAnimator>("Image")->Picture().IsEmpty()) << "nothing to show";
  EXPECT_EQ(w.form->Gallery().GalleryCount(), 0) << "no stock pictures for a type the catalogue lacks";
  // What the editors give back is what a store would write, so the id must survive the trip
  // through the combo box.
  EXPECT_EQ(w.form->ThingFromEditors().Type, kUnknownType);

  w.Pick("sword");
  EXPECT_EQ(types->count(), 2) << "the entry goes with its thing";
  EXPECT_EQ(types->currentData().toInt(), kWeapons);
  EXPECT_EQ(w.form->Gallery().GalleryCount(), 1);
  w.Pick("shield");
  EXPECT_EQ(types->count(), 3);
  EXPECT_EQ(types->currentText(), QStringLiteral("Тип 12"));
}

TEST(Browsing, SavingAThingThatWasNotEditedWritesItsValuesAsRead) {
  WorkflowWindow w;
  const std::string original = Sections({kSword, kShield});
  w.WriteFile(kThings, original);
  w.Open(kThings);
  w.Save();
  // The file dialog is the only box of the whole run: the save raised no question and no error.
  EXPECT_EQ(w.boxes.shown, std::vector<std::string>{"file dialog"});
  EXPECT_TRUE(w.form->close());
  w.form.reset();
  EXPECT_EQ(w.FileBytes(kThings), original);
}

// The edit runs on the shield after its Force became 4; stored is the shield's section expected
// once the window switches to the sword.
struct KeptValueCase {
  const char* name;
  std::function<void(WorkflowWindow&)> edit;
  SectionText stored;
};

TEST(Browsing, AnUnknownTypeOrPictureIsReplacedOnlyByTheUsersChoice) {
  // Each case expects Force 4, the edit that gives the switch something to store. Beyond that only
  // the type or the picture the user picked may differ: the armour case still holds picture 777.
  SectionText edited = kShield;
  edited.stats = {{"Force", "4"}};
  SectionText armour = edited;
  armour.type = kArmour;
  SectionText sword = edited;
  sword.imageId = kSwordPicture;
  const KeptValueCase cases[] = {
      {"another stat edited", [](WorkflowWindow&) {}, edited},
      {"another type picked", [](WorkflowWindow& w) { w.PickType(kArmour); }, armour},
      {"another type picked, then the unknown one again",
       [](WorkflowWindow& w) {
         w.PickType(kArmour);
         w.PickType(kUnknownType);
       },
       edited},
      {"a stock picture picked",
       [](WorkflowWindow& w) {
         // The unknown type has no stock pictures, so the tile is reached through the weapons.
         // Going back to type 12 must then keep the new picture.
         w.PickType(kWeapons);
         w.ClickTile(0);
         w.PickType(kUnknownType);
       },
       sword},
  };
  for (const KeptValueCase& c : cases) {
    SCOPED_TRACE(c.name);
    WorkflowWindow w;
    w.WriteFile(kThings, Sections({kSword, kShield}));
    w.Open(kThings);
    w.SetEditor("ForceEdit", "4");
    c.edit(w);
    w.Pick("sword");
    EXPECT_EQ(w.FileBytes(kThings), Sections({kSword, c.stored}));
  }
}

struct LongValueCase {
  const char* name;
  SectionText thing;
};

// Picks the entry at that place of the identifier list, as the user does.
void PickEntry(WorkflowWindow& w, int index) {
  QComboBox* list = w.ThingCombo();
  ASSERT_LT(index, list->count());
  // setCurrentIndex does not emit activated, which Qt keeps for the user's own choice, so the
  // signal is sent by hand. An index is used because one identifier can stand in the list twice.
  list->setCurrentIndex(index);
  emit list->activated(index);
}

// Two sections of one name: the window shows the first, which reads find, and only it.
TEST(DuplicateSections, DeleteErasesTheSectionShownAndUndoPutsBackItsBytesWhereTheyWere) {
  const SectionText dupA{.identifier = "dup", .name = "Дубль А", .id = 20002};
  const SectionText dupB{.identifier = "dup", .name = "Дубль Б", .id = 20004};
  const SectionText first{.identifier = "first", .name = "Первая", .id = 20001};
  const SectionText mid{.identifier = "mid", .name = "Средняя", .id = 20003};
  // Both the file and the list run first, dup, mid, dup, which puts the two dup entries at 1 and
  // 3.
  const std::string original = Sections({first, dupA, mid, dupB});
  const std::string erased = Sections({first, mid, dupB});
  for (const int entry : {1, 3}) {
    SCOPED_TRACE("the dup entry at " + std::to_string(entry));
    WorkflowWindow w;
    w.WriteFile(kThings, original);
    w.Open(kThings);
    PickEntry(w, entry);
    EXPECT_EQ(w.Editor("NameEdit")->text(), QStringLiteral("Дубль А"));
    w.Delete(true);
    EXPECT_EQ(w.FileBytes(kThings), erased) << "the section never shown stays";
    // The list drops the entry that was picked, while the file loses its first dup section either
    // way. After entry 3 is deleted the list reads first, dup, mid, but the file reads first, mid,
    // dup.
    EXPECT_EQ(w.Observe().items, entry == 1 ? (std::vector<std::string>{"first", "mid", "dup"})
                                            : (std::vector<std::string>{"first", "dup", "mid"}));
    // One dup entry is left, at 2 or at 1. It now shows the second section, since that has become
    // the first of its name.
    const int remaining = w.ThingCombo()->findText("dup");
    ASSERT_GE(remaining, 0);
    PickEntry(w, remaining);
    EXPECT_EQ(w.Editor("NameEdit")->text(), QStringLiteral("Дубль Б"));
    w.Pick("first");
    w.Pick("mid");
    EXPECT_EQ(w.FileBytes(kThings), erased) << "browsing writes nothing";

    w.form->History().Undo();
    EXPECT_EQ(w.FileBytes(kThings), original);
    EXPECT_EQ(w.ThingCombo()->count(), 4);
    // Redo must find the same section again after the undo, and a second undo must restore the
    // same bytes.
    w.form->History().Redo();
    EXPECT_EQ(w.FileBytes(kThings), erased);
    w.form->History().Undo();
    EXPECT_EQ(w.FileBytes(kThings), original);
  }
}

TEST(DuplicateSections, BrowsingEntriesOfOneNameOrNamesThatDifferInCaseWritesNothing) {
  const std::string original = Sections({{.identifier = "Sword", .name = "Меч", .id = 20001},
                                         {.identifier = "sword", .name = "Меч 2", .id = 20002},
                                         {.identifier = "axe", .name = "Топор", .id = 20003},
                                         {.identifier = "SWORD", .name = "Меч 3", .id = 20004}});
  WorkflowWindow w;
  w.WriteFile(kThings, original);
  w.Open(kThings);
  for (int round = 0; round < 2; ++round) {
    for (int entry = 0; entry < w.ThingCombo()->count(); ++entry) PickEntry(w, entry);
  }
  EXPECT_EQ(w.FileBytes(kThings), original);
  // Another program takes the shown section away: looking at the entry and leaving it stores no
  // new thing in its place.
  w.WriteFile(kThings, Sections({{.identifier = "axe", .name = "Топор", .id = 20003}}));
  // The list still has its four entries from before the rewrite, so entry 0 is "Sword", whose
  // section is gone.
  PickEntry(w, 0);
  w.Pick("axe");
  EXPECT_EQ(w.FileBytes(kThings), Sections({{.identifier = "axe", .name = "Топор", .id = 20003}}));
}

TEST(LongValues, NoEditorCutsAValueItWasLoadedWith) {
  SectionText longName = kSword;
  longName.identifier = "long";
  // QLineEdit holds 32,767 characters unless told otherwise, so 40,000 letters, or the 33,000
  // digits below, would be cut by an editor left at its default.
  for (int i = 0; i < 40000; ++i) longName.name += "Я";
  SectionText longStat = kSword;
  longStat.identifier = "long";
  // No built-in integer holds this many digits, so the value survives only if it is carried as
  // text.
  longStat.stats = {{"Force", std::string(33000, '1')}};
  const LongValueCase cases[] = {
      {"a name of 40,000 characters", longName},
      {"a stat of 33,000 digits", longStat},
  };
  for (const LongValueCase& c : cases) {
    SCOPED_TRACE(c.name);
    WorkflowWindow w;
    const std::string original = Sections({kShield, c.thing});
    w.WriteFile(kThings, original);
    w.Open(kThings);
    // Leaving and coming back loads the long value into editors that held another thing's values
    // just before.
    w.Pick("shield");
    w.Pick("long");
    EXPECT_FALSE(w.form->HasUnstoredChanges());
    w.Save();
    EXPECT_EQ(w.FileBytes(kThings), original) << "an explicit save of what was loaded";

    // Edited elsewhere, the thing is stored by the switch: the long value goes with it whole.
    w.SetEditor("MaxDamageEdit", "7");
    w.Pick("shield");
    SectionText stored = c.thing;
    // The stored section differs from the loaded one by MaxDamage alone.
    stored.stats.push_back({"MaxDamage", "7"});
    EXPECT_EQ(w.FileBytes(kThings), Sections({kShield, stored}));
  }
}

}  // namespace
}  // namespace tolvek::test
