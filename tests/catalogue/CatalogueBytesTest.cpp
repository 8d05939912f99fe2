// SPDX-License-Identifier: GPL-3.0-or-later
// Every read of a catalogue answers no more bytes of names and pictures in all than a read may
// keep, however the bytes are shared out among its values, and no more than the file could hold:
// a damaged SQLite file whose table pages all lead to one leaf hands back that leaf's rows again
// and again, and its read ends with an error that names the file long before the memory runs out.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueTables.h"
#include "tests/catalogue/CatalogueSamples.h"
#include "tests/support/RunProgram.h"
#include "tests/support/Sanitizers.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SqliteScript.h"

namespace tolvek::test {
namespace {

constexpr std::size_t kMegabyte = std::size_t{1} << 20;

std::string ErrorOfTypes(const std::string& file) {
  return ErrorOf([&] {
    std::vector<TypeEntry> types;
    Catalogue(file).ListThingTypes(types);
  });
}

// n rows made by SQLite itself, numbered from 1 as i.
std::string Rows(const std::string& insertInto, std::size_t n, const std::string& select) {
  return "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(n) +
         ") INSERT INTO " + insertInto + " " + select + " FROM n;";
}

// SQL for a text of exactly that many bytes.
std::string TextOfBytes(std::size_t bytes) {
  return "substr(replace(hex(zeroblob(" + std::to_string((bytes + 1) / 2) + ")), '0', 'x'), 1, " +
         std::to_string(bytes) + ")";
}

std::uint32_t BigEndian(const std::string& bytes, std::size_t at, std::size_t count) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < count; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

void PutBigEndian32(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * (3 - i)));
}

struct FanOut {
  std::string file;
  std::size_t interiorPages = 0;
  std::size_t fanOut = 0;  // how many times a scan of ThingType now meets the leaf of the large name
};

// A catalogue whose type table is damaged as a hostile file may be: fillers (not offered) on
// enough pages to give the table an interior page, then one offered type whose name has nameBytes;
// then every child pointer of every interior page is pointed at that page's last child, so that a
// scan goes down to the leaf that holds the large name from each cell of the interior page.
FanOut FanOutCatalogue(const ScratchFolder& folder, std::size_t pageSize, std::size_t fillers, std::size_t fillerBytes,
                       std::size_t nameBytes) {
  FanOut made;
  made.file = (folder / "db.mdb").string();
  MakeSqlite(made.file, "PRAGMA page_size=" + std::to_string(pageSize) +
                            ";"
                            "CREATE TABLE ThingType(ID INTEGER, RusName TEXT, ForArt INTEGER);" +
                            Rows("ThingType", fillers, "SELECT i, " + TextOfBytes(fillerBytes) + ", 0") +
                            "INSERT INTO ThingType VALUES(5, " + TextOfBytes(nameBytes) + ", 1);" + kSmallPicturesSql);
  std::string bytes = ReadExistingBytes(made.file);
  constexpr unsigned char kInteriorTablePage = 0x05;
  for (std::size_t page = 1; page * pageSize < bytes.size(); ++page) {
    const std::size_t at = page * pageSize;  // page 1, the schema's, is a leaf
    if (static_cast<unsigned char>(bytes[at]) != kInteriorTablePage) continue;
    ++made.interiorPages;
    const std::uint32_t last = BigEndian(bytes, at + 8, 4);
    const std::size_t cells = BigEndian(bytes, at + 3, 2);
    for (std::size_t cell = 0; cell < cells; ++cell) {
      PutBigEndian32(bytes, at + BigEndian(bytes, at + 12 + 2 * cell, 2), last);
    }
    made.fanOut = cells + 1;
  }
  WriteBytes(made.file, bytes);
  return made;
}

std::string ErrorOfAllRows(const std::string& file) {
  return ErrorOf([&] { ReadCatalogueTables(file); });
}

TEST(FanOutCatalogue, EndsEveryTypeReadWithTheCatalogueErrorWithinTheMemoryLimit) {
  const ScratchFolder folder;
  // Some 300 leaves of fillers under one interior page, and a name of 20 MB: a read that kept
  // every row it met would keep some 6 GB of names.
  const FanOut fanOut = FanOutCatalogue(folder, 4096, 1200, 900, 20 * kMegabyte);
  ASSERT_EQ(fanOut.interiorPages, 1u);
  ASSERT_GT(fanOut.fanOut, 250u);
  const ChildResult run = RunInChild([&] { return ErrorOfTypes(fanOut.file) + "\n" + ErrorOfAllRows(fanOut.file); },
                                     ChildOptions().WithMemoryLimit(kAddressSanitizer ? 0 : std::size_t{1} << 30));
  const std::string cannot = "Cannot read the catalogue " + fanOut.file + ": ";
  EXPECT_EQ(run.out, cannot +
                         "the names of the types it offers hold more than 16 MB, the most the types of a catalogue "
                         "may hold\n" +
                         cannot + "the names in table ThingType hold more than 16 MB, the most a catalogue may hold");
  EXPECT_EQ(run.signal, 0);
}

// Names well within what a read may keep, met again and again: the read stops once it has
// answered more than the file could hold, and says the file is damaged.
TEST(FanOutCatalogue, FailsAsDamagedOnceAReadAnswersMoreThanTheFileHolds) {
  const ScratchFolder folder;
  const FanOut fanOut = FanOutCatalogue(folder, 4096, 1200, 900, 256 * 1024);
  ASSERT_GT(fanOut.fanOut, 250u);  // some 64 MB of names, past the 16 MB a read may keep
  const std::string damaged = "Cannot read the catalogue " + fanOut.file +
                              ": the file is damaged (one read of it answers more than 4 times the " +
                              std::to_string(std::filesystem::file_size(fanOut.file)) +
                              " bytes it holds, so it reads the same pages over and over)";
  EXPECT_EQ(ErrorOfTypes(fanOut.file), damaged);
  EXPECT_EQ(ErrorOfAllRows(fanOut.file), damaged);
  // The picture table is whole, and reads.
  EXPECT_EQ(Catalogue(fanOut.file).ListTypePictures(5).size(), 1u);
}

// Values each well within what one value may be, more of them than a read may keep in all.
TEST(SqliteCatalogueBytes, AReadKeepsUpToItsBytesInAllAndFailsPastThem) {
  const std::string types = "CREATE TABLE ThingType(ID INTEGER, RusName TEXT, ForArt INTEGER);";
  const std::string pictures =
      "CREATE TABLE ArtImages(ID INTEGER, ThingType_ID INTEGER, Image BLOB, TolvekLeft INTEGER, TolvekTop INTEGER);";
  // 16 names of 1 MB, the most the names of a read may hold, then names of extraBytes more.
  const auto names = [&](std::size_t extraBytes) {
    return types + pictures + Rows("ThingType", 16, "SELECT i, " + TextOfBytes(kMegabyte) + ", 1") +
           (extraBytes ? "INSERT INTO ThingType VALUES(17, " + TextOfBytes(extraBytes) + ", 1);" : "");
  };
  // 16 pictures of 16 MB of type 5, the most the pictures of a read may hold, then extraBytes more.
  const auto images = [&](std::size_t extraBytes) {
    return types + pictures + Rows("ArtImages", 16, "SELECT i, 5, zeroblob(16777216), 0, 0") +
           (extraBytes ? "INSERT INTO ArtImages VALUES(17, 5, zeroblob(" + std::to_string(extraBytes) + "), 0, 0);"
                       : "");
  };
  enum class Read { Types, AllRows, PicturesOfType5 };
  const struct {
    std::string sql;
    Read read;
    const char* cause;  // nullptr: the read succeeds
  } cases[] = {
      {names(0), Read::Types, nullptr},
      {names(1), Read::Types,
       "the names of the types it offers hold more than 16 MB, the most the types of a catalogue may hold"},
      {names(0), Read::AllRows, nullptr},
      {names(1), Read::AllRows, "the names in table ThingType hold more than 16 MB, the most a catalogue may hold"},
      {images(0), Read::PicturesOfType5, nullptr},
      {images(1), Read::PicturesOfType5,
       "the pictures of type 5 hold more than 256 MB, the most the pictures of a type may hold"},
  };
  ScratchFolder folder;
  const std::string file = (folder / "db.mdb").string();
  for (const auto& c : cases) {
    MakeSqlite(file, c.sql);
    const std::string error = c.read == Read::Types     ? ErrorOfTypes(file)
                              : c.read == Read::AllRows ? ErrorOfAllRows(file)
                                                        : ErrorOf([&] { Catalogue(file).ListTypePictures(5); });
    EXPECT_EQ(error, c.cause ? "Cannot read the catalogue " + file + ": " + c.cause : "(no error)")
        << c.sql.substr(0, 300);
  }
}

}  // namespace
}  // namespace tolvek::test
