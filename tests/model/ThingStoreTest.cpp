// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "model/StatTable.h"
#include "tests/model/ThingStoreHarness.h"
#include "tests/support/SampleGifs.h"

namespace tolvek::test {
namespace {

using ThingStoreFile = ThingStoreHarness;

TEST_F(ThingStoreFile, NewThingIsWrittenKeyByKeyInStoreOrder) {
  Thing sword = PlainThing("sword");
  // The file holds Windows-1251, one byte for each of these letters, so the UTF-8 literal is
  // converted both here and in the expected text.
  sword.Name = Cp1251("Меч");
  sword.ID = 15731;
  sword.Type = 5;
  sword.Stats[0] = "2";
  sword.Stats[1] = "4";
  sword.Stats[2] = "3";
  store->StoreThing("sword", sword);

  std::string expected = "[sword]\r\nName=" + Cp1251("Меч") + "\r\nID=15731\r\nType=5\r\n";
  // The stats follow in the order of kStats, so a change of that table's order changes the files
  // written.
  for (std::size_t i = 0; i < kStatCount; ++i) {
    expected += std::string(kStats[i].key) + "=" + sword.Stats[i] + "\r\n";
  }
  // A thing without a picture is still written as a custom one: ImageID is 0 and a single empty
  // chunk is counted.
  expected += "ImageID=0\r\nImageNum=1\r\nImage0=\r\n";
  EXPECT_EQ(FileText(), expected);
}

// An empty expect means that the thing comes back exactly as it was stored.
struct RoundTrip {
  const char* label;
  std::function<void(Thing&)> edit;    // applied to a plain thing before the store
  std::function<void(Thing&)> expect;  // applied to the same thing: what the load gives back
};

TEST_F(ThingStoreFile, StoredThingsLoadBackAsTheyWereWritten) {
  // Stats are text and are not parsed: "+2", "1.5" and "$1F" come back as written. What is lost is
  // lost in reading a value, which drops the blanks around it and one pair of quotes, double or
  // single.
  const RoundTrip cases[] = {
      {"all stats empty", [](Thing& t) { t.Stats.fill(""); }, {}},
      {"signed and odd stats",
       [](Thing& t) {
         t.Stats[2] = "-3";
         t.Stats[3] = "+2";
         t.Stats[4] = "1.5";
         t.Stats[5] = "abc";
         t.Stats[27] = "$1F";
       },
       {}},
      {"blanks around a stat are lost", [](Thing& t) { t.Stats[2] = " 5 "; }, [](Thing& t) { t.Stats[2] = "5"; }},
      {"one pair of quotes is lost",
       [](Thing& t) {
         t.Stats[2] = "\"5\"";
         t.Name = "'quoted'";
       },
       [](Thing& t) {
         t.Stats[2] = "5";
         t.Name = "quoted";
       }},
      {"a Cyrillic name", [](Thing& t) { t.Name = Cp1251("Кольцо Всевластья ёЁ"); }, {}},
      {"an empty name", [](Thing& t) { t.Name = ""; }, {}},
      {"negative and extreme integers",
       [](Thing& t) {
         t.ID = INT32_MIN;
         t.Type = -3;
       },
       [](Thing& t) { t.Type = 5; }},  // -3 is no entry of the type list: the first entry
      {"a custom picture of three chunks", [](Thing& t) { t.Picture = MakeGif(4, 1234); }, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // The label serves as the identifier, so each case has a section of its own and the things of
    // earlier cases stay in the file.
    Thing thing = PlainThing(c.label);
    c.edit(thing);
    store->StoreThing(thing.Identifier, thing);
    // The thing is altered only after it was stored, so expect never touches what was written. The
    // test for an empty function is needed, since calling one throws.
    if (c.expect) c.expect(thing);
    const LoadedThing loaded = store->LoadThing(thing.Identifier);
    EXPECT_EQ(loaded.thing, thing);
    EXPECT_FALSE(loaded.PictureError);
  }
}

// A picture size with the ImageNum it must give and the length of its last chunk, in hex digits
// and so twice its bytes.
struct ChunkCase {
  std::size_t bytes;
  int imageNum;
  std::size_t lastChunkChars;
};

TEST_F(ThingStoreFile, CustomPictureIsCutIntoChunksOf500Bytes) {
  // The sizes lie on both sides of each limit: 500 bytes fill one chunk, while 501 need a second
  // that holds one byte, or 2 digits. For 1234 bytes two full chunks leave 234, or 468 digits.
  // Even 0 bytes give one chunk, an empty one.
  const ChunkCase cases[] = {{0, 1, 0},   {1, 1, 2},       {499, 1, 998}, {500, 1, 1000},
                             {501, 2, 2}, {1000, 2, 1000}, {1001, 3, 2},  {1234, 3, 468}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    Thing thing = PlainThing("pic" + std::to_string(c.bytes));
    thing.Picture = std::string(c.bytes, '\xA5');
    store->StoreThing(thing.Identifier, thing);
    EXPECT_EQ(Stored(thing.Identifier, "ImageNum"), std::to_string(c.imageNum));
    std::string fullChunk;
    for (int i = 0; i < 500; ++i) fullChunk += "A5";
    // The last chunk is left out, so with an ImageNum of 1 the loop does not run.
    for (int i = 0; i + 1 < c.imageNum; ++i) {
      EXPECT_EQ(Stored(thing.Identifier, "Image" + std::to_string(i)), fullChunk);
    }
    const std::string last = Stored(thing.Identifier, "Image" + std::to_string(c.imageNum - 1));
    // A missing key would read as "<missing>", which has 9 characters, so a length of 0 also
    // proves that the empty chunk is there.
    EXPECT_EQ(last.size(), c.lastChunkChars);
    EXPECT_EQ(store->LoadThing(thing.Identifier).thing.Picture, thing.Picture);
  }
}

TEST_F(ThingStoreFile, PictureTransitionsLeaveOlderChunkKeysBehind) {
  pictures[42] = MakeGif(2, 700);
  Thing thing = PlainThing("amulet");
  thing.Picture = MakeGif(3, 1400);  // three chunks
  store->StoreThing("amulet", thing);

  // Custom to stock: ImageNum 0, the three chunks stay and are not read.
  thing.ImageID = 42;
  // The thing carries the catalogue's bytes here, yet none are written: with an ImageID other than
  // 0 the section names the picture and ImageNum becomes 0.
  thing.Picture = pictures[42];
  store->StoreThing("amulet", thing);
  EXPECT_EQ(Stored("amulet", "ImageNum"), "0");
  // The third chunk holds what is left of 1400 bytes after two chunks of 500, so 400 bytes or 800
  // digits.
  EXPECT_EQ(Stored("amulet", "Image2").size(), 2 * (1400 - 1000));
  LoadedThing loaded = store->LoadThing("amulet");
  EXPECT_EQ(loaded.thing.ImageID, 42);
  EXPECT_EQ(loaded.thing.Picture, pictures[42]);
  EXPECT_EQ(loaded.Picture.FrameCount(), 2);

  // Stock to a custom picture of two chunks: Image0 and Image1 rewritten, Image2 left alone.
  const std::string oldThirdChunk = Stored("amulet", "Image2");
  thing.ImageID = 0;
  thing.Picture = MakeGif(1, 900);
  store->StoreThing("amulet", thing);
  EXPECT_EQ(Stored("amulet", "ImageID"), "0");
  EXPECT_EQ(Stored("amulet", "ImageNum"), "2");
  EXPECT_EQ(Stored("amulet", "Image1").size(), 2 * (900 - 500));
  EXPECT_EQ(Stored("amulet", "Image2"), oldThirdChunk);
  // Image2 is still in the section, and only ImageNum=2 keeps the load from joining it to the new
  // picture. A store must therefore always write ImageNum together with the chunks.
  loaded = store->LoadThing("amulet");
  EXPECT_EQ(loaded.thing.Picture, thing.Picture);
  EXPECT_EQ(loaded.Picture.FrameCount(), 1);
  EXPECT_EQ(loaded.thing.ImageID, 0);
}

TEST_F(ThingStoreFile, AStockPictureIsReadFromTheCatalogue) {
  pictures[101] = MakeGif(4, 300);
  // The section also holds a chunk, 474946 or "GIF", with an ImageNum that counts it. An ImageID
  // other than 0 goes first, so that chunk is not read.
  WriteFile({"[sword]", "ImageID=101", "ImageNum=1", "Image0=474946"});
  const LoadedThing loaded = store->LoadThing("sword");
  EXPECT_EQ(loaded.thing.ImageID, 101);
  EXPECT_EQ(loaded.thing.Picture, pictures[101]);
  EXPECT_EQ(loaded.Picture.FrameCount(), 4);
  EXPECT_FALSE(loaded.ImageIDWithoutRow);
  EXPECT_TRUE(loaded.PictureObtained);
  EXPECT_FALSE(loaded.PictureError);
}

TEST_F(ThingStoreFile, StockBytesThatAreNoGifAreShownAsFarAsTheyGoWithoutAMessage) {
  // The same kinds of damage in a custom picture set PictureError. For a stock picture the bytes
  // count as obtained and no error is reported.
  pictures[7] = "PNG, not a GIF";
  pictures[8] = MakeCutGif(3);
  for (const std::int32_t id : {7, 8}) {
    SCOPED_TRACE(id);
    WriteFile({"[amulet]", "ImageID=" + std::to_string(id)});
    const LoadedThing loaded = store->LoadThing("amulet");
    EXPECT_EQ(loaded.thing.ImageID, id);
    EXPECT_TRUE(loaded.PictureObtained);
    EXPECT_FALSE(loaded.PictureError);
  }
}

TEST_F(ThingStoreFile, AnImageIdNamingNoRowBecomesAnEmptyCustomPicture) {
  // No picture is registered under 42, so the hook answers with no value. That differs from a hook
  // that throws, where the ImageID is kept.
  WriteFile({"[shield]", "Type=12", "ImageID=42", "ImageNum=0"});
  const LoadedThing loaded = store->LoadThing("shield");
  EXPECT_EQ(loaded.thing.ImageID, 0);
  EXPECT_EQ(loaded.ImageIDWithoutRow, 42) << "the value as read, for a caller that keeps it";
  EXPECT_TRUE(loaded.thing.Picture.empty());
  EXPECT_TRUE(loaded.PictureObtained);
  EXPECT_EQ(loaded.Picture.FrameCount(), 0);

  // Storing the loaded thing makes the loss of 42 lasting, which is why the load also reports the
  // number it read.
  store->StoreThing("shield", loaded.thing);
  EXPECT_EQ(Stored("shield", "ImageID"), "0");
  EXPECT_EQ(Stored("shield", "ImageNum"), "1");
  EXPECT_EQ(Stored("shield", "Image0"), "");
}

TEST_F(ThingStoreFile, AnUnreadableCatalogueKeepsTheImageIdAndGivesNoPictureAtAll) {
  catalogueUnreadable = true;
  // The chunks 4749 and 46 would join to "GIF", but they do not stand in for the picture that
  // could not be fetched.
  WriteFile({"[helmet]", "Type=2", "ImageID=301", "ImageNum=2", "Image0=4749", "Image1=46"});
  const LoadedThing loaded = store->LoadThing("helmet");
  EXPECT_EQ(loaded.thing.ImageID, 301);
  EXPECT_FALSE(loaded.PictureObtained);
  EXPECT_FALSE(loaded.ImageIDWithoutRow) << "an unreadable catalogue is not one without the row";
  EXPECT_TRUE(loaded.thing.Picture.empty());
  EXPECT_FALSE(loaded.PictureError);

  // Only the reference is written back: ImageID stays 301, so the picture is found again once the
  // catalogue can be read, and the old chunks are left alone.
  store->StoreThing("helmet", loaded.thing);
  EXPECT_EQ(Stored("helmet", "ImageID"), "301");
  EXPECT_EQ(Stored("helmet", "ImageNum"), "0");
  EXPECT_EQ(Stored("helmet", "Image0"), "4749");
}

TEST_F(ThingStoreFile, ATypeNamingNoEntrySelectsTheFirstAndIsStoredAsIt) {
  // The harness's list is {5, 2, 12}. Type 4 is not in it, so entry 0 is selected and the thing
  // takes its type, 5; Type 12 further down is entry 2.
  WriteFile({"[ring]", "Type=4", "Name=ring"});
  const LoadedThing loaded = store->LoadThing("ring");
  EXPECT_EQ(loaded.TypeIndex, 0u);
  EXPECT_EQ(loaded.thing.Type, 5);
  EXPECT_EQ(loaded.UnlistedType, 4) << "the value as read, for a caller that keeps it";
  store->StoreThing("ring", loaded.thing);
  EXPECT_EQ(Stored("ring", "Type"), "5");

  WriteFile({"[shield]", "Type=12"});
  const LoadedThing listed = store->LoadThing("shield");
  EXPECT_EQ(listed.TypeIndex, 2u);
  EXPECT_FALSE(listed.UnlistedType);

  WriteFile({"[bare]", "Name=bare"});
  EXPECT_FALSE(store->LoadThing("bare").UnlistedType) << "a missing Type is no value to keep";
}

TEST_F(ThingStoreFile, AnIdentifierWithoutSectionLoadsANewThingAndWritesNothing) {
  WriteFile({"[sword]", "Name=sword"});
  const std::string before = FileText();
  const LoadedThing loaded = store->LoadThing("added");
  // These defaults are what a load gives for keys it does not find: the fresh ID from the hook,
  // the first type of the list and "0" for each stat.
  Thing expected;
  expected.Identifier = "added";
  expected.Name = kNewThingName;
  expected.ID = kFreshId;
  expected.Type = 5;
  expected.Stats.fill("0");
  EXPECT_EQ(loaded.thing, expected);
  EXPECT_EQ(loaded.TypeIndex, 0u);
  EXPECT_TRUE(loaded.PictureObtained);
  EXPECT_FALSE(loaded.PictureError);
  EXPECT_EQ(FileText(), before);
}

TEST_F(ThingStoreFile, ASectionWithoutKeysReadsAsANewThing) {
  // The result is the same as for an identifier without a section; only MissingStats tells the two
  // apart.
  WriteFile({"[bare]"});
  Thing expected;
  expected.Identifier = "bare";
  expected.Name = kNewThingName;
  expected.ID = kFreshId;
  expected.Type = 5;
  expected.Stats.fill("0");
  EXPECT_EQ(store->LoadThing("bare").thing, expected);
}

// Which stats a load found missing: only keys a section lacks, never those of a thing that has
// no section yet; an empty value is there.
TEST_F(ThingStoreFile, ALoadMarksTheStatsTheSectionLacks) {
  // Luck= is present with an empty value and so does not count as missing. [bare] lacks every
  // stat, while "added", having no section at all, reports none.
  WriteFile({"[sword]", "Force=3", "Luck=", "[bare]"});
  struct Case {
    const char* identifier;
    std::vector<std::string> missing;
  };
  std::vector<std::string> everyStat;
  for (const StatInfo& stat : kStats) everyStat.emplace_back(stat.key);
  std::vector<std::string> allButForceAndLuck;
  // The list is built from kStats and so has the order in which the loop below collects the
  // missing keys.
  for (const std::string& key : everyStat) {
    if (key != "Force" && key != "Luck") allButForceAndLuck.push_back(key);
  }
  const Case cases[] = {
      {"sword", allButForceAndLuck},
      {"bare", everyStat},
      {"added", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.identifier);
    const LoadedThing loaded = store->LoadThing(c.identifier);
    std::vector<std::string> missing;
    for (std::size_t i = 0; i < kStatCount; ++i) {
      if (loaded.MissingStats.test(i)) {
        missing.emplace_back(kStats[i].key);
        EXPECT_EQ(loaded.thing.Stats[i], "0") << kStats[i].key;
      }
    }
    EXPECT_EQ(missing, c.missing);
  }
  EXPECT_FALSE(store->ClearThing().MissingStats.any());
}

TEST_F(ThingStoreFile, ClearThingGivesANewThingAndTouchesNoFile) {
  const LoadedThing cleared = store->ClearThing();
  Thing expected;
  expected.Name = kNewThingName;
  expected.ID = kFreshId;
  expected.Type = 5;
  expected.Stats.fill("0");
  EXPECT_EQ(cleared.thing, expected);
  EXPECT_EQ(cleared.TypeIndex, 0u);
  // The whole list is compared, so this also shows that clearing asks for no picture and sets off
  // no type reaction.
  EXPECT_EQ(calls, std::vector<std::string>{"NewThingID"});
  EXPECT_FALSE(std::filesystem::exists(fileName));
}

TEST_F(ThingStoreFile, StoringTheSameThingTwiceChangesNothing) {
  Thing thing = PlainThing("sword");
  thing.Picture = MakeGif(2, 800);
  store->StoreThing("sword", thing);
  store->FlushThingsFile();
  const std::string bytes = FileText();
  const auto written = std::filesystem::last_write_time(fileName);
  // The pause puts a needless second write at a later time than the first, so that the file time
  // can give it away even when the bytes are equal. The flushes on both sides make sure that no
  // write is still pending when the file is looked at.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  store->StoreThing("sword", thing);
  store->FlushThingsFile();
  EXPECT_EQ(FileText(), bytes);
  EXPECT_EQ(std::filesystem::last_write_time(fileName), written);
}

TEST_F(ThingStoreFile, ReadsHappenInTheirOrderAroundTheHooks) {
  WriteFile({"[sword]", "ID=1", "Type=2", "Force=3", "ImageID=0"});
  // Each hook changes the file; what the load then sees tells which reads came after it.
  pictures[55] = MakeGif(1);
  std::vector<std::string> seen;
  // The hooks need the store they are handed to, which does not exist yet. They hold this pointer
  // by reference, and it must be set before the first load calls them.
  ThingStore* self = nullptr;
  ThingStore ordered({[&] {
                        seen.push_back("NewThingID");
                        self->ThingsFile()->WriteInteger("sword", "ID", 2);
                        // The section has an ID, so 9999 is not used; the fresh ID is asked for
                        // all the same.
                        return 9999;
                      },
                      [&](std::int32_t id) -> std::optional<std::string> {
                        seen.push_back("PictureByID " + std::to_string(id));
                        return pictures[id];
                      },
                      [&](std::size_t index) {
                        seen.push_back("TypeReaction " + std::to_string(index));
                        self->ThingsFile()->WriteString("sword", "Force", "4");
                        self->ThingsFile()->WriteInteger("sword", "ImageID", 55);
                      }});
  self = &ordered;
  ordered.SetTypeList(store->TypeList());
  ordered.OpenThingsFile(fileName);
  const LoadedThing loaded = ordered.LoadThing("sword");
  // Type=2 is entry 1 of the list. PictureByID gets 55, which the type reaction has just written
  // in place of 0.
  EXPECT_EQ(seen, (std::vector<std::string>{"NewThingID", "TypeReaction 1", "PictureByID 55"}));
  EXPECT_EQ(loaded.thing.ID, 2);          // read after the fresh ID was made
  EXPECT_EQ(loaded.thing.Stats[2], "3");  // read before the type reaction
  EXPECT_EQ(loaded.thing.ImageID, 55);    // read after it
  EXPECT_EQ(loaded.thing.Picture, pictures[55]);
}

TEST_F(ThingStoreFile, ALoadReadsOneVersionOfTheFile) {
  pictures[55] = MakeGif(1);
  WriteFile({"[sword]", "Force=3", "ImageID=0"});
  // Another program replaces the file while the load runs: the load keeps to the old version.
  onTypeReaction = [this] { WriteBytes(fileName, "[sword]\r\nForce=4\r\nImageID=55\r\n"); };
  const LoadedThing during = store->LoadThing("sword");
  EXPECT_EQ(during.thing.ImageID, 0);
  onTypeReaction = nullptr;
  const LoadedThing after = store->LoadThing("sword");
  EXPECT_EQ(after.thing.Stats[2], "4");
  EXPECT_EQ(after.thing.ImageID, 55);
}

TEST_F(ThingStoreFile, ReadsInOneViewDoNotSeeAnOutsideChangeUntilTheyEnd) {
  WriteFile({"[sword]", "Force=3"});
  std::vector<std::string> seen;
  // The outside write falls between two reads of one view, so both give 3. The read after the view
  // gives 4, and the store has not written its older text over the change.
  store->ReadOneView([&] {
    seen.push_back(store->ThingsFile()->ReadString("sword", "Force", ""));
    WriteBytes(fileName, "[sword]\r\nForce=4\r\n");
    seen.push_back(store->ThingsFile()->ReadString("sword", "Force", ""));
  });
  seen.push_back(store->ThingsFile()->ReadString("sword", "Force", ""));
  EXPECT_EQ(seen, (std::vector<std::string>{"3", "3", "4"}));
  EXPECT_EQ(FileText(), "[sword]\r\nForce=4\r\n");
}

TEST_F(ThingStoreFile, ListsEverySectionInFileOrder) {
  EXPECT_TRUE(store->ListThings().empty());
  // Listing a file that does not exist yet gives an empty list and does not create it.
  EXPECT_FALSE(std::filesystem::exists(fileName));
  store->StoreThing("zeta", PlainThing("zeta"));
  store->StoreThing("alpha", PlainThing("alpha"));
  // The section keeps the spelling it was first written with, so the list shows "zeta" once and in
  // its first place.
  store->StoreThing("ZETA", PlainThing("ZETA"));  // the same section: case is not told apart
  EXPECT_EQ(store->ListThings(), (std::vector<std::string>{"zeta", "alpha"}));
}

TEST_F(ThingStoreFile, ReopeningShowsWhatWasStored) {
  Thing thing = PlainThing("kept");
  thing.Name = Cp1251("Щит");
  store->StoreThing("kept", thing);
  // Switching to another file and back makes the store read the thing from disk again, and shows
  // that nothing of the first file is listed under the second.
  store->OpenThingsFile(folder.File("second.prt"));
  EXPECT_TRUE(store->ListThings().empty());
  store->OpenThingsFile(fileName);
  EXPECT_EQ(store->LoadThing("kept").thing, thing);
}

TEST_F(ThingStoreFile, CheckingAThingsFileRefusesWhatIsNoRegularFileAndPassesAMissingOne) {
  // Nothing has been stored yet, so this file is missing as well. A missing file passes because
  // the first store creates it, while a folder and a device can hold no things.
  EXPECT_NO_THROW(ThingStore::CheckThingsFile(fileName));
  EXPECT_NO_THROW(ThingStore::CheckThingsFile(folder.File("not-yet.prt")));
  EXPECT_THROW(ThingStore::CheckThingsFile(folder.Path().string()), ini::ReadError);
  EXPECT_THROW(ThingStore::CheckThingsFile("/dev/null"), ini::ReadError);
}

TEST(ThingStoreWithoutFile, RefusesToLoadStoreOrEraseAndListsNothing) {
  // The harness opens a file when it is built, so this test makes a store of its own. Listing and
  // flushing do nothing here, while a load, a store or an erase throws.
  ThingStore store({[] { return 1; }, [](std::int32_t) { return std::optional<std::string>(); }, {}});
  EXPECT_FALSE(store.HasThingsFile());
  EXPECT_EQ(store.ThingsFile(), nullptr);
  EXPECT_TRUE(store.ListThings().empty());
  EXPECT_THROW(store.LoadThing("a"), ThingStoreError);
  EXPECT_THROW(store.StoreThing("a", Thing{}), ThingStoreError);
  EXPECT_THROW(store.EraseThing("a"), ThingStoreError);
  EXPECT_NO_THROW(store.FlushThingsFile());
}

}  // namespace
}  // namespace tolvek::test
