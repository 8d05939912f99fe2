// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures and demo data that the build draws with tolvek-demo-art.
#include <gtest/gtest.h>

#include <QRect>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/Catalogue.h"
#include "ini/Cp1251.h"
#include "ini/IniFile.h"
#include "picture/GifPicture.h"

namespace tolvek::test {
namespace {

namespace fs = std::filesystem;

// Checks the GIF pictures and demo files that the build leaves in TOLVEK_ART_DIR and
// TOLVEK_DEMO_DIR. The window pictures are held against a fixed table of sizes. The demo
// catalogue's text manifest is parsed once into a Manifest that the DemoCatalogue tests share, and
// they compare it with the gallery's geometry, with demo.prt and, where it was built, with db.mdb.
// LoadWhole reports an incomplete picture without stopping, so its callers still get the picture
// and go on.
GifPicture LoadWhole(const fs::path& path) {
  GifPicture picture;
  picture.LoadFromFile(path.string());
  EXPECT_TRUE(picture.IsComplete()) << path;
  return picture;
}

struct UiPicture {
  const char* file;
  QSize size;
  bool animated;
};

class WindowPicture : public ::testing::TestWithParam<UiPicture> {};

TEST_P(WindowPicture, DecodesWithItsSizeAndFrames) {
  const GifPicture picture = LoadWhole(fs::path(TOLVEK_ART_DIR) / GetParam().file);
  EXPECT_EQ(picture.ScreenSize(), GetParam().size);
  if (GetParam().animated) {
    EXPECT_GT(picture.FrameCount(), 1);
  } else {
    EXPECT_EQ(picture.FrameCount(), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Art, WindowPicture,
                         ::testing::Values(UiPicture{"human.gif", {16, 16}, true},
                                           UiPicture{"gnome.gif", {16, 16}, true}, UiPicture{"elf.gif", {16, 16}, true},
                                           UiPicture{"orc.gif", {16, 16}, true}, UiPicture{"dark.gif", {17, 17}, true},
                                           UiPicture{"hobbit.gif", {16, 16}, true},
                                           UiPicture{"logo.gif", {150, 150}, true},
                                           UiPicture{"about-link.gif", {75, 18}, false},
                                           UiPicture{"file-button.gif", {16, 16}, false}),
                         [](const auto& named) {
                           // GoogleTest takes only letters, digits and underscores in a
                           // parameter's name, so "about-link.gif" becomes "about_link".
                           std::string name = named.param.file;
                           name.erase(name.find(".gif"));
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name;
                         });

struct ManifestType {
  std::int32_t id;
  bool forArt;
  std::string rusName;
};

struct ManifestPicture {
  std::int32_t id;
  std::int32_t typeId;
  // Left and top are the tile's place in pixels, counted from the gallery box's upper left corner.
  int left;
  int top;
  std::string file;
  // Not a field of the manifest: it is taken from the decoded picture file.
  QSize size;
};

struct Manifest {
  std::vector<ManifestType> types;
  std::vector<ManifestPicture> pictures;
};

// Reads one record a line, skipping empty lines and those that begin with '#'. "type 5 1 Оружие"
// gives id 5, forArt true and the rest of the line as name. Failures here don't stop the reading,
// so the result may be empty or partial, and the tests that count types and pictures then fail
// too.
Manifest ReadManifest() {
  const fs::path folder = TOLVEK_DEMO_DIR;
  std::ifstream in(folder / "catalogue.manifest");
  EXPECT_TRUE(in) << "the build did not write " << folder / "catalogue.manifest";
  Manifest manifest;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string kind;
    fields >> kind;
    if (kind == "type") {
      ManifestType type{};
      int forArt = 0;
      fields >> type.id >> forArt;
      // Drops the one separator after the number; getline then takes the name to the end of the
      // line, spaces included.
      fields.get();
      std::getline(fields, type.rusName);
      type.forArt = forArt == 1;
      manifest.types.push_back(type);
    } else if (kind == "picture") {
      ManifestPicture picture{};
      // The file name is read as one word, so it can't contain a space.
      fields >> picture.id >> picture.typeId >> picture.left >> picture.top >> picture.file;
      picture.size = LoadWhole(folder / picture.file).ScreenSize();
      manifest.pictures.push_back(picture);
    } else {
      ADD_FAILURE() << "unknown manifest line: " << line;
    }
  }
  return manifest;
}

class DemoCatalogue : public ::testing::Test {
 protected:
  // Reading the manifest decodes every picture, so it is done once for the suite. The tests share
  // this object and must only read it.
  static void SetUpTestSuite() { manifest_ = new Manifest(ReadManifest()); }
  static void TearDownTestSuite() { delete manifest_; }
  static Manifest* manifest_;
};
Manifest* DemoCatalogue::manifest_ = nullptr;

TEST_F(DemoCatalogue, OffersTheWeaponsTypeAndOneTypeNotForArt) {
  bool weapons = false;
  bool notForArt = false;
  std::set<std::int32_t> ids;
  for (const ManifestType& type : manifest_->types) {
    // The second member of insert's result is false when the ID was already there.
    EXPECT_TRUE(ids.insert(type.id).second) << "type " << type.id << " twice";
    weapons = weapons || (type.id == 5 && type.forArt && type.rusName == "Оружие");
    notForArt = notForArt || !type.forArt;
  }
  EXPECT_GE(manifest_->types.size(), 6u);
  EXPECT_TRUE(weapons) << "no type 5 \"Оружие\" for art";
  EXPECT_TRUE(notForArt);
}

TEST_F(DemoCatalogue, PicturesHaveUniqueNonZeroIDsOfKnownTypesAndAreAnimated) {
  std::set<std::int32_t> typeIds;
  for (const ManifestType& type : manifest_->types) typeIds.insert(type.id);
  std::set<std::int32_t> ids;
  EXPECT_GE(manifest_->pictures.size(), 40u);
  for (const ManifestPicture& picture : manifest_->pictures) {
    // Zero can't be a picture's ID, because ImageID 0 in demo.prt marks a thing that carries its
    // own picture.
    EXPECT_NE(picture.id, 0) << picture.file;
    EXPECT_TRUE(ids.insert(picture.id).second) << "catalogue ID " << picture.id << " twice";
    EXPECT_EQ(typeIds.count(picture.typeId), 1u) << picture.file;
    GifPicture gif;
    gif.LoadFromFile((fs::path(TOLVEK_DEMO_DIR) / picture.file).string());
    EXPECT_GT(gif.FrameCount(), 1) << picture.file;
  }
}

// The gallery box never scrolls: a tile outside its 306 x 372 pixels cannot be reached, and a
// tile of the same type on top of another hides it.
TEST_F(DemoCatalogue, TilesOfATypeLieInsideTheGalleryBoxWithoutOverlapping) {
  // The box covers x 0 to 305 and y 0 to 371. A tile 100 pixels wide fits at left 206, as its last
  // column is 305, but not at 207.
  const QRect box(0, 0, 306, 372);
  for (const ManifestPicture& a : manifest_->pictures) {
    const QRect tile(QPoint(a.left, a.top), a.size);
    EXPECT_TRUE(box.contains(tile)) << a.file << " at " << a.left << ", " << a.top;
    for (const ManifestPicture& b : manifest_->pictures) {
      // The tile itself is told apart by address, so two entries with equal contents are still
      // compared. Tiles of different types may share a place.
      if (&a == &b || a.typeId != b.typeId) continue;
      // Tiles may touch: one at left 0 and 50 wide ends at column 49, so a neighbour at 50 does
      // not intersect it.
      EXPECT_FALSE(tile.intersects(QRect(QPoint(b.left, b.top), b.size))) << a.file << " overlaps " << b.file;
    }
  }
}

TEST_F(DemoCatalogue, DemoThingsReferToItsPicturesOrCarryTheirOwn) {
  std::set<std::int32_t> pictureIds;
  for (const ManifestPicture& picture : manifest_->pictures) pictureIds.insert(picture.id);
  ini::IniFile file((fs::path(TOLVEK_DEMO_DIR) / "demo.prt").string());
  std::vector<std::string> sections;
  file.ReadSections(sections);
  ASSERT_GE(sections.size(), 10u);
  int stock = 0;
  int custom = 0;
  for (const std::string& section : sections) {
    // A section without ImageID reads as -1, not 0, and so is looked up among the pictures instead
    // of passing as a thing with its own.
    const std::int32_t imageId = file.ReadInteger(section, "ImageID", -1);
    if (imageId != 0) {
      ++stock;
      EXPECT_EQ(pictureIds.count(imageId), 1u) << section << " refers to no demo picture";
      // The default of -1 makes a missing ImageNum fail: a thing with a stock picture must state
      // 0.
      EXPECT_EQ(file.ReadInteger(section, "ImageNum", -1), 0) << section;
      continue;
    }
    std::string bytes;
    const std::int32_t chunks = file.ReadInteger(section, "ImageNum", 0);
    // The chunks Image0, Image1 and so on must pile up in bytes in this order, since the count
    // below is worked out from the total.
    for (std::int32_t i = 0; i < chunks; ++i) file.ReadBinaryStream(section, "Image" + std::to_string(i), bytes);
    // A chunk holds up to 500 bytes: 500 bytes give 499 / 500 + 1 = 1 chunk, 501 give 2. An empty
    // picture still has one chunk, and the test for empty also keeps size() - 1 from wrapping
    // round.
    EXPECT_EQ(chunks, bytes.empty() ? 1 : static_cast<std::int32_t>((bytes.size() - 1) / 500 + 1)) << section;
    GifPicture picture;
    picture.LoadFromStream(bytes);
    EXPECT_TRUE(picture.IsComplete()) << section;
    // A thing without any picture is allowed but doesn't count towards the two custom ones.
    if (!picture.IsEmpty()) ++custom;
  }
  EXPECT_GE(stock, 6);
  EXPECT_GE(custom, 2);
}

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What the editor reads from the built db.mdb is what the manifest lists.
TEST_F(DemoCatalogue, BuiltCatalogueAnswersAsTheManifestSays) {
  const fs::path database = fs::path(TOLVEK_DEMO_DIR) / "db.mdb";
  if (!fs::exists(database)) GTEST_SKIP() << "db.mdb was not built: the catalogue tool is not part of this build";
  const Catalogue catalogue(database.string());

  std::vector<TypeEntry> offered;
  catalogue.ListThingTypes(offered);
  std::vector<TypeEntry> forArt;
  for (const ManifestType& type : manifest_->types) {
    if (type.forArt) forArt.push_back({type.rusName, type.id});
  }
  // Vectors compare in order, so the catalogue must offer the types in the manifest's order and
  // leave out those not for art.
  EXPECT_EQ(offered, forArt);

  for (const ManifestType& type : manifest_->types) {
    // Keyed by ID, so the order in which the catalogue lists pictures doesn't matter. Types not
    // for art are checked too: they aren't offered, but their pictures must still be readable.
    std::map<std::int32_t, StockPicture> expected;
    for (const ManifestPicture& picture : manifest_->pictures) {
      if (picture.typeId != type.id) continue;
      expected[picture.id] = {picture.id, FileBytes(fs::path(TOLVEK_DEMO_DIR) / picture.file), picture.left,
                              picture.top};
    }
    std::map<std::int32_t, StockPicture> read;
    for (const StockPicture& picture : catalogue.ListTypePictures(type.id)) read[picture.ID] = picture;
    EXPECT_EQ(read, expected) << "pictures of type " << type.id;
    for (const auto& [id, picture] : expected) EXPECT_EQ(catalogue.PictureByID(id), picture.Image) << id;
  }
}

// The checks after a save have something to report in the demo file.
TEST(DemoThings, HoldTheFaultsTheChecksReport) {
  ini::IniFile file((fs::path(TOLVEK_DEMO_DIR) / "demo.prt").string());
  EXPECT_GT(file.ReadInteger("cursedamulet", "AntiPrLuck", 0), 0);
  EXPECT_GT(file.ReadInteger("cursedamulet", "AntiAttack", 0), 0);
  // The default tells an empty value from an absent key: Force is there and empty, while
  // brokenshield has no Constitution at all.
  EXPECT_EQ(file.ReadString("hornedhelmet", "Force", "missing"), "");
  EXPECT_EQ(file.ReadString("hornedhelmet", "Luck", "missing"), "1.5");
  EXPECT_EQ(file.ReadString("brokenshield", "Constitution", "missing"), "missing");
  // The file holds the name in code page 1251, so it is converted before it is compared with the
  // UTF-8 literal.
  EXPECT_EQ(ini::Cp1251ToUtf8(file.ReadString("sword", "Name", "")), "Меч рыцаря");
}

}  // namespace
}  // namespace tolvek::test
