// SPDX-License-Identifier: GPL-3.0-or-later
// Hostile catalogues read by tolvek-catalogue: views without end, pictures far past what a type
// may hold, a table that takes a minute a read, a Jet reader that hangs. Each runs in a child
// with a bound on its memory (1 GB) and a hang guard, and must end in the catalogue's clear error
// (exit code 2, the file and the limit named); an ordinary catalogue of either engine still reads.
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/RunProgram.h"
#include "tests/support/Sanitizers.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SqliteScript.h"
#include "tests/support/TestData.h"

namespace tolvek::test {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t kMemoryLimit = kAddressSanitizer ? 0 : std::size_t{1} << 30;  // it cannot run under a limit

// Only guards against a read that never ends; every case ends within seconds.
constexpr auto kHangGuard = 60s;

const std::string kTypes =
    "CREATE TABLE ThingType(ID INTEGER, RusName TEXT, ForArt INTEGER);"
    "INSERT INTO ThingType VALUES(5, 'Оружие', 1);";
const std::string kPictures =
    "CREATE TABLE ArtImages(ID INTEGER, ThingType_ID INTEGER, Image BLOB, TolvekLeft INTEGER, TolvekTop INTEGER);";
const std::string kEndless = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) ";
constexpr std::size_t kSixtyMegabytes = std::size_t{60} << 20;

std::string Rows(std::size_t count) {
  return "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(count) + ") ";
}

struct HostileCatalogue {
  const char* name;
  // Makes the catalogue db.mdb in the folder, and whatever else the case needs there.
  std::function<void(const std::filesystem::path& folder)> make;
  std::vector<std::string> arguments;
  // What follows "tolvek-catalogue: Cannot read the catalogue db.mdb: " on standard error.
  std::string cause;
  // Run a copy of the tool from the case's folder, so that the reader beside it is the case's.
  bool toolInFolder = false;
};

void PrintTo(const HostileCatalogue& param, std::ostream* out) { *out << param.name; }

const HostileCatalogue kHostileCatalogues[] = {
    {"AnEndlessRecursiveTypeView",
     [](const std::filesystem::path& folder) {
       MakeSqlite(folder / "db.mdb", "CREATE VIEW ThingType AS " + kEndless +
                                         "SELECT i AS ID, 'Тип' AS RusName, 1 AS ForArt FROM n;" + kPictures);
     },
     {"types"},
     "ThingType is a view, not a table"},
    {"AnEndlessTypeViewWhoseWhereMatchesNothing",
     [](const std::filesystem::path& folder) {
       MakeSqlite(folder / "db.mdb", "CREATE VIEW ThingType AS " + kEndless +
                                         "SELECT i AS ID, 'Тип' AS RusName, 0 AS ForArt FROM n;" + kPictures);
     },
     {"types"},
     "ThingType is a view, not a table"},
    {"AnEndlessPictureViewOf60MegabyteBlobs",
     [](const std::filesystem::path& folder) {
       MakeSqlite(folder / "db.mdb",
                  kTypes + "CREATE VIEW ArtImages AS " + kEndless + "SELECT i AS ID, 5 AS ThingType_ID, zeroblob(" +
                      std::to_string(kSixtyMegabytes) + ") AS Image, 0 AS TolvekLeft, 0 AS TolvekTop FROM n;");
     },
     {"pictures", "5"},
     "ArtImages is a view, not a table"},
    // Each under the cap of a picture, together past what the pictures of a type may hold.
    {"FiveStoredPicturesOf60MegabytesForOneType",
     [](const std::filesystem::path& folder) {
       MakeSqlite(folder / "db.mdb", kTypes + kPictures + Rows(5) + "INSERT INTO ArtImages SELECT i, 5, zeroblob(" +
                                         std::to_string(kSixtyMegabytes) + "), 0, 0 FROM n;");
     },
     {"pictures", "5"},
     "the pictures of type 5 hold more than 256 MB, the most the pictures of a type may hold"},
    // A table, but one whose ForArt takes tens of milliseconds to compute on each of its thousand
    // rows. SQLite computes it on storing too, so the rule is given after the rows are stored.
    {"ATypeTableThatTakesAMinuteToRead",
     [](const std::filesystem::path& folder) {
       MakeSqlite(folder / "db.mdb", "CREATE TABLE ThingType(ID INTEGER, RusName TEXT);" + Rows(1000) +
                                         "INSERT INTO ThingType SELECT i, 'x' FROM n;" + kPictures +
                                         "PRAGMA writable_schema=ON;"
                                         "UPDATE sqlite_schema SET sql = 'CREATE TABLE ThingType(ID INTEGER, "
                                         "RusName TEXT, ForArt INTEGER GENERATED ALWAYS AS "
                                         "(length(hex(zeroblob(4000000 + ID * 0))) = 0) VIRTUAL)'"
                                         "  WHERE name = 'ThingType';");
     },
     {"--time-limit", "1", "types"},
     "reading it did not finish within 1 s"},
    {"AJetReaderThatHangs",
     [](const std::filesystem::path& folder) {
       std::string jet("\x00\x01\x00\x00Standard Jet DB\x00\x01\x00\x00\x00", 24);
       jet.resize(8192, '\0');
       WriteBytes(folder / "db.mdb", jet);
       WriteBytes(folder / "tolvek-jet-reader", "#!/bin/sh\nexec sleep 600\n");
       std::filesystem::permissions(folder / "tolvek-jet-reader", static_cast<std::filesystem::perms>(0755));
     },
     {"--time-limit", "1", "types"},
     "its reader did not finish within 1 s",
     true},
};

class BoundedCatalogueRead : public ::testing::TestWithParam<HostileCatalogue> {};

TEST_P(BoundedCatalogueRead, EndsInTheCataloguesClearError) {
  const HostileCatalogue& c = GetParam();
  ScratchFolder folder;
  ASSERT_NO_FATAL_FAILURE(c.make(folder.Path()));
  std::string tool = TOLVEK_CATALOGUE_PROGRAM;
  if (c.toolInFolder) {
    tool = (folder / "tolvek-catalogue").string();
    std::filesystem::copy_file(TOLVEK_CATALOGUE_PROGRAM, tool);
  }
  std::vector<std::string> commandLine = {tool};
  commandLine.insert(commandLine.end(), c.arguments.begin(), c.arguments.end());
  commandLine.push_back("--catalogue=db.mdb");
  const ChildResult run = RunProgram(
      commandLine, ChildOptions().InFolder(folder.Path()).WithTimeLimit(kHangGuard).WithMemoryLimit(kMemoryLimit));
  ASSERT_FALSE(run.timedOut) << "the read did not end";
  EXPECT_TRUE(run.Exited(2)) << "exit code " << run.exitCode << ", signal " << run.signal;
  EXPECT_EQ(run.err, "tolvek-catalogue: Cannot read the catalogue db.mdb: " + c.cause + "\n");
  EXPECT_EQ(run.out, "");
  RecordProperty("PeakGrowthKb", std::to_string(run.peakRssGrowthKb));
}

INSTANTIATE_TEST_SUITE_P(Catalogues, BoundedCatalogueRead, ::testing::ValuesIn(kHostileCatalogues),
                         [](const ::testing::TestParamInfo<HostileCatalogue>& param) {
                           return std::string(param.param.name);
                         });

// The Jet fixture, and its copy in SQLite, under the same bounds: both answer every type and the
// pictures of every type, and answer them alike.
TEST(BoundedCatalogueRead, AnOrdinaryCatalogueOfEitherEngineReadsAsBefore) {
  ScratchFolder folder;
  const ChildOptions bounded =
      ChildOptions().InFolder(folder.Path()).WithTimeLimit(kHangGuard).WithMemoryLimit(kMemoryLimit);
  const std::string jet = JetCatalogueFixture().string();
  const ChildResult converted = RunProgram({TOLVEK_CATALOGUE_PROGRAM, "convert", jet, "copy.db"}, bounded);
  ASSERT_TRUE(converted.Exited(0)) << converted.err;
  for (const std::vector<std::string>& read : {std::vector<std::string>{"types"},
                                               {"pictures", "5"},
                                               {"pictures", "2"},
                                               {"pictures", "12"},
                                               {"pictures", "99"}}) {
    std::vector<std::string> answers;
    for (const std::string& file : {jet, std::string("copy.db")}) {
      std::vector<std::string> commandLine = {TOLVEK_CATALOGUE_PROGRAM};
      commandLine.insert(commandLine.end(), read.begin(), read.end());
      commandLine.push_back(file);
      const ChildResult run = RunProgram(commandLine, bounded);
      EXPECT_TRUE(run.Exited(0)) << read.front() << " " << file << ": " << run.err;
      EXPECT_NE(run.out, "") << read.front() << " " << file;
      answers.push_back(run.out);
    }
    EXPECT_EQ(answers[0], answers[1]) << read.front();
  }
}

}  // namespace
}  // namespace tolvek::test
