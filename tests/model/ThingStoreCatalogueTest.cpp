// SPDX-License-Identifier: GPL-3.0-or-later
// The store with the real catalogue behind its picture lookup.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "catalogue/Catalogue.h"
#include "catalogue/SqliteCatalogueWriter.h"
#include "tests/model/ThingStoreHarness.h"
#include "tests/support/SampleGifs.h"
#include "tests/support/TestData.h"

namespace tolvek::test {
namespace {

// Runs the store with its picture lookup going to a real Catalogue: one that cannot be opened, a
// Jet file and an SQLite file. The hook holds the catalogue by reference, so the catalogue must
// outlive the store; each test declares it first, and it is destroyed last. The tests then write a
// things file, open it and load things by section name.
ThingStoreHooks HooksOn(const Catalogue& catalogue) {
  return {[] { return 5000; }, [&catalogue](std::int32_t id) { return catalogue.PictureByID(id); }, {}};
}

using ThingStoreOnCatalogue = ThingStoreHarness;

// The ImageID is kept when the catalogue cannot be asked, and PictureObtained is false. This
// differs from a catalogue that answers but has no such row, where the ImageID becomes 0.
TEST_F(ThingStoreOnCatalogue, ACatalogueThatCannotBeOpenedIsSilent) {
  const Catalogue missing(folder.File("no-such-folder/db.mdb"));
  ThingStore real(HooksOn(missing));
  real.SetTypeList({5});
  WriteFile({"[sword]", "ImageID=101"});
  real.OpenThingsFile(fileName);
  const LoadedThing loaded = real.LoadThing("sword");
  EXPECT_EQ(loaded.thing.ImageID, 101);
  EXPECT_FALSE(loaded.PictureObtained);
  EXPECT_TRUE(loaded.thing.Picture.empty());
}

TEST_F(ThingStoreOnCatalogue, StockPicturesComeFromTheJetCatalogue) {
  const Catalogue jet(JetCatalogueFixture().string());
  ThingStore real(HooksOn(jet));
  real.SetTypeList({3});
  WriteFile({"[helmet]", "Type=3", "ImageID=301", "[nothing]", "ImageID=999"});
  real.OpenThingsFile(fileName);

  const LoadedThing helmet = real.LoadThing("helmet");
  EXPECT_EQ(helmet.thing.ImageID, 301);
  EXPECT_EQ(helmet.thing.Picture, FixturePicture("helmet_anim4.gif"));
  EXPECT_EQ(helmet.Picture.FrameCount(), 4);

  const LoadedThing nothing = real.LoadThing("nothing");
  // The catalogue was read and has no 999, so the ID is dropped, yet the lookup itself counts as
  // done.
  EXPECT_EQ(nothing.thing.ImageID, 0);
  EXPECT_TRUE(nothing.PictureObtained);
}

// One ImageID written to the file, and the ID, picture bytes and frame count the load must give
// for it.
struct StockCase {
  std::int32_t imageId;
  std::int32_t loadedImageId;
  std::string picture;
  int frames;
};

TEST_F(ThingStoreOnCatalogue, EveryKindOfStockRowOfASqliteCatalogue) {
  const std::string still = MakeGif(1);
  const std::string animated = MakeGif(4, 900);
  CatalogueTables tables;
  tables.thingTypes = {{5, "Оружие", true}};
  // The two rows with ID 7 hold pictures of 1 and 4 frames, so the frame count shows which one was
  // taken.
  tables.artImages = {{101, 5, animated, 10, 20},   {7, 5, still, 0, 0},
                      {7, 5, animated, 0, 0},       {401, 5, std::string("\x89PNG\r\n"), 0, 0},
                      {202, 5, std::nullopt, 0, 0}, {302, 5, std::string(), 0, 0}};
  // The content is SQLite though the name ends in .mdb, so the extension does not tell the kind of
  // database.
  const std::string db = folder.File("db.mdb");
  WriteSqliteCatalogue(tables, db);
  const Catalogue sqlite(db);
  ThingStore real(HooksOn(sqlite));
  real.SetTypeList({5});

  const StockCase cases[] = {
      {101, 101, animated, 4},       // found
      {7, 7, still, 1},              // the first of two rows with that ID
      {401, 401, "\x89PNG\r\n", 0},  // not a GIF: kept, silently
      {202, 202, "", 0},             // a null Image: an empty picture
      {302, 302, "", 0},             // a zero-length Image
      {999, 0, "", 0},               // no such row
  };
  // One store loads all the cases from the same file name, rewritten and reopened each time, so a
  // picture left over from the case before would show: 202 must be empty right after 401.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.imageId);
    WriteFile({"[thing]", "ImageID=" + std::to_string(c.imageId)});
    real.OpenThingsFile(fileName);
    const LoadedThing loaded = real.LoadThing("thing");
    EXPECT_EQ(loaded.thing.ImageID, c.loadedImageId);
    EXPECT_EQ(loaded.thing.Picture, c.picture);
    EXPECT_EQ(loaded.Picture.FrameCount(), c.frames);
    EXPECT_TRUE(loaded.PictureObtained);
    EXPECT_FALSE(loaded.PictureError);
  }
}

}  // namespace
}  // namespace tolvek::test
