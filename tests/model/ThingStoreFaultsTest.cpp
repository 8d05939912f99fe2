// SPDX-License-Identifier: GPL-3.0-or-later
// Loads and stores that go wrong on the way: damaged pictures, a missing type list, a failing
// hook, a file that cannot be written, names the file cannot hold.
#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/model/ThingStoreHarness.h"
#include "tests/support/SampleGifs.h"

namespace tolvek::test {
namespace {

using ThingStoreFault = ThingStoreHarness;

// The chunk lines of a section as the file holds them.
std::vector<std::string> ChunkLines(const std::string& text) {
  // A line is kept when it begins with "Image", so ImageID and ImageNum are collected along with
  // Image0, Image1 and so on, from every section in the text. Comparing two results therefore also
  // shows a changed picture ID or chunk count.
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    // On a last line without CR LF, end is npos and the count end - start is far larger than the
    // text, so substr takes just what remains. The break below then leaves the loop before npos +
    // 2 could wrap round to a small start.
    const std::string line = text.substr(start, end - start);
    if (line.rfind("Image", 0) == 0) lines.push_back(line);
    if (end == std::string::npos) break;
    start = end + 2;
  }
  return lines;
}

// One row of picture bytes with what loading them must report. An empty message stands for no
// PictureError, and framesShown counts the frames decoded before the damage: a GIF cut inside its
// third frame still shows 2.
struct DamagedPicture {
  const char* label;
  std::string bytes;
  std::string message;
  int framesShown;
};

// A load that leaves the custom picture's bytes to the picture object, as the window's does: the
// thing holds them only when the picture holds none, and what the window stores (the picture's
// bytes, or else the thing's) is what was read.
TEST_F(ThingStoreFault, APictureLeftToThePictureObjectIsStoredBackByteForByte) {
  // The whole picture takes the same path without an error. The 700 bytes of 0x5A do not fit one
  // chunk of 500 bytes, so they are stored as two chunks of 1000 and 400 hex digits and have to be
  // joined again.
  const DamagedPicture cases[] = {
      {"a whole picture", MakeGif(3, 2000), "", 3},
      {"no GIF signature", std::string(700, '\x5A'), "Unknown GIF version", 0},
      {"cut inside the third frame", MakeCutGif(3), "GIF data is damaged after frame 2", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Thing thing = PlainThing("pic");
    thing.Picture = c.bytes;
    store->StoreThing("pic", thing);
    const std::string before = FileText();

    LoadedThing loaded = store->LoadThing("pic", ThingStore::SectionCopy::Kept, ThingStore::PictureCopy::Left);
    EXPECT_EQ(loaded.PictureError ? std::string(loaded.PictureError->what()) : std::string(), c.message);
    EXPECT_EQ(loaded.Picture.FrameCount(), c.framesShown);
    EXPECT_EQ(loaded.thing.Picture.empty(), !loaded.Picture.IsEmpty());
    Thing shown = loaded.thing;
    shown.Picture = loaded.Picture.IsEmpty() ? loaded.thing.Picture : loaded.Picture.Bytes();
    EXPECT_EQ(shown, thing);
    // Passing SectionOnLoad makes the store compare the section on disk with the one loaded and
    // throw if they differ. Nothing has written in between, so the store goes through.
    store->StoreThing("pic", shown, loaded.SectionOnLoad);
    EXPECT_EQ(FileText(), before) << "stored back unchanged, nothing is written";
  }
}

TEST_F(ThingStoreFault, ACustomPictureThatDoesNotDecodeIsReportedAndKeptByteForByte) {
  // Replacing the first six bytes of a good GIF leaves the version as its only flaw. Unlike the
  // test above, the load here uses the default copy mode, in which the thing itself holds the
  // bytes even when they decode in part.
  const DamagedPicture cases[] = {
      {"no GIF signature", std::string(700, '\x5A'), "Unknown GIF version", 0},
      {"GIF88a", "GIF88a" + MakeGif(1).substr(6), "Unknown GIF version", 0},
      {"cut inside the third frame", MakeCutGif(3), "GIF data is damaged after frame 2", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Thing thing = PlainThing("broken");
    thing.Picture = c.bytes;
    store->StoreThing("broken", thing);
    const std::vector<std::string> chunksBefore = ChunkLines(FileText());

    const LoadedThing loaded = store->LoadThing("broken");
    ASSERT_TRUE(loaded.PictureError);
    EXPECT_EQ(loaded.PictureError->what(), c.message);
    EXPECT_EQ(loaded.Picture.FrameCount(), c.framesShown);
    EXPECT_EQ(loaded.thing, thing);  // every other field loaded too

    // The bytes behind the point where decoding stopped must survive this store too, so the chunks
    // are compared as text and not by the frames they give.
    store->StoreThing("broken", loaded.thing);
    EXPECT_EQ(ChunkLines(FileText()), chunksBefore);
  }
}

TEST_F(ThingStoreFault, NothingOfThePreviousThingIsCarriedIntoTheNext) {
  // These four frames are what a later load could wrongly keep. The three other sections each give
  // no frame for a different reason: the catalogue cannot be read, the bytes are no GIF, and the
  // only chunk is empty.
  pictures[101] = MakeGif(4);
  WriteFile({"[stock]", "ImageID=101", "[unreadable]", "ImageID=202", "[broken]", "ImageID=0", "ImageNum=1",
             "Image0=5A5A5A", "[none]", "ImageID=0", "ImageNum=1", "Image0="});
  const LoadedThing stock = store->LoadThing("stock");
  ASSERT_EQ(stock.Picture.FrameCount(), 4);

  catalogueUnreadable = true;
  const LoadedThing unreadable = store->LoadThing("unreadable");
  EXPECT_EQ(unreadable.thing.ImageID, 202);
  EXPECT_TRUE(unreadable.thing.Picture.empty());
  EXPECT_EQ(unreadable.Picture.FrameCount(), 0);

  // The catalogue is still unreadable, but ImageID=0 means a custom picture, whose bytes come from
  // the section itself: 5A5A5A is read as the three bytes "ZZZ".
  const LoadedThing broken = store->LoadThing("broken");
  EXPECT_EQ(broken.thing.ImageID, 0);
  EXPECT_EQ(broken.thing.Picture, "ZZZ");
  EXPECT_EQ(broken.Picture.FrameCount(), 0);

  const LoadedThing none = store->LoadThing("none");
  EXPECT_TRUE(none.thing.Picture.empty());
  EXPECT_FALSE(none.PictureError);
  EXPECT_TRUE(none.PictureObtained);
}

TEST_F(ThingStoreFault, WithoutATypeListTheWholeThingIsReadAndItsTypeStoredAsRead) {
  // An empty list replaces the harness's {5, 2, 12}. With that list a Type of 99 would name no
  // entry and load as 5, the first; without one there is nothing to choose from, so 99 is kept and
  // TypeIndex stays empty.
  store->SetTypeList({});
  pictures[101] = MakeGif(2);
  const std::string custom = MakeGif(3, 600);
  Thing stored = PlainThing("custom");
  stored.Type = 99;
  stored.Picture = custom;
  WriteFile({"[stock]", "Type=5", "ImageID=101"});
  // WriteFile replaces the whole file, so the custom thing has to be stored after it to stand
  // beside [stock].
  store->StoreThing("custom", stored);

  const LoadedThing stock = store->LoadThing("stock");
  EXPECT_FALSE(stock.TypeIndex);
  EXPECT_EQ(stock.thing.Type, 5);
  EXPECT_EQ(stock.thing.ImageID, 101);
  EXPECT_EQ(stock.Picture.FrameCount(), 2);

  const LoadedThing loaded = store->LoadThing("custom");
  EXPECT_EQ(loaded.thing, stored);
  EXPECT_FALSE(loaded.TypeReactionError);
  EXPECT_FALSE(loaded.PictureError);
  for (const auto& call : calls) EXPECT_EQ(call.rfind("TypeReaction", 0), std::string::npos) << call;

  store->StoreThing("custom", loaded.thing);
  EXPECT_EQ(Stored("custom", "Type"), "99");

  const LoadedThing cleared = store->ClearThing();
  EXPECT_FALSE(cleared.TypeIndex);
  EXPECT_EQ(cleared.thing.Type, 0);
}

TEST_F(ThingStoreFault, AFailingTypeReactionDoesNotCutTheLoadShort) {
  pictures[101] = MakeGif(2);
  WriteFile({"[sword]", "Type=5", "Force=3", "ImageID=101"});
  // The hook throws in the middle of the load: stats are read before it and ImageID after it.
  // Force=3 shows that earlier values are kept, and ImageID=101 with its picture shows that
  // reading went on.
  onTypeReaction = [] { throw std::runtime_error("List index out of bounds (-1)"); };
  const LoadedThing loaded = store->LoadThing("sword");
  // Rethrowing a null exception_ptr is undefined, so the test must stop here when no error was
  // caught.
  ASSERT_TRUE(loaded.TypeReactionError);
  try {
    std::rethrow_exception(loaded.TypeReactionError);
  } catch (const std::exception& error) {
    EXPECT_STREQ(error.what(), "List index out of bounds (-1)");
  }
  EXPECT_EQ(loaded.thing.Stats[2], "3");
  EXPECT_EQ(loaded.thing.ImageID, 101);
  EXPECT_EQ(loaded.thing.Picture, pictures[101]);
}

struct ChunkLayout {
  const char* label;
  std::vector<std::string> lines;  // the section's lines after ImageID=0
  std::string bytes;               // what the picture reads as
};

TEST_F(ThingStoreFault, OnlyTheChunksPresentBelowImageNumAreRead) {
  // In hex 41, 42 and 43 are A, B and C, while 58 is X and marks a chunk that must not be read.
  // ImageNum is an upper limit and not a count: with 5, Image0 and Image3 are joined and the
  // missing numbers skipped. In 6a6B7 the last digit has no partner and is dropped, which leaves
  // "jk".
  const ChunkLayout cases[] = {
      {"the largest ImageNum", {"ImageNum=2147483647", "Image0=4142", "Image1=43"}, "ABC"},
      {"a gap is joined without one", {"ImageNum=5", "Image0=41", "Image3=42"}, "AB"},
      {"file order is not chunk order", {"ImageNum=3", "Image2=43", "Image0=41", "Image1=42"}, "ABC"},
      {"chunk keys in any case", {"ImageNum=2", "IMAGE0=41", "image1=42"}, "AB"},
      {"leading zeros name no chunk", {"ImageNum=3", "Image0=41", "Image01=58", "Image002=58"}, "A"},
      {"chunks from ImageNum on are not read", {"ImageNum=1", "Image0=41", "Image1=58"}, "A"},
      {"the first of two equal keys", {"ImageNum=1", "Image0=41", "image0=58"}, "A"},
      {"ImageNum 0", {"ImageNum=0", "Image0=41"}, ""},
      {"a negative ImageNum", {"ImageNum=-1", "Image0=41"}, ""},
      {"ImageNum in hexadecimal", {"ImageNum=$2", "Image0=41", "Image1=42"}, "AB"},
      {"lower-case digits and an odd end", {"ImageNum=1", "Image0=6a6B7"}, "jk"},
      {"other keys that begin like chunks", {"ImageNum=9", "ImageX=58", "Image=58", "Image1=41"}, "A"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    std::vector<std::string> lines = {"[pic]", "ImageID=0"};
    lines.insert(lines.end(), c.lines.begin(), c.lines.end());
    WriteFile(lines);
    EXPECT_EQ(store->LoadThing("pic").thing.Picture, c.bytes);
  }
}

TEST_F(ThingStoreFault, AnErasedThingDoesNotComeBackWhenTheFileIsReopened) {
  // [gone] and [GONE] are one name, since case is not told apart, with another thing between them.
  // Erasing only the first would let the second turn up at the next opening.
  WriteFile({"[first]", "Name=1", "[gone]", "Name=2", "[last]", "Name=3", "[GONE]", "Name=4"});
  store->EraseThing("Gone");
  EXPECT_EQ(store->ListThings(), (std::vector<std::string>{"first", "last"}));
  store->OpenThingsFile(fileName);
  EXPECT_EQ(store->ListThings(), (std::vector<std::string>{"first", "last"}));
  EXPECT_EQ(store->LoadThing("gone").thing.Name, kNewThingName);
  EXPECT_EQ(store->LoadThing("last").thing.Name, "3");

  const std::string before = FileText();
  store->EraseThing("never-there");
  EXPECT_EQ(FileText(), before);
}

TEST_F(ThingStoreFault, AnIdentifierTheFileCannotHoldIsRefusedWithNothingWritten) {
  store->StoreThing("sword", PlainThing("sword"));
  const std::string before = FileText();
  // "a]b" is refused because it would need a new section line; the file holds only [sword].
  for (const std::string identifier : {"", "two\r\nlines", "line\nfeed", " lead", "trail ", "a]b", "tab\t"}) {
    SCOPED_TRACE(identifier);
    EXPECT_THROW(store->StoreThing(identifier, PlainThing(identifier)), ini::InvalidEntryError);
    EXPECT_EQ(FileText(), before);
  }
}

TEST_F(ThingStoreFault, ATextTheFileCannotHoldRefusesTheWholeStore) {
  Thing thing = PlainThing("sword");
  store->StoreThing("sword", thing);
  const std::string before = FileText();
  // Name comes before the stats in store order, so a store that wrote key by key would already
  // have renamed the thing when it met the bad stat.
  thing.Name = "renamed";
  thing.Stats[27] = "1\r\n[injected]";
  EXPECT_THROW(store->StoreThing("sword", thing), ini::InvalidEntryError);
  EXPECT_EQ(FileText(), before);
  EXPECT_EQ(store->LoadThing("sword").thing.Name, "plain");
}

TEST_F(ThingStoreFault, AStoreThatCannotWriteLeavesTheSectionWhollyOld) {
  const std::filesystem::path home = folder.Path() / "home";
  const std::filesystem::path aside = folder.Path() / "aside";
  std::filesystem::create_directory(home);
  const std::string file = (home / "things.prt").string();
  store->OpenThingsFile(file);
  Thing old = PlainThing("sword");
  // At 1200 bytes the old picture takes three chunks and the new one differs, as do the name and
  // the stats, so a section written in part would show as a mix.
  old.Picture = MakeGif(2, 1200);
  store->StoreThing("sword", old);
  const std::string before = ReadBytes(file);

  // The folder moves away and a plain file takes its name: no write can reach it, even as root.
  std::filesystem::rename(home, aside);
  WriteBytes(home, "not a folder");
  Thing changed = old;
  changed.Name = "changed";
  changed.Stats.fill("9");
  changed.Picture = MakeGif(1);
  try {
    store->StoreThing("sword", changed);
    ADD_FAILURE() << "the store reported success";
  } catch (const ini::WriteError& error) {
    EXPECT_EQ(std::string(error.what()),
              "Unable to write to " + file + ": it cannot be opened for writing: Not a directory");
  }
  // The plain file has to go first, because a folder cannot be renamed over it.
  std::filesystem::remove(home);
  std::filesystem::rename(aside, home);

  EXPECT_EQ(ReadBytes(file), before);
  // This load comes before the file is reopened, so it shows that the store itself kept none of
  // the refused values; the one after reopening shows the same for the disk.
  EXPECT_EQ(store->LoadThing("sword").thing, old);
  store->OpenThingsFile(file);
  EXPECT_EQ(store->LoadThing("sword").thing, old);
}

TEST_F(ThingStoreFault, ANewFileInAMissingFolderFailsAtTheFirstStore) {
  const std::string file = folder.File("missing/things.prt");
  // Opening a path whose folder is missing is no error, as a things file need not exist yet. The
  // store does not create the folder, so the fault appears at the first write.
  store->OpenThingsFile(file);
  EXPECT_TRUE(store->ListThings().empty());
  EXPECT_THROW(store->StoreThing("sword", PlainThing("sword")), ini::WriteError);
  EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace tolvek::test
