// SPDX-License-Identifier: GPL-3.0-or-later
// Damaged catalogues, each the smallest file that shows its damage: every read either answers
// from the rows that are there or fails with a CatalogueError that names the file.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/Catalogue.h"
#include "catalogue/SqliteCatalogueWriter.h"
#include "tests/catalogue/CatalogueSamples.h"
#include "tests/support/SqliteScript.h"

namespace tolvek::test {
namespace {

// Three pictures of type 5 whose two indexes only know the first row, as a damaged file may have
// it: each index is pointed at the tree of an index built over a copy of that row alone.
std::string CatalogueWithDamagedIndexes(const ScratchFolder& folder) {
  CatalogueTables tables;
  tables.thingTypes.push_back(ThingTypeRow{5, "Weapons", true});
  for (std::int32_t id = 1; id <= 3; ++id) {
    tables.artImages.push_back(ArtImageRow{id, 5, "GIF89a" + std::to_string(id), 10 * id, 20});
  }
  const std::string fileName = (folder / "db.sqlite").string();
  WriteSqliteCatalogue(tables, fileName);
  RunSqlite(fileName,
            "CREATE TABLE Decoy(ID INTEGER, ThingType_ID INTEGER);"
            "INSERT INTO Decoy(rowid, ID, ThingType_ID) SELECT rowid, ID, ThingType_ID FROM ArtImages WHERE ID=1;"
            "CREATE INDEX IX_Decoy_ID ON Decoy(ID);"
            "CREATE INDEX IX_Decoy_Type ON Decoy(ThingType_ID);"
            "PRAGMA writable_schema=ON;"
            "UPDATE sqlite_master SET rootpage=(SELECT rootpage FROM sqlite_master WHERE name='IX_Decoy_ID')"
            "  WHERE name='IX_ArtImages_ID';"
            "UPDATE sqlite_master SET rootpage=(SELECT rootpage FROM sqlite_master WHERE name='IX_Decoy_Type')"
            "  WHERE name='IX_ArtImages_ThingType_ID';");
  return fileName;
}

TEST(DamagedCatalogue, ADamagedIndexHidesNoPictureRow) {
  const ScratchFolder folder;
  const Catalogue catalogue(CatalogueWithDamagedIndexes(folder));
  const std::vector<StockPicture> pictures = catalogue.ListTypePictures(5);
  ASSERT_EQ(pictures.size(), 3u);
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const auto id = static_cast<std::int32_t>(i + 1);
    EXPECT_EQ(pictures[i], (StockPicture{id, "GIF89a" + std::to_string(id), 10 * id, 20}));
  }
  for (std::int32_t id = 1; id <= 3; ++id) {
    EXPECT_EQ(catalogue.PictureByID(id), std::optional<std::string>("GIF89a" + std::to_string(id))) << id;
  }
}

// The Jet fixtures with one byte of their table list's definition (page 2, where the row of its
// page usage map is: offset 0x37 in Jet 4, 0x23 in Jet 3) changed, on which libmdb dereferences a
// bad pointer while it reads the table list. Every read fails with an error that names the file;
// the reading process lives on.
TEST(DamagedCatalogue, ATableListThatCrashesLibmdbIsAnErrorNotACrash) {
  const struct {
    const char* what;
    std::filesystem::path fixture;
    std::size_t usageMapRow;
  } files[] = {
      {"Jet 4", JetCatalogueFixture(), 2 * 4096 + 0x37},
      {"Jet 3", Jet3Fixture("catalogue-jet3.mdb"), 2 * 2048 + 0x23},
  };
  for (const auto& f : files) {
    std::string bytes = ReadExistingBytes(f.fixture);
    ASSERT_GT(bytes.size(), f.usageMapRow);
    bytes[f.usageMapRow] = '\xFF';
    const ScratchFolder folder;
    const std::string fileName = (folder / "db.mdb").string();
    WriteBytes(fileName, bytes);

    const Catalogue catalogue(fileName);
    const std::vector<std::pair<const char*, std::function<void()>>> reads = {
        {"ListThingTypes",
         [&] {
           std::vector<TypeEntry> types;
           catalogue.ListThingTypes(types);
         }},
        {"ListTypePictures", [&] { catalogue.ListTypePictures(5); }},
        {"PictureByID", [&] { catalogue.PictureByID(101); }},
        {"ReadCatalogueTables", [&] { ReadCatalogueTables(fileName); }},
    };
    for (const auto& [name, read] : reads) {
      const std::string expected =
          "Cannot read the catalogue " + fileName + ": the file is damaged (its reader stopped";
      const std::string error = ErrorOf(read);
      EXPECT_TRUE(error.starts_with(expected)) << f.what << ", " << name << ": " << error;
    }
  }
}

// The Jet fixture with the length in the field header of its large picture (97,422 bytes over many
// pages, of type 2) raised past the whole file's size: the header is broken, and every read of the
// picture says so rather than that the file is read over and over.
TEST(DamagedCatalogue, AJetPictureThatClaimsMoreThanTheFileIsABrokenHeader) {
  const std::string fixture = ReadExistingBytes(JetCatalogueFixture());
  constexpr std::string_view kDeclaredLength = "\x8e\x7c\x01\x00";  // 97,422, little-endian
  const std::size_t header = fixture.find(kDeclaredLength);
  ASSERT_NE(header, std::string::npos);
  ASSERT_EQ(fixture.find(kDeclaredLength, header + 1), std::string::npos);
  const ScratchFolder folder;
  const std::string fileName = (folder / "db.mdb").string();
  // Just past the file, and past four times the file.
  for (const std::uint32_t claimed : {static_cast<std::uint32_t>(fixture.size() + 1), std::uint32_t{2'000'000}}) {
    std::string bytes = fixture;
    for (std::size_t i = 0; i < 4; ++i) bytes[header + i] = static_cast<char>(claimed >> (8 * i));
    WriteBytes(fileName, bytes);
    std::string error = "(no error)";
    try {
      Catalogue(fileName).ListTypePictures(2);
    } catch (const CatalogueError& e) {
      error = e.what();
    }
    EXPECT_EQ(error, "Cannot read the catalogue " + fileName + ": the file is damaged (the picture in row 2 of " +
                         "ArtImages claims " + std::to_string(claimed) + " bytes, more than the file holds)");
  }
}

}  // namespace
}  // namespace tolvek::test
