// SPDX-License-Identifier: GPL-3.0-or-later
// An SQLite catalogue is only ever read: nothing appears beside it, also for a write-ahead-log
// database in a folder nobody may write, and its name is always the name of a file.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueTables.h"
#include "catalogue/SqliteCatalogueWriter.h"
#include "tests/support/SampleGifs.h"
#include "tests/tools/ToolRun.h"

namespace tolvek::test {
namespace {

const std::string& Helmet() {
  // Built once and kept until the program ends. The insert below binds these bytes without a copy,
  // and the tests compare against the same ones.
  static const std::string helmet = test::MakeGif(2, 1500);
  return helmet;
}

// Ties an open database to a scope. The moment of closing matters here: when the last connection
// to a write-ahead-log database closes, SQLite moves the log into the file and deletes it.
class Connection {
 public:
  explicit Connection(const std::filesystem::path& file) {
    if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) throw std::runtime_error("cannot open " + file.string());
  }
  ~Connection() { sqlite3_close(db_); }
  // A copy would hold the same handle, and it would then be closed twice.
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  // Takes several statements separated by semicolons and stops at the first that fails, with
  // SQLite's message in the exception.
  void Run(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db_));
  }
  sqlite3* Get() const { return db_; }

 private:
  sqlite3* db_ = nullptr;
};

// A catalogue in write-ahead-log mode, closed, so that only the file itself is left: type 5 and
// its picture 7.
void WriteWalCatalogue(const std::filesystem::path& file) {
  // Closes when the function returns, which leaves the complete catalogue in one file with no log
  // beside it.
  Connection db(file);
  // The mode is recorded in the database file, so later connections find it in write-ahead-log
  // mode without asking for it.
  db.Run(
      "PRAGMA journal_mode=WAL;"
      "CREATE TABLE ThingType(ID INT PRIMARY KEY, RusName TEXT, ForArt INTEGER);"
      "CREATE TABLE ArtImages(ID INTEGER, ThingType_ID INTEGER, Image BLOB, TolvekLeft INTEGER, TolvekTop INTEGER);"
      "INSERT INTO ThingType VALUES(5, 'Оружие', 1);");
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db.Get(), "INSERT INTO ArtImages VALUES(7, 5, ?, 10, 20)", -1, &insert, nullptr);
  // SQLITE_STATIC tells SQLite not to copy the bytes, so they must stay valid until the statement
  // is finished; the static string guarantees that.
  sqlite3_bind_blob(insert, 1, Helmet().data(), static_cast<int>(Helmet().size()), SQLITE_STATIC);
  const int stepped = sqlite3_step(insert);
  // Finalised before the result is examined, so the exception below cannot leave a statement open.
  // sqlite3_close refuses a connection that still has one.
  sqlite3_finalize(insert);
  if (stepped != SQLITE_DONE) throw std::runtime_error("cannot insert the picture");
}

TEST(ReadOnlyCatalogue, AWriteAheadLogCatalogueIsReadWithNothingAppearingBesideIt) {
  ScratchFolder folder;
  const std::filesystem::path shelf = folder / "shelf";
  const std::filesystem::path out = folder / "out";
  std::filesystem::create_directories(shelf);
  std::filesystem::create_directories(out);
  WriteWalCatalogue(shelf / "db.mdb");
  // Bytes 18 and 19 of an SQLite header are the write and read versions, and 2 in both means
  // write-ahead log. Without this check the test could pass on an ordinary database and prove
  // nothing.
  ASSERT_EQ(ReadBytes(shelf / "db.mdb").substr(18, 2), std::string("\x02\x02", 2)) << "not in WAL mode";
  WriteBytes(shelf / "things.prt", ThingSection("helmet", 7));
  const std::vector<std::string> names = {"db.mdb", "things.prt"};
  ASSERT_EQ(FolderNames(shelf), names);
  GiveAwayTree(folder.Path());

  // Each text is a part of the expected output. The columns 10, 20 and 1500 are the left and top
  // values stored above and the size of the picture. The extracted picture goes to `out`, because
  // `shelf` must keep exactly its two files.
  const struct {
    std::string program;
    std::vector<std::string> arguments;
    std::string out;
  } runs[] = {
      {TOLVEK_CATALOGUE_TOOL, {"types"}, "5\tОружие\n"},
      {TOLVEK_CATALOGUE_TOOL, {"pictures", "5"}, "7\t10\t20\t1500\t"},
      {TOLVEK_CATALOGUE_TOOL, {"picture", "7", (out / "helmet.gif").string()}, ""},
      {TOLVEK_PRT_PROGRAM, {"show", "things.prt", "helmet"}, "Picture=stock 7, 1500 bytes, GIF89a, 2 frames\n"},
  };
  // First in a folder that only root could write, then in one that may be written.
  for (const bool readOnlyFolder : {true, false}) {
    SCOPED_TRACE(readOnlyFolder ? "a read-only folder" : "a writable folder");
    // 0555 takes the write permission from everyone, and 0755 gives it back to the owner. The
    // second round matters because a reader that may write could create files that the first round
    // would have prevented.
    std::filesystem::permissions(
        shelf, readOnlyFolder ? static_cast<std::filesystem::perms>(0555) : static_cast<std::filesystem::perms>(0755));
    for (const auto& r : runs) {
      SCOPED_TRACE(r.arguments[0]);
      const ProgramRun run = RunProgram(r.program, r.arguments, {.folder = shelf, .unprivileged = true});
      EXPECT_EQ(run.exitCode, 0) << run.err;
      EXPECT_NE(run.out.find(r.out), std::string::npos) << run.out;
      // Checked after every run, so a -wal or -shm file left beside the catalogue is blamed on the
      // command that made it.
      EXPECT_EQ(FolderNames(shelf), names);
    }
    EXPECT_EQ(ReadBytes(out / "helmet.gif"), Helmet());
  }
  // And read by root in this process, whom no permission stops from writing.
  std::vector<TypeEntry> types;
  Catalogue((shelf / "db.mdb").string()).ListThingTypes(types);
  EXPECT_EQ(types, (std::vector<TypeEntry>{{"Оружие", 5}}));
  EXPECT_EQ(FolderNames(shelf), names);
}

// Returns the message of a CatalogueError, or an empty string when the types could be read. Other
// exceptions pass through and fail the test.
std::string TypesError(const std::filesystem::path& file) {
  try {
    std::vector<TypeEntry> types;
    Catalogue(file.string()).ListThingTypes(types);
  } catch (const CatalogueError& error) {
    return error.what();
  }
  return "";
}

TEST(ReadOnlyCatalogue, ChangesThatStillWaitBesideTheFileAreRefusedRatherThanReadStale) {
  ScratchFolder folder;
  const std::filesystem::path file = folder / "db.mdb";
  WriteWalCatalogue(file);
  {
    // Another program with changes in the log, not yet in the file.
    Connection writer(file);
    // With automatic checkpoints off, the new row stays in the log for as long as `writer` is
    // open. The block around it keeps the connection open during the check and closes it right
    // after.
    writer.Run("PRAGMA wal_autocheckpoint=0; INSERT INTO ThingType VALUES(2, 'Броня', 1);");
    EXPECT_EQ(TypesError(file), "Cannot read the catalogue " + file.string() + ": changes to it wait in " +
                                    file.string() +
                                    "-wal beside it (another program has it open, or ended without "
                                    "closing it); it cannot be read without writing beside it");
  }
  // Closed, it put the changes into the file.
  std::vector<TypeEntry> types;
  Catalogue(file.string()).ListThingTypes(types);
  // The order is that of insertion, 5 before 2, not that of the IDs.
  EXPECT_EQ(types, (std::vector<TypeEntry>{{"Оружие", 5}, {"Броня", 2}}));

  // The bytes an unfinished rollback journal starts with. With 504 zeros after them the file is
  // 512 bytes, as long as the spent journal, so the start alone makes the difference between
  // reading and refusing.
  const std::string journalHeader("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
  const struct {
    const char* what;
    std::string suffix;
    std::string bytes;
    std::string error;  // empty: the catalogue reads
  } besides[] = {
      {"an empty log", "-wal", "", ""},
      {"a log of zeros", "-wal", std::string(4096, '\0'), ""},
      {"an empty journal", "-journal", "", ""},
      {"a spent journal", "-journal", std::string(512, '\0'), ""},
      {"a journal left mid-change", "-journal", journalHeader + std::string(504, '\0'),
       "Cannot read the catalogue " + file.string() + ": a change to it was left unfinished in " + file.string() +
           "-journal beside it (another program is changing it, or ended while changing it)"},
  };
  for (const auto& beside : besides) {
    SCOPED_TRACE(beside.what);
    // Placed beside a closed and complete catalogue, so the extra file is the only possible cause
    // of an error. It is removed again so that the next case meets one such file and not two.
    WriteBytes(file.string() + beside.suffix, beside.bytes);
    EXPECT_EQ(TypesError(file), beside.error);
    std::filesystem::remove(file.string() + beside.suffix);
  }
}

TEST(ReadOnlyCatalogue, EveryNameIsTheNameOfAFileNotAUri) {
  ScratchFolder folder;
  std::filesystem::create_directory(folder / "sub folder");
  // Pairs of names that a URI would mix up: each catalogue's one type is named after its file.
  const std::vector<std::string> names = {"file:cat.db", "cat.db", "%41.db",   "A.db",
                                          "a?b#c.db",    "a",      "имя 1.db", "sub folder/x&y=z.db"};
  // All catalogues are written before any is read. The file that a wrong reading would choose
  // therefore exists, and opening it shows up as a wrong type name instead of a plain error.
  for (const std::string& name : names) {
    CatalogueTables tables;
    tables.thingTypes = {{1, name, true}};
    WriteSqliteCatalogue(tables, (folder / name).string());
  }
  for (const std::string& name : names) {
    // Each name is given relative to the current folder and as a full path, since "file:" is at
    // the start of the argument only in the relative form.
    for (const std::string& given : {name, (folder / name).string()}) {
      SCOPED_TRACE(given);
      const ProgramRun run = RunCatalogueTool({"types", given}, {.folder = folder.Path()});
      EXPECT_EQ(run.exitCode, 0) << run.err;
      EXPECT_EQ(run.out, "1\t" + name + "\n");
    }
  }
}

}  // namespace
}  // namespace tolvek::test
