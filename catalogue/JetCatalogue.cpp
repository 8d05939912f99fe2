// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/JetCatalogue.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "catalogue/CatalogueFailure.h"
#include "catalogue/JetDatabase.h"
#include "catalogue/ReadBounds.h"

namespace tolvek {
namespace {

// A row address holds the row number in one byte, so no page holds more rows than this.
constexpr std::uintmax_t kMaxRowsPerPage = 256;
// Checked before the columns are read, so a damaged table definition cannot make libmdb work
// through an absurd number of them.
constexpr unsigned kMaxColumns = 256;
constexpr unsigned long kTableListPage = 2;  // where every Jet file keeps MSysObjects
constexpr int kOleHeaderSize = MDB_MEMO_OVERHEAD;
// The first word of an OLE field header carries two things: the top two bits tell where the value
// lies, and the low 30 bits its length. With neither bit set the value runs over a chain of pages.
// For example 0x40000400 is a value of 1024 bytes that lies on one page.
constexpr std::uint32_t kOleInline = 0x80000000u;
constexpr std::uint32_t kOleOnePage = 0x40000000u;
constexpr std::uint32_t kOleLengthMask = 0x3FFFFFFFu;
constexpr std::int32_t kJetTrue = -1;  // what True is in Jet SQL when compared with a number

// Each byte is widened to 32 bits before it is shifted, since a byte of 0x80 or more shifted by 24
// would not fit an int. The bytes 00 04 00 40 give 0x40000400.
std::uint32_t LittleEndian32(const unsigned char* bytes) {
  return std::uint32_t{bytes[0]} | (std::uint32_t{bytes[1]} << 8) | (std::uint32_t{bytes[2]} << 16) |
         (std::uint32_t{bytes[3]} << 24);
}

const char* JetTypeName(int type) {
  switch (type) {
    case MDB_BOOL: return "Yes/No";
    case MDB_BYTE: return "Byte";
    case MDB_INT: return "Integer";
    case MDB_LONGINT: return "Long Integer";
    case MDB_MONEY: return "Currency";
    case MDB_FLOAT: return "Single";
    case MDB_DOUBLE: return "Double";
    case MDB_DATETIME: return "Date/Time";
    case MDB_BINARY: return "Binary";
    case MDB_TEXT: return "Text";
    case MDB_OLE: return "OLE Object";
    case MDB_MEMO: return "Memo";
    case MDB_REPID: return "Replication ID";
    case MDB_NUMERIC: return "Decimal";
    default: return "unknown";
  }
}

// These are the types whose values fit the 32 bits that Integer() returns.
bool IsWholeNumberType(int type) { return type == MDB_BYTE || type == MDB_INT || type == MDB_LONGINT; }

// How a column is read, and which Jet column types can be read that way.
enum class Use { Integer, Flag, Text, Picture };

// A flag may also be stored as a number, because Flag() can compare it with -1. The return after
// the switch is reached just for a value outside the enumeration.
bool Accepts(Use use, int type) {
  switch (use) {
    case Use::Integer: return IsWholeNumberType(type);
    case Use::Flag: return type == MDB_BOOL || IsWholeNumberType(type);
    case Use::Text: return type == MDB_TEXT || type == MDB_MEMO;
    case Use::Picture: return type == MDB_OLE;
  }
  return false;
}

const char* UseName(Use use) {
  switch (use) {
    case Use::Integer: return "a whole number";
    case Use::Flag: return "a Yes/No flag";
    case Use::Text: return "text";
    case Use::Picture: return "an OLE Object";
  }
  return "";
}

// JetTable keeps the name pointer for its error messages, so it must point to text that outlives
// the table, such as a literal.
struct ColumnUse {
  const char* name;
  Use use;
};

// One table opened for a scan, with the columns it is read by bound to buffers of their own.
class JetTable {
 public:
  JetTable(const JetDatabase& database, MdbCatalogEntry* entry, const std::string& name,
           std::initializer_list<ColumnUse> columns)
      : database_(database), name_(name) {
    table_ = mdb_read_table(entry);
    if (!table_) throw Damaged("table " + name_ + " cannot be read");
    try {
      Open(columns);
    } catch (...) {
      mdb_free_tabledef(table_);
      throw;
    }
  }
  ~JetTable() { mdb_free_tabledef(table_); }
  JetTable(const JetTable&) = delete;
  JetTable& operator=(const JetTable&) = delete;

  // Moves to the next row in storage order; false after the last one.
  bool Fetch() {
    // The end of the scan counts as genuine only if as many rows came as the table definition
    // claims. With 120 rows claimed and 100 found, the scan throws instead of passing for a
    // complete one.
    if (!mdb_fetch_row(table_)) {
      if (fetched_ != table_->num_rows) {
        throw Damaged("table " + name_ + " holds " + std::to_string(fetched_) + " of its " +
                      std::to_string(table_->num_rows) + " rows");
      }
      return false;
    }
    // Counts first, so that fetched_ is the number of the current row, starting at 1. Throwing on
    // the first surplus row also bounds the scan, however many rows the pages seem to yield.
    if (++fetched_ > table_->num_rows) {
      throw Damaged("table " + name_ + " holds more rows than its " + std::to_string(table_->num_rows));
    }
    return true;
  }

  // libmdb delivers the value as decimal text in the bound buffer. A length of 0 means NULL and
  // gives nullopt; text that Int32FromDecimal does not accept raises an error naming the row.
  std::optional<std::int32_t> Integer(std::size_t i) const {
    const Bound& bound = bound_[i];
    if (bound.length <= 0) return std::nullopt;
    const std::string_view text(bound.buffer.data(), static_cast<std::size_t>(bound.length));
    const auto value = Int32FromDecimal(text);
    if (!value) {
      throw UnreadableValue(
          database_.FileName(), name_, bound.name,
          "\"" + std::string(text) + "\" in row " + std::to_string(fetched_) + " is not a 32-bit whole number");
    }
    return value;
  }

  // What "column=true" answers in Jet SQL: a Yes/No that is Yes, or a number that is -1.
  bool Flag(std::size_t i) const {
    if (bound_[i].column->col_type == MDB_BOOL) {
      return bound_[i].length == 1 && bound_[i].buffer[0] == '1';
    }
    // An empty optional equals no number, so NULL is not True; neither is 1, since only -1
    // matches.
    return Integer(i) == kJetTrue;
  }

  // The text as UTF-8, counted against the read's budget before it is handed on.
  std::optional<std::string> Text(std::size_t i, ReadBudget& budget) const {
    const Bound& bound = bound_[i];
    if (bound.length <= 0) return std::nullopt;
    std::optional<std::string> text =
        database_.Utf8(std::string_view(bound.buffer.data(), static_cast<std::size_t>(bound.length)));
    if (!text) {
      throw UndecodableText(database_.FileName(), name_, bound.name, fetched_, database_.CodePageNumber(),
                            database_.CodePageFromHeader());
    }
    budget.AddBytes(text->size());
    return text;
  }

  // The whole value of an OLE Object column; nullopt for NULL. libmdb hands the 12-byte field
  // header for any value and nothing for NULL, and follows the value's pages on request. The
  // length the header declares is counted against the read's budget before a byte is read.
  std::optional<std::string> Picture(std::size_t i, ReadBudget& budget) {
    Bound& bound = bound_[i];
    if (bound.length == 0) return std::nullopt;
    if (bound.length != kOleHeaderSize) throw Damaged(PictureName() + " has a broken field header");
    unsigned char header[kOleHeaderSize];
    std::memcpy(header, bound.buffer.data(), sizeof header);
    const std::uint32_t word = LittleEndian32(header);
    const std::size_t declared = word & kOleLengthMask;
    if (declared > kMaxCataloguePictureBytes) {
      throw Damaged(PictureName() + " claims " + std::to_string(declared) + " bytes, more than the " +
                    std::to_string(kMaxCataloguePictureBytes / (1024 * 1024)) + " MB a picture may have");
    }
    // A length the file could not hold is a broken header, not pages read over and over.
    if (declared > database_.FileSize()) {
      throw Damaged(PictureName() + " claims " + std::to_string(declared) + " bytes, more than the file holds");
    }
    budget.AddBytes(declared);
    if ((word & kOleInline) == 0) {
      const std::uint32_t firstPage = LittleEndian32(header + 4) >> 8;
      if (firstPage == 0 || firstPage >= database_.PageCount()) {
        throw Damaged(PictureName() + " points to page " + std::to_string(firstPage) + ", outside the file");
      }
    }
    // Every chunk libmdb copies into the bound buffer is at most one page.
    std::string bytes;
    bytes.reserve(declared);
    std::size_t chunk = mdb_ole_read(database_.Handle(), bound.column, header, bound.buffer.size());
    while (chunk > 0 && bytes.size() + chunk <= declared) {
      bytes.append(bound.buffer.data(), chunk);
      chunk = (word & (kOleInline | kOleOnePage)) ? 0 : mdb_ole_read_next(database_.Handle(), bound.column, header);
    }
    if (chunk > 0 || bytes.size() != declared) {
      throw Damaged(PictureName() + " holds " + (chunk > 0 ? "more than" : std::to_string(bytes.size()) + " of") +
                    " its " + std::to_string(declared) + " bytes");
    }
    return bytes;
  }

 private:
  // One column as libmdb fills it: every fetched row overwrites the buffer and the length through
  // the pointers set in Open, so neither the element nor its buffer may move after that.
  struct Bound {
    const char* name;
    MdbColumn* column;
    std::vector<char> buffer;  // libmdb writes up to bind_size bytes into every bound buffer
    int length = 0;
  };

  void Open(std::initializer_list<ColumnUse> columns) {
    if (table_->num_cols > kMaxColumns) {
      throw Damaged("table " + name_ + " claims " + std::to_string(table_->num_cols) + " columns");
    }
    // A file of 10 pages can hold at most 2560 rows, so a larger claim is refused before the scan.
    // The comparison is made in the wide type.
    if (std::uintmax_t{table_->num_rows} > database_.PageCount() * kMaxRowsPerPage) {
      throw Damaged("table " + name_ + " claims " + std::to_string(table_->num_rows) + " rows");
    }
    if (!mdb_read_columns(table_)) throw Damaged("the columns of table " + name_ + " cannot be read");
    bound_.reserve(columns.size());
    for (const ColumnUse& wanted : columns) {
      MdbColumn* column = FindColumn(wanted.name);
      if (!column) throw MissingColumn(database_.FileName(), name_, wanted.name);
      // Checked once here, so the getters can rely on the column's type: Flag() reads any column
      // that is not Yes/No as a number.
      if (!Accepts(wanted.use, column->col_type)) {
        throw UnreadableValue(
            database_.FileName(), name_, wanted.name,
            std::string("it is a ") + JetTypeName(column->col_type) + " column, not " + UseName(wanted.use));
      }
      // Every buffer has the handle's full bind_size, whatever the column's own width.
      bound_.push_back(Bound{wanted.name, column, std::vector<char>(database_.Handle()->bind_size), 0});
    }
    // The addresses are handed out in a second loop, when bound_ has its final size. Taken while
    // elements were still being added, a pointer to a length could be left dangling by a
    // reallocation.
    for (std::size_t i = 0; i < bound_.size(); ++i) {
      bound_[i].column->bind_ptr = bound_[i].buffer.data();
      bound_[i].column->len_ptr = &bound_[i].length;
    }
    // Puts the scan before the first row, where the first Fetch expects it.
    mdb_rewind_table(table_);
  }

  // Returns the first column whose name matches, or null, which Open turns into a MissingColumn
  // error.
  MdbColumn* FindColumn(const char* name) const {
    for (unsigned i = 0; i < table_->columns->len; ++i) {
      auto* column = static_cast<MdbColumn*>(g_ptr_array_index(table_->columns, i));
      if (SameName(column->name, name)) return column;
    }
    return nullptr;
  }

  std::string PictureName() const { return "the picture in row " + std::to_string(fetched_) + " of " + name_; }

  CatalogueError Damaged(const std::string& detail) const { return DamagedCatalogue(database_.FileName(), detail); }

  const JetDatabase& database_;
  std::string name_;
  MdbTableDef* table_ = nullptr;
  std::vector<Bound> bound_;
  // Rows fetched so far, and thus the number of the current row in messages.
  unsigned fetched_ = 0;
};

JetTable OpenUserTable(const JetDatabase& database, const char* name, std::initializer_list<ColumnUse> columns) {
  MdbCatalogEntry* entry = mdb_get_catalogentry_by_name(database.Handle(), name);
  if (!entry || entry->object_type != MDB_TABLE) throw MissingTable(database.FileName(), name);
  return JetTable(database, entry, name, columns);
}

// Column positions in the tables as opened below.
enum ThingTypeColumn : std::size_t { kTypeID, kTypeRusName, kTypeForArt };
enum ArtImagesColumn : std::size_t { kArtID, kArtThingTypeID, kArtImage, kArtLeft, kArtTop };

JetTable OpenThingType(const JetDatabase& database) {
  return OpenUserTable(database, "ThingType", {{"ID", Use::Integer}, {"RusName", Use::Text}, {"ForArt", Use::Flag}});
}

JetTable OpenArtImages(const JetDatabase& database) {
  return OpenUserTable(database, "ArtImages",
                       {{"ID", Use::Integer},
                        {"ThingType_ID", Use::Integer},
                        {"Image", Use::Picture},
                        {"TolvekLeft", Use::Integer},
                        {"TolvekTop", Use::Integer}});
}

// libmdb reads the table list without noticing pages that are missing, and a table would then
// seem absent; the list's own row count tells a whole list from a cut one.
void CheckTableListIsWhole(const JetDatabase& database) {
  MdbCatalogEntry entry{};
  entry.mdb = database.Handle();
  entry.object_type = MDB_TABLE;
  entry.table_pg = kTableListPage;
  std::snprintf(entry.object_name, sizeof entry.object_name, "%s", "MSysObjects");
  JetTable list(database, &entry, "MSysObjects", {});
  while (list.Fetch()) {
  }
}

}  // namespace

JetCatalogue::JetCatalogue(std::string fileName, const CatalogueFile& file, std::optional<unsigned> codePage)
    : database_(std::make_unique<JetDatabase>(std::move(fileName), file, codePage)) {
  CheckTableListIsWhole(*database_);
}

// Defined here, where Database is a complete type that the unique_ptr can delete.
JetCatalogue::~JetCatalogue() = default;

std::vector<TypeEntry> JetCatalogue::ThingTypesForArt() {
  JetTable table = OpenThingType(*database_);
  ReadBudget budget = ReadBudget::OfferedTypes(database_->FileName(), database_->FileSize());
  std::vector<TypeEntry> rows;
  while (table.Fetch()) {
    if (!table.Flag(kTypeForArt)) continue;
    budget.AddRow();
    rows.push_back(TypeEntry{table.Text(kTypeRusName, budget).value_or(""), table.Integer(kTypeID).value_or(0)});
  }
  return rows;
}

std::vector<StockPicture> JetCatalogue::PicturesOfType(std::int32_t typeId) {
  JetTable table = OpenArtImages(*database_);
  ReadBudget budget = ReadBudget::PicturesOfType(database_->FileName(), database_->FileSize(), typeId);
  std::vector<StockPicture> rows;
  while (table.Fetch()) {
    // As in SQL, a NULL equals nothing, not even 0.
    if (table.Integer(kArtThingTypeID) != typeId) continue;
    budget.AddRow();
    StockPicture row;
    row.Image = table.Picture(kArtImage, budget).value_or("");
    row.TolvekLeft = table.Integer(kArtLeft).value_or(0);
    row.TolvekTop = table.Integer(kArtTop).value_or(0);
    row.ID = table.Integer(kArtID).value_or(0);
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<std::string> JetCatalogue::ImagesWithID(std::int32_t id) {
  enum : std::size_t { kID, kImage };
  JetTable table = OpenUserTable(*database_, "ArtImages", {{"ID", Use::Integer}, {"Image", Use::Picture}});
  ReadBudget budget = ReadBudget::PicturesWithID(database_->FileName(), database_->FileSize(), id);
  std::vector<std::string> images;
  while (table.Fetch()) {
    if (table.Integer(kID) != id) continue;
    budget.AddRow();
    images.push_back(table.Picture(kImage, budget).value_or(""));
  }
  return images;
}

CatalogueTables JetCatalogue::AllRows() {
  CatalogueTables tables;
  {
    JetTable table = OpenThingType(*database_);
    ReadBudget budget = ReadBudget::ThingTypeRows(database_->FileName(), database_->FileSize());
    while (table.Fetch()) {
      budget.AddRow();
      tables.thingTypes.push_back(
          ThingTypeRow{table.Integer(kTypeID).value_or(0), table.Text(kTypeRusName, budget), table.Flag(kTypeForArt)});
    }
  }
  JetTable table = OpenArtImages(*database_);
  ReadBudget budget = ReadBudget::ArtImagesRows(database_->FileName(), database_->FileSize());
  while (table.Fetch()) {
    budget.AddRow();
    ArtImageRow row;
    row.ID = table.Integer(kArtID).value_or(0);
    row.ThingType_ID = table.Integer(kArtThingTypeID).value_or(0);
    row.Image = table.Picture(kArtImage, budget);
    row.TolvekLeft = table.Integer(kArtLeft);
    row.TolvekTop = table.Integer(kArtTop);
    tables.artImages.push_back(std::move(row));
  }
  return tables;
}

}  // namespace tolvek
