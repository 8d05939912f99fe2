// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/SqliteCatalogue.h"

#include <sqlite3.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "catalogue/CatalogueFailure.h"
#include "catalogue/CatalogueFile.h"
#include "catalogue/ReadBounds.h"

namespace tolvek {
namespace {

constexpr int kBusyTimeoutMilliseconds = 2000;
// How many steps of SQLite's virtual machine run between two looks at the read's deadline: a few
// microseconds of work, against some twenty nanoseconds for a look at the clock.
constexpr int kStepsBetweenLooks = 1000;
// Room for the other values of a row that holds the largest picture.
constexpr int kRowLengthLimit = static_cast<int>(kMaxCataloguePictureBytes) + 1024 * 1024;

std::string StorageClassName(int type) {
  switch (type) {
    case SQLITE_INTEGER: return "an INTEGER";
    case SQLITE_FLOAT: return "a REAL";
    case SQLITE_TEXT: return "a TEXT";
    case SQLITE_BLOB: return "a BLOB";
    default: return "a NULL";
  }
}

// A failed call turned into the catalogue's error. table names the table the statement reads;
// deadline is the read's, whose passing interrupts SQLite.
CatalogueError SqliteFailure(sqlite3* db, const std::string& fileName, std::string_view table,
                             const ReadDeadline* deadline = nullptr) {
  const int code = db ? sqlite3_errcode(db) & 0xFF : SQLITE_CANTOPEN;
  if (code == SQLITE_INTERRUPT && deadline) return deadline->Error();
  const std::string message = db ? sqlite3_errmsg(db) : "out of memory";
  constexpr std::string_view kNoTable = "no such table: ";
  constexpr std::string_view kNoColumn = "no such column: ";
  if (std::string_view(message).starts_with(kNoTable)) return MissingTable(fileName, message.substr(kNoTable.size()));
  if (std::string_view(message).starts_with(kNoColumn)) {
    return MissingColumn(fileName, table, message.substr(kNoColumn.size()));
  }
  switch (code) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT: return DamagedCatalogue(fileName, message);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return CatalogueFailure(CatalogueFaultKind::Locked, fileName,
                              "it is locked by another program (" + message + ")");
    case SQLITE_CANTOPEN:
      return CatalogueFailure(CatalogueFaultKind::CannotOpen, fileName, "the file cannot be opened (" + message + ")");
    case SQLITE_IOERR:
      return CatalogueFailure(CatalogueFaultKind::CannotRead, fileName, "the file cannot be read (" + message + ")");
    case SQLITE_TOOBIG:
      return LimitFailure(CatalogueFaultKind::ValueTooLarge, fileName,
                          "it holds a value larger than the " +
                              std::to_string(kMaxCataloguePictureBytes / (1024 * 1024)) + " MB a picture may have",
                          kMaxCataloguePictureBytes);
    default: return CatalogueFailure(fileName, message);
  }
}

std::uint32_t BigEndian(std::string_view bytes, std::size_t offset, std::size_t count) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < count; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
  return value;
}

// SQLite reads the missing end of a file cut short as zeros and answers fewer rows without an
// error. The header knows how long the file should be: its page size times its page count, which
// is valid when the change counter matches the version-valid-for number. The catalogue is read
// without its write-ahead log (RequireNoPendingChanges), so the file alone must be whole.
void RequireWholeFile(const std::string& fileName, std::string_view header, std::uintmax_t fileSize) {
  if (header.size() < SqliteCatalogue::kHeaderBytes) {
    throw DamagedCatalogue(fileName, "it ends within its header, after " + std::to_string(header.size()) + " bytes");
  }
  const std::uint32_t pageSizeField = BigEndian(header, 16, 2);
  const std::uintmax_t pageSize = pageSizeField == 1 ? 65536 : pageSizeField;
  const std::uint32_t pageCount = BigEndian(header, 28, 4);
  const bool countIsValid = pageCount != 0 && BigEndian(header, 24, 4) == BigEndian(header, 92, 4);
  if (!countIsValid) return;
  const std::uintmax_t expected = pageSize * pageCount;
  if (fileSize < expected) {
    throw DamagedCatalogue(fileName,
                           "it holds " + std::to_string(fileSize) + " of its " + std::to_string(expected) + " bytes");
  }
}

// The first bytes of a file beside the catalogue; empty when there is none or it is not a regular
// file (which SQLite would not take for its own either).
std::string StartOfFileBeside(const std::string& fileName, std::size_t count) {
  try {
    return CatalogueFile(fileName).ReadStart(count);
  } catch (const CatalogueError&) {
    return {};
  }
}

// The catalogue is opened immutable, so SQLite neither reads nor makes the files it keeps beside
// a database (-wal, -shm, -journal), and writes nothing there. A database whose last changes
// still stand in such a file (another program has it open, or ended while writing) would then be
// read as it was before them, or half changed; it is refused instead. Only a write-ahead log whose
// first frame belongs to it (its salt matches the log header's), or a journal that begins with a
// journal header, counts: SQLite leaves empty and spent ones behind.
void RequireNoPendingChanges(const std::string& fileName) {
  constexpr std::size_t kWalHeaderBytes = 32;
  constexpr std::size_t kWalFrameHeaderBytes = 24;
  const std::string wal = StartOfFileBeside(fileName + "-wal", kWalHeaderBytes + kWalFrameHeaderBytes);
  const std::uint32_t walMagic = wal.size() >= 4 ? BigEndian(wal, 0, 4) : 0;
  if (wal.size() == kWalHeaderBytes + kWalFrameHeaderBytes && (walMagic == 0x377f0682 || walMagic == 0x377f0683) &&
      wal.compare(16, 8, wal, kWalHeaderBytes + 8, 8) == 0) {
    throw PathFailure(CatalogueFaultKind::PendingChanges, fileName,
                      "changes to it wait in " + fileName +
                          "-wal beside it (another program has it open, or ended without closing "
                          "it); it cannot be read without writing beside it",
                      fileName + "-wal");
  }
  constexpr std::string_view kJournalMagic = "\xd9\xd5\x05\xf9\x20\xa1\x63\xd7";
  if (StartOfFileBeside(fileName + "-journal", kJournalMagic.size()) == kJournalMagic) {
    throw PathFailure(CatalogueFaultKind::PendingChanges, fileName,
                      "a change to it was left unfinished in " + fileName +
                          "-journal beside it (another program is changing it, or ended while "
                          "changing it)",
                      fileName + "-journal");
  }
}

// The URI that opens the file read only and immutable: every byte of the name that a URI could
// take for something else is escaped, so any name, one that begins with "file:" included, is the
// name of a file.
std::string ImmutableUri(const std::string& fileName) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = fileName.starts_with('/') ? "file://" : "file:";
  for (const char c : fileName) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') || c == '/' ||
        c == '.' || c == '-' || c == '_' || c == '~') {
      uri += c;
    } else {
      uri += '%';
      uri += kHex[byte >> 4];
      uri += kHex[byte & 0xF];
    }
  }
  return uri + "?mode=ro&immutable=1";
}

// One query with the columns it is read by found by name in its result.
class Query {
 public:
  Query(sqlite3* db, const std::string& fileName, const ReadDeadline& deadline, const char* table, const char* sql,
        std::initializer_list<const char*> columns)
      : db_(db), fileName_(fileName), deadline_(deadline), table_(table) {
    if (sqlite3_prepare_v2(db_, sql, -1, &statement_, nullptr) != SQLITE_OK) {
      sqlite3_finalize(statement_);
      throw Failure();
    }
    const int count = sqlite3_column_count(statement_);
    for (const char* wanted : columns) {
      int found = -1;
      for (int i = 0; i < count && found < 0; ++i) {
        const char* name = sqlite3_column_name(statement_, i);
        if (name && SameName(name, wanted)) found = i;
      }
      if (found < 0) {
        sqlite3_finalize(statement_);
        throw MissingColumn(fileName_, table_, wanted);
      }
      columns_.push_back(Column{wanted, found});
    }
  }
  ~Query() { sqlite3_finalize(statement_); }
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;

  void Bind(std::int32_t value) {
    if (sqlite3_bind_int(statement_, 1, value) != SQLITE_OK) throw Failure();
  }
  void Bind(const char* text) {
    if (sqlite3_bind_text(statement_, 1, text, -1, SQLITE_STATIC) != SQLITE_OK) throw Failure();
  }

  // Moves to the next row; false after the last one.
  bool Step() {
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) {
      ++row_;
      return true;
    }
    if (result == SQLITE_DONE) return false;
    throw Failure();
  }

  std::optional<std::int32_t> Integer(std::size_t i) const {
    const int column = columns_[i].index;
    switch (sqlite3_column_type(statement_, column)) {
      case SQLITE_NULL: return std::nullopt;
      case SQLITE_INTEGER: {
        const sqlite3_int64 value = sqlite3_column_int64(statement_, column);
        if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max()) {
          return static_cast<std::int32_t>(value);
        }
        break;
      }
      case SQLITE_FLOAT: {
        const double value = sqlite3_column_double(statement_, column);
        if (std::trunc(value) == value && value >= std::numeric_limits<std::int32_t>::min() &&
            value <= std::numeric_limits<std::int32_t>::max()) {
          return static_cast<std::int32_t>(value);
        }
        break;
      }
      case SQLITE_TEXT:
        if (const auto value = Int32FromDecimal(TextOf(column))) return value;
        break;
      default: break;
    }
    throw Unreadable(i, "not a 32-bit whole number");
  }

  // A text the read keeps has its bytes counted against the read's budget before they are copied.
  std::optional<std::string> Text(std::size_t i, ReadBudget* budget = nullptr) const {
    const int column = columns_[i].index;
    const int type = sqlite3_column_type(statement_, column);
    if (type == SQLITE_NULL) return std::nullopt;
    if (type == SQLITE_BLOB) throw Unreadable(i, "not text");
    const std::string_view text = TextOf(column);
    if (budget) budget->AddBytes(text.size());
    return std::string(text);
  }

  // The value's bytes are counted against the read's budget before they are copied.
  std::optional<std::string> Bytes(std::size_t i, ReadBudget& budget) const {
    const int column = columns_[i].index;
    const int type = sqlite3_column_type(statement_, column);
    if (type == SQLITE_NULL) return std::nullopt;
    if (type != SQLITE_BLOB && type != SQLITE_TEXT) throw Unreadable(i, "not a picture");
    const auto* data = static_cast<const char*>(sqlite3_column_blob(statement_, column));
    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(statement_, column));
    if (size > kMaxCataloguePictureBytes) throw Unreadable(i, "larger than a picture may be");
    if (!data && size > 0) throw Failure();
    budget.AddBytes(size);
    return data ? std::string(data, size) : std::string();
  }

  // What "column=true" answers in SQLite, where true is 1.
  bool IsTrue(std::size_t i) const {
    const int column = columns_[i].index;
    switch (sqlite3_column_type(statement_, column)) {
      case SQLITE_INTEGER: return sqlite3_column_int64(statement_, column) == 1;
      case SQLITE_FLOAT: return sqlite3_column_double(statement_, column) == 1.0;
      default: return false;
    }
  }

 private:
  struct Column {
    const char* name;
    int index;
  };

  std::string_view TextOf(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    if (!text) return {};
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))};
  }

  CatalogueError Failure() const { return SqliteFailure(db_, fileName_, table_, &deadline_); }

  CatalogueError Unreadable(std::size_t i, const std::string& what) const {
    const int type = sqlite3_column_type(statement_, columns_[i].index);
    return UnreadableValue(fileName_, table_, columns_[i].name,
                           StorageClassName(type) + " value in row " + std::to_string(row_) + " is " + what);
  }

  sqlite3* db_;
  const std::string& fileName_;
  const ReadDeadline& deadline_;
  const char* table_;
  sqlite3_stmt* statement_ = nullptr;
  std::vector<Column> columns_;
  long long row_ = 0;
};

// Lets SQLite look at the deadline of a read while it lasts: a passed deadline interrupts the
// statement that runs, which then fails with the deadline's error.
class DeadlineWatch {
 public:
  DeadlineWatch(sqlite3* db, ReadDeadline& deadline) : db_(db) {
    deadline.Check();
    sqlite3_progress_handler(db_, kStepsBetweenLooks, &Look, &deadline);
  }
  ~DeadlineWatch() { sqlite3_progress_handler(db_, 0, nullptr, nullptr); }
  DeadlineWatch(const DeadlineWatch&) = delete;
  DeadlineWatch& operator=(const DeadlineWatch&) = delete;

 private:
  static int Look(void* deadline) { return static_cast<ReadDeadline*>(deadline)->Passed() ? 1 : 0; }
  sqlite3* db_;
};

// A view, or a virtual table, runs code of the file's making on every read, and one that never
// ends ("WITH RECURSIVE") would make the read take the machine's memory or time; the catalogue's
// tables must hold their rows.
void RequireStoredTable(sqlite3* db, const std::string& fileName, const ReadDeadline& deadline, const char* table) {
  std::optional<std::string> kind;
  {
    Query query(db, fileName, deadline, "sqlite_schema",
                "SELECT type FROM main.sqlite_schema WHERE type IN ('table', 'view') AND name = ?1 COLLATE NOCASE",
                {"type"});
    query.Bind(table);
    if (query.Step()) kind = query.Text(0);
  }
  if (!kind) throw MissingTable(fileName, table);
  if (*kind == "table") {
    // Only SQLite itself tells a table of stored rows from a virtual one and its shadow tables.
    Query query(db, fileName, deadline, table, "SELECT type FROM pragma_table_list(?1) WHERE schema = 'main'",
                {"type"});
    query.Bind(table);
    kind = query.Step() ? query.Text(0) : std::nullopt;
    if (kind == "table") return;
  }
  const std::string what = kind == "view"      ? "a view"
                           : kind == "virtual" ? "a virtual table"
                           : kind == "shadow"  ? "a virtual table's shadow table"
                                               : "not a table of its own";
  throw TableFailure(CatalogueFaultKind::NotATable, fileName, std::string(table) + " is " + what + ", not a table",
                     table);
}

}  // namespace

SqliteCatalogue::SqliteCatalogue(std::string fileName, std::string_view header, std::uintmax_t fileSize,
                                 CatalogueReadOptions options)
    : fileName_(std::move(fileName)), fileSize_(fileSize), options_(std::move(options)) {
  RequireWholeFile(fileName_, header, fileSize);
  RequireNoPendingChanges(fileName_);
  const std::string uri = ImmutableUri(fileName_);
  if (sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
    const CatalogueError error = SqliteFailure(db_, fileName_, "");
    sqlite3_close(db_);
    throw error;
  }
  sqlite3_busy_timeout(db_, kBusyTimeoutMilliseconds);
  // Nothing in the file may run code of its own: no extensions, no functions the schema names
  // that are not harmless, no views and no triggers at all (the catalogue reads two tables).
  const struct {
    int option;
    int value;
  } settings[] = {
      {SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0}, {SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0}, {SQLITE_DBCONFIG_DEFENSIVE, 1},
      {SQLITE_DBCONFIG_ENABLE_VIEW, 0},           {SQLITE_DBCONFIG_ENABLE_TRIGGER, 0},
  };
  for (const auto& setting : settings) {
    int now = -1;
    if (sqlite3_db_config(db_, setting.option, setting.value, &now) != SQLITE_OK || now != setting.value) {
      sqlite3_close(db_);
      db_ = nullptr;
      throw CatalogueFailure(fileName_, "SQLite cannot be set to read it safely");
    }
  }
  sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, kRowLengthLimit);
}

SqliteCatalogue::~SqliteCatalogue() { sqlite3_close(db_); }

std::vector<TypeEntry> SqliteCatalogue::ThingTypesForArt() {
  ReadDeadline deadline(fileName_, options_);
  const DeadlineWatch watch(db_, deadline);
  RequireStoredTable(db_, fileName_, deadline, "ThingType");
  Query query(db_, fileName_, deadline, "ThingType", "SELECT * FROM ThingType WHERE ForArt=true", {"ID", "RusName"});
  ReadBudget budget = ReadBudget::OfferedTypes(fileName_, fileSize_);
  std::vector<TypeEntry> rows;
  while (query.Step()) {
    budget.AddRow();
    rows.push_back(TypeEntry{query.Text(1, &budget).value_or(""), query.Integer(0).value_or(0)});
  }
  return rows;
}

std::vector<StockPicture> SqliteCatalogue::PicturesOfType(std::int32_t typeId) {
  ReadDeadline deadline(fileName_, options_);
  const DeadlineWatch watch(db_, deadline);
  RequireStoredTable(db_, fileName_, deadline, "ArtImages");
  Query query(db_, fileName_, deadline, "ArtImages", "SELECT * FROM ArtImages NOT INDEXED WHERE ThingType_ID=?",
              {"Image", "TolvekLeft", "TolvekTop", "ID"});
  query.Bind(typeId);
  ReadBudget budget = ReadBudget::PicturesOfType(fileName_, fileSize_, typeId);
  std::vector<StockPicture> rows;
  while (query.Step()) {
    budget.AddRow();
    StockPicture row;
    row.Image = query.Bytes(0, budget).value_or("");
    row.TolvekLeft = query.Integer(1).value_or(0);
    row.TolvekTop = query.Integer(2).value_or(0);
    row.ID = query.Integer(3).value_or(0);
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<std::string> SqliteCatalogue::ImagesWithID(std::int32_t id) {
  ReadDeadline deadline(fileName_, options_);
  const DeadlineWatch watch(db_, deadline);
  RequireStoredTable(db_, fileName_, deadline, "ArtImages");
  Query query(db_, fileName_, deadline, "ArtImages", "SELECT * FROM ArtImages NOT INDEXED WHERE ID=?", {"Image"});
  query.Bind(id);
  ReadBudget budget = ReadBudget::PicturesWithID(fileName_, fileSize_, id);
  std::vector<std::string> images;
  while (query.Step()) {
    budget.AddRow();
    images.push_back(query.Bytes(0, budget).value_or(""));
  }
  return images;
}

CatalogueTables SqliteCatalogue::AllRows() {
  ReadDeadline deadline(fileName_, options_);
  const DeadlineWatch watch(db_, deadline);
  RequireStoredTable(db_, fileName_, deadline, "ThingType");
  RequireStoredTable(db_, fileName_, deadline, "ArtImages");
  CatalogueTables tables;
  {
    Query query(db_, fileName_, deadline, "ThingType", "SELECT * FROM ThingType", {"ID", "RusName", "ForArt"});
    ReadBudget budget = ReadBudget::ThingTypeRows(fileName_, fileSize_);
    while (query.Step()) {
      budget.AddRow();
      tables.thingTypes.push_back(ThingTypeRow{query.Integer(0).value_or(0), query.Text(1, &budget), query.IsTrue(2)});
    }
  }
  Query query(db_, fileName_, deadline, "ArtImages", "SELECT * FROM ArtImages",
              {"ID", "ThingType_ID", "Image", "TolvekLeft", "TolvekTop"});
  ReadBudget budget = ReadBudget::ArtImagesRows(fileName_, fileSize_);
  while (query.Step()) {
    budget.AddRow();
    ArtImageRow row;
    row.ID = query.Integer(0).value_or(0);
    row.ThingType_ID = query.Integer(1).value_or(0);
    row.Image = query.Bytes(2, budget);
    row.TolvekLeft = query.Integer(3);
    row.TolvekTop = query.Integer(4);
    tables.artImages.push_back(std::move(row));
  }
  return tables;
}

}  // namespace tolvek
