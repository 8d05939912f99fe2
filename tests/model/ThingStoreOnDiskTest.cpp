// SPDX-License-Identifier: GPL-3.0-or-later
// A store that expects the thing's section as it was loaded: another program's change of that
// section (a text editor takes no lock) makes it refuse and write nothing, while changes of other
// things are no reason to refuse and survive it. The store's own writes are never mistaken for
// another program's.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "tests/model/ThingStoreHarness.h"

namespace tolvek::test {
namespace {

using ThingStoreOnDisk = ThingStoreHarness;

const std::vector<std::string> kTwoThings = {
    "; kept by another tool", "[sword]", "Name=old sword", "Force=1", "[shield]", "Name=old shield", "Force=2",
};

std::string Edited(std::string bytes, const std::string& from, const std::string& to) {
  const auto at = bytes.find(from);
  if (at != std::string::npos) bytes.replace(at, from.size(), to);
  return bytes;
}

// Another program's way of changing the file: in place, as an editor that keeps the inode does.
void RewriteInPlace(const std::string& fileName, const std::function<std::string(std::string)>& change) {
  WriteBytes(fileName, change(ReadBytes(fileName)));
}

// Or by writing a copy and renaming it over the file.
void ReplaceByRename(const std::string& fileName, const std::function<std::string(std::string)>& change) {
  WriteBytes(fileName + ".tmp", change(ReadBytes(fileName)));
  std::rename((fileName + ".tmp").c_str(), fileName.c_str());
}

TEST_F(ThingStoreOnDisk, AnotherProgramsChangeOfTheThingRefusesTheStoreAndOthersChangesSurviveIt) {
  const struct {
    const char* what;
    std::string identifier;
    std::function<void(const std::string& fileName)> change;
    bool refused;
    std::optional<std::string> sectionOnDisk;  // what the refusal reports
  } cases[] = {
      {"nothing changed", "sword", [](const std::string&) {}, false, {}},
      {"another thing edited in place",
       "sword",
       [](const std::string& f) { RewriteInPlace(f, [](std::string b) { return Edited(b, "Force=2", "Force=9"); }); },
       false,
       {}},
      {"a section added after the thing's",
       "sword",
       [](const std::string& f) { ReplaceByRename(f, [](std::string b) { return b + "[helmet]\r\nForce=3\r\n"; }); },
       false,
       {}},
      {"a value of the thing edited in place", "sword",
       [](const std::string& f) { RewriteInPlace(f, [](std::string b) { return Edited(b, "Force=1", "Force=7"); }); },
       true, "[sword]\r\nName=old sword\r\nForce=7\r\n"},
      {"a key added to the thing by a rename", "sword",
       [](const std::string& f) {
         ReplaceByRename(f, [](std::string b) { return Edited(b, "Force=1\r\n", "Force=1\r\nLuck=4\r\n"); });
       },
       true, "[sword]\r\nName=old sword\r\nForce=1\r\nLuck=4\r\n"},
      {"only a line end of the thing changed", "sword",
       [](const std::string& f) {
         RewriteInPlace(f, [](std::string b) { return Edited(b, "Force=1\r\n", "Force=1\n"); });
       },
       true, "[sword]\r\nName=old sword\r\nForce=1\n"},
      {"the thing's section removed", "sword",
       [](const std::string& f) {
         RewriteInPlace(f, [](std::string b) { return Edited(b, "[sword]\r\nName=old sword\r\nForce=1\r\n", ""); });
       },
       true, std::nullopt},
      {"a new thing's section written meanwhile", "helmet",
       [](const std::string& f) { RewriteInPlace(f, [](std::string b) { return b + "[Helmet]\r\nForce=5\r\n"; }); },
       true, "[Helmet]\r\nForce=5\r\n"},
  };
  for (const auto& c : cases) {
    WriteFile(kTwoThings);
    const LoadedThing loaded = store->LoadThing(c.identifier);
    c.change(fileName);
    const std::string changed = FileText();
    struct stat before {};
    ::stat(fileName.c_str(), &before);
    Thing thing = PlainThing(c.identifier);
    thing.Name = "stored";
    if (c.refused) {
      try {
        store->StoreThing(c.identifier, thing, loaded.SectionOnLoad);
        ADD_FAILURE() << c.what << ": the store was not refused";
      } catch (const ThingChangedOnDiskError& error) {
        EXPECT_EQ(error.Identifier(), c.identifier) << c.what;
        EXPECT_EQ(error.SectionOnDisk(), c.sectionOnDisk) << c.what;
      }
      EXPECT_EQ(FileText(), changed) << c.what << ": the refused store wrote";
      struct stat after {};
      ::stat(fileName.c_str(), &after);
      EXPECT_EQ(after.st_ino, before.st_ino) << c.what;
      EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec) << c.what;
    } else {
      const std::string stored = store->StoreThing(c.identifier, thing, loaded.SectionOnLoad);
      // What the store of the same thing on the changed file writes without any comparison.
      const std::string expected = [&] {
        ScratchFolder replay;
        WriteBytes(replay.File("r.prt"), changed);
        ThingStoreHooks hooks;
        hooks.NewThingID = [] { return 1; };
        hooks.PictureByID = [](std::int32_t) { return std::optional<std::string>(); };
        ThingStore other(hooks);
        other.OpenThingsFile(replay.File("r.prt"));
        other.StoreThing(c.identifier, thing);
        return ReadBytes(replay.File("r.prt"));
      }();
      EXPECT_EQ(FileText(), expected) << c.what;
      EXPECT_EQ(store->ThingsFile()->SectionText(c.identifier), stored) << c.what;
    }
  }
}

TEST_F(ThingStoreOnDisk, TheStoresOwnWritesAreNoChangeOfAnotherProgram) {
  WriteFile(kTwoThings);
  LoadedThing sword = store->LoadThing("sword");
  ASSERT_EQ(sword.SectionOnLoad, std::optional<std::string>("[sword]\r\nName=old sword\r\nForce=1\r\n"));
  // A first save, then more editing and a second save of the same thing, then a switch back.
  std::optional<ini::SectionBytes> expected = sword.SectionOnLoad;
  for (const char* name : {"first", "second", "third"}) {
    sword.thing.Name = name;
    expected = store->StoreThing("sword", sword.thing, expected);
    EXPECT_EQ(expected, store->ThingsFile()->SectionText("sword"));
  }
  EXPECT_EQ(store->LoadThing("sword").SectionOnLoad, expected);
  EXPECT_EQ(Stored("sword", "Name"), "third");

  // A new thing: no section when loaded, its own section expected after its first store.
  LoadedThing fresh = store->LoadThing("helmet");
  EXPECT_EQ(fresh.SectionOnLoad, std::nullopt);
  expected = store->StoreThing("helmet", PlainThing("helmet"), fresh.SectionOnLoad);
  EXPECT_NO_THROW(store->StoreThing("helmet", PlainThing("helmet"), expected));
}

TEST_F(ThingStoreOnDisk, AStoreWithoutAnExpectedSectionWritesOverAnotherProgramsChange) {
  WriteFile(kTwoThings);
  (void)store->LoadThing("sword");
  RewriteInPlace(fileName, [](std::string b) { return Edited(b, "Force=1", "Force=7"); });
  Thing thing = PlainThing("sword");
  store->StoreThing("sword", thing);
  EXPECT_EQ(Stored("sword", "Force"), "0");
  EXPECT_EQ(Stored("shield", "Force"), "2");
}

TEST_F(ThingStoreOnDisk, AThingWhoseExistingSectionNameHoldsABracketIsStored) {
  WriteFile({"[a]b]", "Name=bracket", "Own=1"});
  const LoadedThing loaded = store->LoadThing("a]b");
  EXPECT_EQ(loaded.thing.Name, "bracket");
  Thing thing = loaded.thing;
  thing.Name = "stored";
  store->StoreThing("a]b", thing, loaded.SectionOnLoad);
  EXPECT_EQ(Stored("a]b", "Name"), "stored");
  EXPECT_EQ(Stored("a]b", "Own"), "1");
  EXPECT_TRUE(FileText().starts_with("[a]b]\r\nName=stored\r\nOwn=1\r\nID="));
  // A new thing of such a name would need a new section line: refused, nothing written.
  const std::string before = FileText();
  EXPECT_THROW(store->StoreThing("c]d", PlainThing("c]d")), ini::InvalidEntryError);
  EXPECT_EQ(FileText(), before);
}

}  // namespace
}  // namespace tolvek::test
