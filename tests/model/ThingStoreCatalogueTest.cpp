// The store with the real catalogue behind its picture lookup.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "catalogue/Catalogue.h"
#include "tests/model/ScratchFolder.h"
#include "tests/model/ThingStoreHarness.h"

namespace tolvek::testing {
namespace {

ThingStoreHooks HooksOn(const Catalogue& catalogue) {
  return {[] { return 5000; }, [&catalogue](std::int32_t id) { return catalogue.PictureByID(id); }, {}};
}

using ThingStoreOnCatalogue = ThingStoreHarness;

TEST_F(ThingStoreOnCatalogue, ACatalogueThatCannotBeOpenedIsSilent) {
  const Catalogue missing(folder.File("no-such-folder/db.mdb"));
  ThingStore real(HooksOn(missing));
  real.SetTypeList({{"Оружие", 5}});
  WriteFile({"[sword]", "ImageID=101"});
  real.OpenThingsFile(fileName);
  const LoadedThing loaded = real.LoadThing("sword");
  EXPECT_EQ(loaded.thing.ImageID, 101);
  EXPECT_FALSE(loaded.PictureObtained);
  EXPECT_TRUE(loaded.thing.Picture.empty());
}

TEST_F(ThingStoreOnCatalogue, StockPicturesComeFromTheJetCatalogue) {
  const std::filesystem::path fixtures = TOLVEK_SHARED_FIXTURES;
  if (!std::filesystem::exists(fixtures / "catalogue-jet4.mdb")) {
    GTEST_SKIP() << "the shared catalogue fixture is not here: " << fixtures;
  }
  const Catalogue jet((fixtures / "catalogue-jet4.mdb").string());
  ThingStore real(HooksOn(jet));
  real.SetTypeList({{"Шлем", 3}});
  WriteFile({"[helmet]", "Type=3", "ImageID=301", "[nothing]", "ImageID=999"});
  real.OpenThingsFile(fileName);

  const LoadedThing helmet = real.LoadThing("helmet");
  EXPECT_EQ(helmet.thing.ImageID, 301);
  EXPECT_EQ(helmet.thing.Picture, ReadBytes(fixtures / "pictures" / "helmet_anim4.gif"));
  EXPECT_EQ(helmet.Picture.FrameCount(), 4);

  const LoadedThing nothing = real.LoadThing("nothing");
  EXPECT_EQ(nothing.thing.ImageID, 0);
  EXPECT_TRUE(nothing.PictureObtained);
}

}  // namespace
}  // namespace tolvek::testing
