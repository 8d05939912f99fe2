// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string_view>

#include "catalogue/Catalogue.h"
#include "tests/catalogue/CatalogueSamples.h"
#include "tests/support/SqliteScript.h"

namespace tolvek::test {
namespace {

// Checks how reads cope with tables and columns that are missing, renamed, reordered or hold
// unreadable values, both in SQLite files built from SQL and in altered copies of the Jet fixture.
// The table-driven tests pair a Read with the cause it should give; ExpectOutcome performs it
// through Run and compares the message and the fault's arguments. A null cause marks a read that
// has to succeed because the change lies outside what it reads. Further tests cover odd file names
// and the text encoding.
enum class Read { Types, PicturesOfType5, PictureOf101 };

// The answers are dropped, since the callers judge a read by whether it throws and with what.
void Run(const Catalogue& catalogue, Read read) {
  std::vector<TypeEntry> types;
  switch (read) {
    case Read::Types: catalogue.ListThingTypes(types); break;
    case Read::PicturesOfType5: catalogue.ListTypePictures(5); break;
    case Read::PictureOf101: catalogue.PictureByID(101); break;
  }
}

const char* ReadName(Read read) {
  switch (read) {
    case Read::Types: return "ListThingTypes";
    case Read::PicturesOfType5: return "ListTypePictures(5)";
    case Read::PictureOf101: return "PictureByID(101)";
  }
  // Reached only by a value outside the enumerators. With no default in the switch, a compiler can
  // warn when a new Read is not handled.
  return "";
}

// The cause as the error's kind and arguments give it back, as far as they name a table or column.
std::string CauseOfArguments(const CatalogueFault& fault) {
  switch (fault.kind) {
    case CatalogueFaultKind::MissingTable: return "it has no table " + fault.table;
    case CatalogueFaultKind::MissingColumn: return "table " + fault.table + " has no column " + fault.column;
    case CatalogueFaultKind::UnreadableValue: return "column " + fault.column + " of table " + fault.table;
    // No expected cause starts with this text, so a fault of another kind fails the prefix check
    // in ExpectOutcome.
    default: return "(no table named)";
  }
}

// The read fails with "Cannot read the catalogue <file>: <cause>", or succeeds when cause is null;
// the error's arguments name the table and column of the cause (from the Jet reader's process too).
void ExpectOutcome(const std::string& file, Read read, const char* cause, const std::string& what) {
  try {
    Run(Catalogue(file), read);
    // Reached when nothing was thrown, which is right only for a null cause.
    EXPECT_EQ(cause, nullptr) << what << ": " << ReadName(read) << " succeeded";
  } catch (const CatalogueError& error) {
    // With a null cause the thrown message is compared with "(none)", so an unexpected failure
    // prints its real text.
    EXPECT_EQ(std::string(error.what()), "Cannot read the catalogue " + file + ": " + (cause ? cause : "(none)"))
        << what << ": " << ReadName(read);
    EXPECT_EQ(error.Fault().fileName, file);
    // A prefix is enough because the arguments do not carry the detail of an unreadable value:
    // "column ID of table ArtImages" begins the longer cause that goes on to name the row. A null
    // cause is replaced by "", as a string_view cannot be made from a null pointer.
    EXPECT_TRUE(std::string_view(cause ? cause : "").starts_with(CauseOfArguments(error.Fault())))
        << what << ": " << ReadName(read) << ": " << CauseOfArguments(error.Fault());
  }
}

TEST(SqliteCatalogue, NamesTheMissingTableOrColumnAndTheUnreadableValue) {
  const struct {
    const char* what;
    std::string sql;
    Read read;
    const char* cause;
  } cases[] = {
      {"no ThingType", kSmallPicturesSql, Read::Types, "it has no table ThingType"},
      {"no ArtImages", kSmallTypesSql, Read::PicturesOfType5, "it has no table ArtImages"},
      {"no ArtImages", kSmallTypesSql, Read::PictureOf101, "it has no table ArtImages"},
      {"no ForArt", "CREATE TABLE ThingType(ID, RusName); " + kSmallPicturesSql, Read::Types,
       "table ThingType has no column ForArt"},
      {"no RusName", "CREATE TABLE ThingType(ID, ForArt); " + kSmallPicturesSql, Read::Types,
       "table ThingType has no column RusName"},
      {"no Image", kSmallTypesSql + "CREATE TABLE ArtImages(ID, ThingType_ID, TolvekLeft, TolvekTop);",
       Read::PicturesOfType5, "table ArtImages has no column Image"},
      {"no ThingType_ID", kSmallTypesSql + "CREATE TABLE ArtImages(ID, Image, TolvekLeft, TolvekTop);",
       Read::PicturesOfType5, "table ArtImages has no column ThingType_ID"},
      {"no TolvekTop", kSmallTypesSql + "CREATE TABLE ArtImages(ID, ThingType_ID, Image, TolvekLeft);",
       Read::PicturesOfType5, "table ArtImages has no column TolvekTop"},
      // PictureByID reads the Image alone.
      {"no TolvekTop", kSmallTypesSql + "CREATE TABLE ArtImages(ID, ThingType_ID, Image, TolvekLeft);",
       Read::PictureOf101, nullptr},
      {"a text ID", kSmallTypesSql + kSmallPicturesSql + "INSERT INTO ArtImages VALUES('abc', 5, NULL, 0, 0);",
       Read::PicturesOfType5,
       "column ID of table ArtImages holds a value that cannot be read: a TEXT value in row 2 is not a 32-bit "
       "whole number"},
      {"a fraction", kSmallTypesSql + kSmallPicturesSql + "INSERT INTO ArtImages VALUES(102, 5, NULL, 3.5, 0);",
       Read::PicturesOfType5,
       "column TolvekLeft of table ArtImages holds a value that cannot be read: a REAL value in row 2 is not a "
       "32-bit whole number"},
      {"a number past 32 bits",
       kSmallTypesSql + kSmallPicturesSql + "INSERT INTO ArtImages VALUES(102, 5, NULL, 0, 4294967296);",
       Read::PicturesOfType5,
       "column TolvekTop of table ArtImages holds a value that cannot be read: an INTEGER value in row 2 is not a "
       "32-bit whole number"},
      {"a BLOB name",
       "CREATE TABLE ThingType(ID, RusName, ForArt); INSERT INTO ThingType VALUES(5, x'00', 1);" + kSmallPicturesSql,
       Read::Types,
       "column RusName of table ThingType holds a value that cannot be read: a BLOB value in row 1 is not text"},
      {"a number for a picture", kSmallTypesSql + kSmallPicturesSql + "UPDATE ArtImages SET Image = 7;",
       Read::PictureOf101,
       "column Image of table ArtImages holds a value that cannot be read: an INTEGER value in row 1 is not a "
       "picture"},
  };
  ScratchFolder folder;
  const std::string file = (folder / "db.mdb").string();
  for (const auto& c : cases) {
    // The cases create the same table names under one file name, so this relies on MakeSqlite
    // replacing what the case before left there.
    MakeSqlite(file, c.sql);
    ExpectOutcome(file, c.read, c.cause, c.what);
  }
}

// The column names also differ in case from those in the error messages (image, Id, THINGTYPE_ID),
// so the lookup has to ignore case as well as position.
TEST(SqliteCatalogue, ReadsColumnsByNameInAnyOrderAndIgnoresOthers) {
  ScratchFolder folder;
  const std::string file = (folder / "db.mdb").string();
  MakeSqlite(file,
             "CREATE TABLE ThingType(Comment, ForArt, RusName, ID);"
             "INSERT INTO ThingType VALUES('a', 1, 'Оружие', 5), ('b', 0, 'Кольцо', 4), ('c', 1, NULL, 16);"
             "CREATE TABLE ArtImages(TolvekTop, Comment, image, Id, TolvekLeft, THINGTYPE_ID);"
             "INSERT INTO ArtImages VALUES(20, 'x', x'47494638', 101, 10, 5), (NULL, 'y', NULL, 102, NULL, 5),"
             "  (1, 'z', x'', 103, 2, 6), (3, 'n', x'01', 104, 4, NULL);");
  const Catalogue catalogue(file);
  std::vector<TypeEntry> types;
  catalogue.ListThingTypes(types);
  // Type 4 is dropped for its ForArt of 0; type 16 stays, with its NULL name read as an empty one.
  EXPECT_EQ(types, (std::vector<TypeEntry>{{"Оружие", 5}, {"", 16}}));
  // The blob x'47494638' is the four bytes "GIF8". Row 102 shows NULL read as an empty picture and
  // as 0 for both positions.
  EXPECT_EQ(catalogue.ListTypePictures(5), (std::vector<StockPicture>{{101, "GIF8", 10, 20}, {102, "", 0, 0}}));
  // A zero-length blob gives an optional that holds an empty string, which differs from nullopt,
  // the answer when no row has the ID.
  EXPECT_EQ(catalogue.PictureByID(103), std::string());
  // A NULL type ID belongs to no type, not to type 0.
  EXPECT_TRUE(catalogue.ListTypePictures(0).empty());
}

TEST(SqliteCatalogue, ANameThatLooksLikeAUriIsAFileName) {
  ScratchFolder folder;
  // The name has to begin with "file:", so it must be relative, which needs the scratch folder as
  // the current one. This object is destroyed before folder, so the process has left the folder by
  // then.
  InFolder in(folder.Path());
  // Made under a plain name and then renamed, so that MakeSqlite does not meet the odd name
  // itself.
  MakeSqlite("plain.db", kSmallTypesSql + kSmallPicturesSql);
  std::filesystem::rename("plain.db", "file:db.mdb?mode=memory");
  std::vector<TypeEntry> types;
  // Taken as an SQLite URI, mode=memory would open an empty in-memory database; finding the type
  // shows that the file on disk was read.
  Catalogue("file:db.mdb?mode=memory").ListThingTypes(types);
  EXPECT_EQ(types, (std::vector<TypeEntry>{{"Оружие", 5}}));
}

// The Jet fixture with one UTF-16 name in it changed; the first occurrence is the one the
// table list or the table definition holds.
class JetCatalogueNames : public ::testing::Test {
 protected:
  void SetUp() override { whole_ = ReadExistingBytes(JetCatalogueFixture()); }

  // Works on a copy of whole_, so changes do not add up from case to case. It handles ASCII names
  // only, as it makes UTF-16 by putting a zero byte after each character.
  std::string WithNameChanged(std::string_view name) const {
    std::string utf16;
    for (char c : name) utf16 += std::string{c, '\0'};
    std::string bytes = whole_;
    const std::size_t at = bytes.find(utf16);
    EXPECT_NE(at, std::string::npos) << name;
    // The low byte of the last character: "ForArt" takes 12 bytes, so the byte at offset 10 turns
    // it into "ForArQ". The length stays the same and nothing after it in the file moves.
    bytes[at + utf16.size() - 2] = 'Q';
    return bytes;
  }

  std::string whole_;
  ScratchFolder folder_;
};

TEST_F(JetCatalogueNames, NamesTheMissingTableOrColumn) {
  const struct {
    const char* name;
    Read read;
    const char* cause;
  } cases[] = {
      {"ArtImages", Read::PicturesOfType5, "it has no table ArtImages"},
      {"ArtImages", Read::PictureOf101, "it has no table ArtImages"},
      {"ArtImages", Read::Types, nullptr},
      {"TolvekTop", Read::PicturesOfType5, "table ArtImages has no column TolvekTop"},
      {"TolvekTop", Read::PictureOf101, nullptr},
      {"RusName", Read::Types, "table ThingType has no column RusName"},
      {"ForArt", Read::Types, "table ThingType has no column ForArt"},
      {"ForArt", Read::PicturesOfType5, nullptr},
  };
  const std::string file = (folder_ / "db.mdb").string();
  for (const auto& c : cases) {
    WriteBytes(file, WithNameChanged(c.name));
    ExpectOutcome(file, c.read, c.cause, std::string(c.name) + " renamed");
  }
}

TEST_F(JetCatalogueNames, TextIsUtf8WhateverMdbiconvSays) {
  const std::string file = (folder_ / "db.mdb").string();
  WriteBytes(file, whole_);
  // libmdb takes its output character set from this variable; a reader that let it through would
  // return the names in Windows-1251 instead of UTF-8.
  ASSERT_EQ(setenv("MDBICONV", "CP1251", 1), 0);
  std::vector<TypeEntry> types;
  try {
    Catalogue(file).ListThingTypes(types);
  } catch (...) {
    // The environment belongs to the whole process, so the variable is removed on this path too,
    // or later tests would run with it.
    unsetenv("MDBICONV");
    throw;
  }
  unsetenv("MDBICONV");
  // Stops the test before front() is called on an empty list.
  ASSERT_FALSE(types.empty());
  EXPECT_EQ(types.front(), (TypeEntry{"Оружие", 5}));
}

}  // namespace
}  // namespace tolvek::test
