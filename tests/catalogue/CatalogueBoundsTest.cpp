// SPDX-License-Identifier: GPL-3.0-or-later
// Every read of a catalogue is bounded: the two tables must hold their rows (no views, no virtual
// tables), a read ends at its deadline or when it is cancelled, and it answers no more rows and
// picture bytes than a read may. Each limit ends the read with an error that names the file.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueTables.h"
#include "catalogue/ReadBounds.h"
#include "catalogue/SqliteCatalogueWriter.h"
#include "tests/catalogue/CatalogueSamples.h"
#include "tests/support/SqliteScript.h"

namespace tolvek::test {
namespace {

using namespace std::chrono_literals;

// Rows without end: every read of them would run until the memory or the time ran out.
const std::string kEndless = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) ";

CatalogueReadOptions TimeLimit(std::chrono::milliseconds limit) {
  CatalogueReadOptions options;
  options.timeLimit = limit;
  return options;
}

enum class Read { Types, PicturesOfType5, PictureOf101, AllRows };

void RunRead(const std::string& file, Read read, const CatalogueReadOptions& options = {}) {
  const Catalogue catalogue(file, options);
  std::vector<TypeEntry> types;
  switch (read) {
    case Read::Types: catalogue.ListThingTypes(types); break;
    case Read::PicturesOfType5: catalogue.ListTypePictures(5); break;
    case Read::PictureOf101: catalogue.PictureByID(101); break;
    case Read::AllRows: ReadCatalogueTables(file, options); break;
  }
}

TEST(SqliteCatalogueTables, ViewsAndVirtualTablesAreRefusedBeforeTheyRun) {
  const struct {
    const char* what;
    std::string sql;
    std::vector<Read> reads;
    const char* cause;  // nullptr: every read succeeds
  } cases[] = {
      {"an endless ThingType view",
       "CREATE VIEW ThingType AS " + kEndless + "SELECT i AS ID, 'x' AS RusName, 1 AS ForArt FROM n;" +
           kSmallPicturesSql,
       {Read::Types, Read::AllRows},
       "ThingType is a view, not a table"},
      {"an endless ThingType view that offers nothing",
       "CREATE VIEW ThingType AS " + kEndless + "SELECT i AS ID, 'x' AS RusName, 0 AS ForArt FROM n;" +
           kSmallPicturesSql,
       {Read::Types},
       "ThingType is a view, not a table"},
      {"a ThingType view named in other letter case",
       "CREATE VIEW thingTYPE AS SELECT 5 AS ID, 'x' AS RusName, 1 AS ForArt;" + kSmallPicturesSql,
       {Read::Types},
       "ThingType is a view, not a table"},
      {"an endless ArtImages view of large pictures",
       kSmallTypesSql + "CREATE VIEW ArtImages AS " + kEndless +
           "SELECT 101 AS ID, 5 AS ThingType_ID, zeroblob(1000000) AS Image, 0 AS TolvekLeft, 0 AS TolvekTop FROM n;",
       {Read::PicturesOfType5, Read::PictureOf101, Read::AllRows},
       "ArtImages is a view, not a table"},
      {"a virtual ThingType",
       "CREATE VIRTUAL TABLE ThingType USING fts5(ID, RusName, ForArt);" + kSmallPicturesSql,
       {Read::Types},
       "ThingType is a virtual table, not a table"},
      {"a virtual ArtImages",
       kSmallTypesSql + "CREATE VIRTUAL TABLE ArtImages USING fts5(ID, ThingType_ID, Image, TolvekLeft, TolvekTop);",
       {Read::PicturesOfType5, Read::PictureOf101},
       "ArtImages is a virtual table, not a table"},
      // Views and triggers of other names are never run, and do not keep the tables from being read.
      {"a view and a trigger beside the tables",
       kSmallTypesSql + kSmallPicturesSql + "CREATE VIEW Endless AS " + kEndless +
           "SELECT i FROM n; CREATE TRIGGER Noted AFTER INSERT ON ThingType BEGIN DELETE FROM ArtImages; END;",
       {Read::Types, Read::PicturesOfType5, Read::PictureOf101, Read::AllRows},
       nullptr},
  };
  ScratchFolder folder;
  const std::string file = (folder / "db.mdb").string();
  for (const auto& c : cases) {
    MakeSqlite(file, c.sql);
    for (const Read read : c.reads) {
      EXPECT_EQ(ErrorOf([&] { RunRead(file, read); }),
                c.cause ? "Cannot read the catalogue " + file + ": " + c.cause : "(no error)")
          << c.what << ", read " << static_cast<int>(read);
    }
  }
}

// n rows made by SQLite itself, numbered from 1 as i.
std::string Rows(const std::string& insertInto, std::size_t n, const std::string& select) {
  return "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(n) +
         ") INSERT INTO " + insertInto + " " + select + " FROM n;";
}

TEST(SqliteCatalogueRows, AReadAnswersUpToItsRowsAndFailsPastThem) {
  const std::string types = "CREATE TABLE ThingType(ID INTEGER, RusName TEXT, ForArt INTEGER);";
  const std::string pictures =
      "CREATE TABLE ArtImages(ID INTEGER, ThingType_ID INTEGER, Image BLOB, TolvekLeft INTEGER, TolvekTop INTEGER);";
  const auto offered = [&](std::size_t n) {
    // Types that are not offered do not count.
    return types + Rows("ThingType", n, "SELECT i, 'x', 1") + Rows("ThingType", 1000, "SELECT -i, 'y', 0") + pictures;
  };
  const auto ofType5 = [&](std::size_t n) {
    return types + pictures + Rows("ArtImages", n, "SELECT i, 5, x'47', 0, 0") +
           Rows("ArtImages", 1000, "SELECT i, 6, x'47', 0, 0");
  };
  const auto withId101 = [&](std::size_t n) {
    return types + pictures + Rows("ArtImages", n, "SELECT 101, i, x'47', 0, 0");
  };
  const struct {
    std::string sql;
    Read read;
    const char* cause;
  } cases[] = {
      {offered(kMaxCatalogueTypes), Read::Types, nullptr},
      {offered(kMaxCatalogueTypes + 1), Read::Types,
       "it offers more than 100000 types, the most a catalogue may offer"},
      {ofType5(kMaxPicturesPerRead), Read::PicturesOfType5, nullptr},
      {ofType5(kMaxPicturesPerRead + 1), Read::PicturesOfType5,
       "type 5 has more than 10000 pictures, the most a type may have"},
      {withId101(kMaxPicturesPerRead), Read::PictureOf101, nullptr},
      {withId101(kMaxPicturesPerRead + 1), Read::PictureOf101,
       "more than 10000 pictures have the ID 101, the most a read may answer"},
      {offered(kMaxCatalogueTypes - 1000), Read::AllRows, nullptr},
      {offered(kMaxCatalogueTypes - 999), Read::AllRows,
       "table ThingType holds more than 100000 rows, the most a catalogue may hold"},
  };
  ScratchFolder folder;
  const std::string file = (folder / "db.mdb").string();
  for (const auto& c : cases) {
    MakeSqlite(file, c.sql);
    EXPECT_EQ(ErrorOf([&] { RunRead(file, c.read); }),
              c.cause ? "Cannot read the catalogue " + file + ": " + c.cause : "(no error)")
        << c.sql.substr(0, 300);
  }
}

// A real table whose ForArt is computed anew for every row, at some tens of milliseconds a row:
// reading a thousand rows would take a minute or more, and no row is ever offered. SQLite would
// compute the column for every row it stores too, so the rows are stored first and the column
// is given its rule afterwards.
std::string SlowCatalogue(const ScratchFolder& folder) {
  const std::string file = (folder / "db.mdb").string();
  MakeSqlite(file, "CREATE TABLE ThingType(ID INTEGER, RusName TEXT);" +
                       Rows("ThingType(ID, RusName)", 1000, "SELECT i, 'x'") + kSmallPicturesSql +
                       "PRAGMA writable_schema=ON;"
                       "UPDATE sqlite_schema SET sql = 'CREATE TABLE ThingType(ID INTEGER, RusName TEXT, ForArt INTEGER"
                       "  GENERATED ALWAYS AS (length(hex(zeroblob(4000000 + ID * 0))) = 0) VIRTUAL)'"
                       "  WHERE name = 'ThingType';");
  return file;
}

TEST(CatalogueDeadline, AReadThatTakesTooLongEndsAtItsDeadline) {
  const ScratchFolder folder;
  const std::string file = SlowCatalogue(folder);
  for (const Read read : {Read::Types, Read::AllRows}) {
    EXPECT_EQ(ErrorOf([&] { RunRead(file, read, TimeLimit(300ms)); }),
              "Cannot read the catalogue " + file + ": reading it did not finish within 300 ms");
  }
  // The next read has a deadline of its own.
  EXPECT_EQ(ErrorOf([&] { RunRead(file, Read::PicturesOfType5, TimeLimit(300ms)); }), "(no error)");
}

TEST(CatalogueDeadline, IsTheOneLimitOrShorterAndSaidInSecondsOrMilliseconds) {
  const struct {
    std::chrono::milliseconds asked;
    const char* said;
  } cases[] = {{CatalogueReadOptions{}.timeLimit, "60 s"}, {10min, "60 s"}, {2s, "2 s"}, {1500ms, "1500 ms"}};
  for (const auto& c : cases) {
    EXPECT_EQ(ReadDeadline("db.mdb", TimeLimit(c.asked)).LimitText(), c.said) << c.asked.count();
  }
}

TEST(CatalogueCancel, AReadCancelledBeforeItStartsFailsAtOnceInEitherEngine) {
  ScratchFolder folder;
  const std::string sqlite = (folder / "db.sqlite").string();
  WriteSqliteCatalogue(JetFixtureRows(), sqlite);
  const std::string jet = JetCatalogueFixture().string();
  std::stop_source stop;
  stop.request_stop();
  for (const std::string& file : {sqlite, jet}) {
    const Catalogue catalogue = Catalogue(file).WithCancel(stop.get_token());
    const std::string cancelled = "Cannot read the catalogue " + file + ": the read was cancelled";
    std::vector<TypeEntry> types;
    EXPECT_EQ(ErrorOf([&] { catalogue.ListThingTypes(types); }), cancelled);
    EXPECT_EQ(ErrorOf([&] { catalogue.ListTypePictures(5); }), cancelled);
    EXPECT_EQ(ErrorOf([&] { catalogue.PictureByID(101); }), cancelled);
    EXPECT_EQ(ErrorOf([&] { ReadCatalogueTables(file, catalogue.Options()); }), cancelled);
    EXPECT_TRUE(types.empty());
    // The catalogue it was made from reads as before.
    EXPECT_EQ(Catalogue(file).ListTypePictures(5).size(), 3u) << file;
  }
}

TEST(CatalogueCancel, AReadUnderWayOnAnotherThreadEndsWhenCancelled) {
  const ScratchFolder folder;
  const std::string file = SlowCatalogue(folder);
  std::stop_source stop;
  std::string error;
  std::thread reader([&] {
    error = ErrorOf([&] {
      std::vector<TypeEntry> types;
      Catalogue(file).WithCancel(stop.get_token()).ListThingTypes(types);
    });
  });
  std::this_thread::sleep_for(200ms);
  stop.request_stop();
  reader.join();
  EXPECT_EQ(error, "Cannot read the catalogue " + file + ": the read was cancelled");
}

}  // namespace
}  // namespace tolvek::test
