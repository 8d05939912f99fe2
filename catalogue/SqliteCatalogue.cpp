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

namespace tolvek {
namespace {

constexpr int kBusyTimeoutMilliseconds = 2000;
// How many virtual machine steps pass between two looks at the stop token (microseconds' work).
constexpr int kStepsBetweenStopChecks = 1000;

// SQLite's progress handler: a true answer interrupts the statement under way.
int StopRequested(void* stop) { return static_cast<const std::stop_token*>(stop)->stop_requested() ? 1 : 0; }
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

// A failed call turned into the catalogue's error. table names the table the statement reads.
CatalogueError SqliteFailure(sqlite3* db, const std::string& fileName, std::string_view table) {
  const int code = db ? sqlite3_errcode(db) & 0xFF : SQLITE_CANTOPEN;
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
    case SQLITE_LOCKED: return CatalogueFailure(fileName, "it is locked by another program (" + message + ")");
    case SQLITE_CANTOPEN: return CatalogueFailure(fileName, "the file cannot be opened (" + message + ")");
    case SQLITE_IOERR: return CatalogueFailure(fileName, "the file cannot be read (" + message + ")");
    case SQLITE_TOOBIG:
      return CatalogueFailure(fileName, "it holds a value larger than the " +
                                            std::to_string(kMaxCataloguePictureBytes / (1024 * 1024)) +
                                            " MB a picture may have");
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
    throw CatalogueFailure(fileName, "changes to it wait in " + fileName +
                                         "-wal beside it (another program has it open, or ended without closing "
                                         "it); it cannot be read without writing beside it");
  }
  constexpr std::string_view kJournalMagic = "\xd9\xd5\x05\xf9\x20\xa1\x63\xd7";
  if (StartOfFileBeside(fileName + "-journal", kJournalMagic.size()) == kJournalMagic) {
    throw CatalogueFailure(fileName, "a change to it was left unfinished in " + fileName +
                                         "-journal beside it (another program is changing it, or ended while "
                                         "changing it)");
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
  Query(sqlite3* db, const std::string& fileName, const char* table, const char* sql,
        std::initializer_list<const char*> columns)
      : db_(db), fileName_(fileName), table_(table) {
    if (sqlite3_prepare_v2(db_, sql, -1, &statement_, nullptr) != SQLITE_OK) {
      sqlite3_finalize(statement_);
      throw SqliteFailure(db_, fileName_, table_);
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
    if (sqlite3_bind_int(statement_, 1, value) != SQLITE_OK) throw SqliteFailure(db_, fileName_, table_);
  }

  // Moves to the next row; false after the last one.
  bool Step() {
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) {
      ++row_;
      return true;
    }
    if (result == SQLITE_DONE) return false;
    throw SqliteFailure(db_, fileName_, table_);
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

  std::optional<std::string> Text(std::size_t i) const {
    const int column = columns_[i].index;
    const int type = sqlite3_column_type(statement_, column);
    if (type == SQLITE_NULL) return std::nullopt;
    if (type == SQLITE_BLOB) throw Unreadable(i, "not text");
    return std::string(TextOf(column));
  }

  std::optional<std::string> Bytes(std::size_t i) const {
    const int column = columns_[i].index;
    const int type = sqlite3_column_type(statement_, column);
    if (type == SQLITE_NULL) return std::nullopt;
    if (type != SQLITE_BLOB && type != SQLITE_TEXT) throw Unreadable(i, "not a picture");
    const auto* data = static_cast<const char*>(sqlite3_column_blob(statement_, column));
    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(statement_, column));
    if (size > kMaxCataloguePictureBytes) throw Unreadable(i, "larger than a picture may be");
    if (!data && size > 0) throw SqliteFailure(db_, fileName_, table_);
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

  CatalogueError Unreadable(std::size_t i, const std::string& what) const {
    const int type = sqlite3_column_type(statement_, columns_[i].index);
    return UnreadableValue(fileName_, table_, columns_[i].name,
                           StorageClassName(type) + " value in row " + std::to_string(row_) + " is " + what);
  }

  sqlite3* db_;
  const std::string& fileName_;
  const char* table_;
  sqlite3_stmt* statement_ = nullptr;
  std::vector<Column> columns_;
  long long row_ = 0;
};

}  // namespace

SqliteCatalogue::SqliteCatalogue(std::string fileName, std::string_view header, std::uintmax_t fileSize,
                                 std::stop_token stop)
    : fileName_(std::move(fileName)), stop_(std::move(stop)) {
  RequireWholeFile(fileName_, header, fileSize);
  RequireNoPendingChanges(fileName_);
  const std::string uri = ImmutableUri(fileName_);
  if (sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
    const CatalogueError error = SqliteFailure(db_, fileName_, "");
    sqlite3_close(db_);
    throw error;
  }
  sqlite3_busy_timeout(db_, kBusyTimeoutMilliseconds);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, kRowLengthLimit);
  if (stop_.stop_possible()) sqlite3_progress_handler(db_, kStepsBetweenStopChecks, StopRequested, &stop_);
}

SqliteCatalogue::~SqliteCatalogue() { sqlite3_close(db_); }

std::vector<TypeEntry> SqliteCatalogue::ThingTypesForArt() {
  Query query(db_, fileName_, "ThingType", "SELECT * FROM ThingType WHERE ForArt=true", {"ID", "RusName"});
  std::vector<TypeEntry> rows;
  while (query.Step()) rows.push_back(TypeEntry{query.Text(1).value_or(""), query.Integer(0).value_or(0)});
  return rows;
}

std::vector<StockPicture> SqliteCatalogue::PicturesOfType(std::int32_t typeId) {
  Query query(db_, fileName_, "ArtImages", "SELECT * FROM ArtImages NOT INDEXED WHERE ThingType_ID=?",
              {"Image", "TolvekLeft", "TolvekTop", "ID"});
  query.Bind(typeId);
  std::vector<StockPicture> rows;
  while (query.Step()) {
    StockPicture row;
    row.Image = query.Bytes(0).value_or("");
    row.TolvekLeft = query.Integer(1).value_or(0);
    row.TolvekTop = query.Integer(2).value_or(0);
    row.ID = query.Integer(3).value_or(0);
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<std::string> SqliteCatalogue::ImagesWithID(std::int32_t id) {
  Query query(db_, fileName_, "ArtImages", "SELECT * FROM ArtImages NOT INDEXED WHERE ID=?", {"Image"});
  query.Bind(id);
  std::vector<std::string> images;
  while (query.Step()) images.push_back(query.Bytes(0).value_or(""));
  return images;
}

CatalogueTables SqliteCatalogue::AllRows() {
  CatalogueTables tables;
  {
    Query query(db_, fileName_, "ThingType", "SELECT * FROM ThingType", {"ID", "RusName", "ForArt"});
    while (query.Step()) {
      tables.thingTypes.push_back(ThingTypeRow{query.Integer(0).value_or(0), query.Text(1), query.IsTrue(2)});
    }
  }
  Query query(db_, fileName_, "ArtImages", "SELECT * FROM ArtImages",
              {"ID", "ThingType_ID", "Image", "TolvekLeft", "TolvekTop"});
  while (query.Step()) {
    ArtImageRow row;
    row.ID = query.Integer(0).value_or(0);
    row.ThingType_ID = query.Integer(1).value_or(0);
    row.Image = query.Bytes(2);
    row.TolvekLeft = query.Integer(3);
    row.TolvekTop = query.Integer(4);
    tables.artImages.push_back(std::move(row));
  }
  return tables;
}

}  // namespace tolvek
