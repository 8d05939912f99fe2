// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/SqliteCatalogueWriter.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <vector>

#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueFailure.h"

namespace tolvek {
namespace {

// Builds a SQLite database in a temporary file beside the target and renames it over the target
// once the rows are committed and the connection is closed. WriteSqliteCatalogue checks the type
// IDs first, then hands one PartialCatalogue, which owns the file and the connection, to two
// Insert statements that feed it row by row. SQLite errors pass through PartialCatalogue::Fail and
// leave as the error WriteFailure builds; unwinding then finalizes the statements, closes the
// connection and removes the temporary file.
constexpr const char* kSchema =
    "CREATE TABLE ThingType(ID INT PRIMARY KEY, RusName TEXT, ForArt INTEGER);"
    "CREATE TABLE ArtImages(ID INTEGER, ThingType_ID INTEGER, Image BLOB, TolvekLeft INTEGER, TolvekTop INTEGER);";
// Run after the rows are in, so each index is built once from a full table instead of being
// updated by every INSERT.
constexpr const char* kIndexes =
    "CREATE INDEX IX_ArtImages_ThingType_ID ON ArtImages(ThingType_ID);"
    "CREATE INDEX IX_ArtImages_ID ON ArtImages(ID);";

CatalogueError WriteFailure(const std::string& fileName, const std::string& cause) {
  return CatalogueFailure(CatalogueFaultKind::WriteFailed, fileName, cause);
}

// The temporary file and the connection to it; both go away unless the file was kept.
class PartialCatalogue {
 public:
  explicit PartialCatalogue(const std::string& fileName) : fileName_(fileName) {
    std::string pattern = fileName + ".partial-XXXXXX";
    // mkstemp creates the file and overwrites the X's in pattern, so pattern holds the real name
    // afterwards.
    const int fd = mkstemp(pattern.data());
    if (fd < 0) throw WriteFailure(fileName_, std::string("cannot create a file beside it: ") + std::strerror(errno));
    ::close(fd);
    path_ = pattern;
    std::error_code ignored;
    // mkstemp gives the file access for its owner only, and the rename would carry that over to
    // the catalogue. A refusal is ignored, since the owner can still use the file.
    std::filesystem::permissions(path_,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                     std::filesystem::perms::group_read | std::filesystem::perms::others_read,
                                 ignored);
    // SQLite may read a name that starts with "file:" as a URI when URI names are enabled for the
    // whole process; "./" makes it a plain path to the same file.
    const std::string name = path_.starts_with("file:") ? "./" + path_ : path_;
    // No SQLITE_OPEN_CREATE is needed: the file exists already, and SQLite takes an empty file as
    // an empty database.
    if (sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) Fail();
  }
  // After Keep succeeds both steps do nothing: db_ is null, which sqlite3_close accepts, and path_
  // is empty.
  ~PartialCatalogue() {
    sqlite3_close(db_);
    if (!path_.empty()) std::remove(path_.c_str());
  }
  PartialCatalogue(const PartialCatalogue&) = delete;
  PartialCatalogue& operator=(const PartialCatalogue&) = delete;

  sqlite3* Db() const { return db_; }

  void Execute(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail();
  }

  // db_ is null when sqlite3_open_v2 could not allocate a connection, so there is no message to
  // ask for.
  [[noreturn]] void Fail() const { throw WriteFailure(fileName_, db_ ? sqlite3_errmsg(db_) : "out of memory"); }

  // Closes the file and puts it in the place of fileName.
  void Keep() {
    // sqlite3_close answers SQLITE_BUSY while a prepared statement is still unfinalized, so each
    // Insert on this connection must be destroyed before Keep is called.
    const int closed = sqlite3_close(db_);
    db_ = nullptr;
    if (closed != SQLITE_OK) throw WriteFailure(fileName_, "the new file cannot be closed");
    std::error_code error;
    // Both names lie in the same folder, so this is a rename within one directory that replaces an
    // existing catalogue in one step.
    std::filesystem::rename(path_, fileName_, error);
    if (error) throw WriteFailure(fileName_, error.message());
    path_.clear();
  }

 private:
  std::string fileName_;
  std::string path_;
  sqlite3* db_ = nullptr;
};

// One prepared INSERT reused for many rows: bind the parameters, numbered from 1, then call Run.
// It keeps a reference to the PartialCatalogue and must not outlive it.
class Insert {
 public:
  Insert(PartialCatalogue& file, const char* sql) : file_(file) {
    if (sqlite3_prepare_v2(file_.Db(), sql, -1, &statement_, nullptr) != SQLITE_OK) file_.Fail();
  }
  ~Insert() { sqlite3_finalize(statement_); }
  Insert(const Insert&) = delete;
  Insert& operator=(const Insert&) = delete;

  void Integer(int i, std::int32_t value) { Check(sqlite3_bind_int(statement_, i, value)); }
  void Integer(int i, const std::optional<std::int32_t>& value) {
    Check(value ? sqlite3_bind_int(statement_, i, *value) : sqlite3_bind_null(statement_, i));
  }
  void Text(int i, const std::optional<std::string>& value) {
    // SQLITE_STATIC means SQLite keeps the pointer and makes no copy, so the row's string must
    // stay alive and unchanged until Run has cleared the bindings. The same holds for the blob in
    // Bytes.
    Check(value ? sqlite3_bind_text64(statement_, i, value->data(), value->size(), SQLITE_STATIC, SQLITE_UTF8)
                : sqlite3_bind_null(statement_, i));
  }
  // An empty value stays a zero-length BLOB; only a missing one becomes NULL.
  void Bytes(int i, const std::optional<std::string>& value) {
    if (!value) return Check(sqlite3_bind_null(statement_, i));
    if (value->empty()) return Check(sqlite3_bind_zeroblob(statement_, i, 0));
    Check(sqlite3_bind_blob64(statement_, i, value->data(), value->size(), SQLITE_STATIC));
  }
  void Run() {
    if (sqlite3_step(statement_) != SQLITE_DONE) file_.Fail();
    // A statement must be reset before it can be bound again; clearing the bindings then drops the
    // pointers into the row just written.
    Check(sqlite3_reset(statement_));
    Check(sqlite3_clear_bindings(statement_));
  }

 private:
  void Check(int result) const {
    if (result != SQLITE_OK) file_.Fail();
  }

  PartialCatalogue& file_;
  sqlite3_stmt* statement_ = nullptr;
};

// Runs before a file is created, so the error can name the repeated ID instead of giving SQLite's
// constraint message. IDs 4, 9, 4 fail at the third row, naming 4.
void RequireUniqueTypeIDs(const CatalogueTables& tables, const std::string& fileName) {
  std::set<std::int32_t> seen;
  for (const ThingTypeRow& row : tables.thingTypes) {
    if (!seen.insert(row.ID).second) {
      throw WriteFailure(fileName, "the type ID " + std::to_string(row.ID) + " appears more than once");
    }
  }
}

}  // namespace

void WriteSqliteCatalogue(const CatalogueTables& tables, const std::string& fileName) {
  RequireUniqueTypeIDs(tables, fileName);
  PartialCatalogue file(fileName);
  // The file is renamed into place only when complete, so it needs no rollback journal.
  file.Execute("PRAGMA journal_mode=OFF; BEGIN;");
  file.Execute(kSchema);
  {
    // The enclosing block finalizes both statements before the indexes are built and the file is
    // closed.
    Insert type(file, "INSERT INTO ThingType(ID, RusName, ForArt) VALUES(?, ?, ?)");
    for (const ThingTypeRow& row : tables.thingTypes) {
      type.Integer(1, row.ID);
      type.Text(2, row.RusName);
      type.Integer(3, row.ForArt ? 1 : 0);
      type.Run();
    }
    Insert picture(file, "INSERT INTO ArtImages(ID, ThingType_ID, Image, TolvekLeft, TolvekTop) VALUES(?, ?, ?, ?, ?)");
    for (const ArtImageRow& row : tables.artImages) {
      picture.Integer(1, row.ID);
      picture.Integer(2, row.ThingType_ID);
      picture.Bytes(3, row.Image);
      picture.Integer(4, row.TolvekLeft);
      picture.Integer(5, row.TolvekTop);
      picture.Run();
    }
  }
  file.Execute(kIndexes);
  file.Execute("COMMIT;");
  file.Keep();
}

}  // namespace tolvek
