#include "sheet/ImportPlan.h"

#include <algorithm>
#include <future>
#include <limits>
#include <unordered_map>
#include <unordered_set>

#include "ini/Cp1251.h"
#include "ini/InParts.h"
#include "ini/IniText.h"
#include "model/Thing.h"
#include "model/ThingCodec.h"
#include "rules/ThingIdentifiers.h"
#include "sheet/CodePage.h"
#include "sheet/CsvTable.h"
#include "sheet/InParts.h"
#include "sheet/NearestName.h"
#include "sheet/StoredText.h"
#include "sheet/ThingRows.h"

namespace tolvek::sheet {
namespace {

std::string ColumnName(std::size_t column) { return std::string(ThingColumns()[column].name); }

// Why a UTF-8 cell cannot become Windows-1251 text: the first character the code page lacks,
// or text that is not UTF-8 at all.
std::string UnwritableCharacterMessage(std::string_view utf8) {
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || i + length > utf8.size()) return "is not UTF-8 text";
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(utf8[i + k]) & 0xC0) != 0x80) return "is not UTF-8 text";
    }
    const std::string_view character = utf8.substr(i, length);
    if (!ini::Utf8ToCp1251(character))
      return "holds \"" + std::string(character) + "\", a character that Windows-1251 lacks";
    i += length;
  }
  return "is not UTF-8 text";
}

class ImportPlanner {
 public:
  ImportPlanner(const FileSnapshot& file, const TableEdits& edits, const ImportOptions& options)
      : file_(file), edits_(edits), options_(options) {}

  EditPlan Plan() {
    // The things' rows as the file holds them, read on a few threads at once: the reading of
    // every row is what a large table's plan spends most of its time on. A row whose every cell
    // is the text the file holds changes nothing, unless a picture may come for it: that too is
    // found here. The rows are read a block at a time, so that what is read for them costs a
    // block (about 0.9 MB), not the table.
    const std::size_t count = edits_.RowCount();
    constexpr std::size_t kBlock = 1024;
    constexpr std::size_t kRowsPerPart = 256;
    std::vector<TableEdits::Row> rows;
    std::vector<ThingRow> current;
    std::vector<char> asStored;
    // The line of the first row naming each thing of the file (kNotSeen before one does); the
    // rows of things it lacks by their identifiers as the file compares them.
    constexpr std::size_t kNotSeen = static_cast<std::size_t>(-1);
    std::vector<std::size_t> firstLineOf(file_.Sections().size(), kNotSeen);
    std::unordered_map<std::string, std::size_t> firstLineOfNew;
    for (std::size_t blockStart = 0; blockStart < count; blockStart += kBlock) {
      const std::size_t blockSize = std::min(kBlock, count - blockStart);
      rows.assign(blockSize, TableEdits::Row{});
      current.assign(blockSize, ThingRow{});
      asStored.assign(blockSize, false);
      ini::InParts(blockSize, kRowsPerPart, [&](std::size_t, std::size_t begin, std::size_t end) {
        for (std::size_t at = begin; at < end; ++at) {
          rows[at] = edits_.RowAt(blockStart + at);
          if (const SnapshotSection* section = file_.Find(rows[at].identifier)) {
            current[at] = RowOf(*section);
            asStored[at] = !options_.pictureFor && CellsAsStored(rows[at], current[at]);
          }
        }
      });
      for (std::size_t at = 0; at < blockSize; ++at) {
        const TableEdits::Row& row = rows[at];
        const SnapshotSection* section = current[at].section;
        std::size_t& first =
            section != nullptr
                ? firstLineOf[static_cast<std::size_t>(section - file_.Sections().data())]
                : firstLineOfNew.try_emplace(ini::FoldCase(ini::TrimBlanks(row.identifier)), kNotSeen).first->second;
        if (first != kNotSeen) {
          Refuse(row.place, ColumnName(kIdentifierColumn),
                 Shown(row.identifier) + " appears again: first on line " + std::to_string(first));
          continue;
        }
        first = row.place.line;
        if (section != nullptr) {
          if (!asStored[at]) PlanExisting(row, current[at]);
        } else if (!options_.create) {
          RefuseUnknown(row);
        } else if (auto problem = IdentifierProblem(row.identifier)) {
          Refuse(row.place, ColumnName(kIdentifierColumn), *problem);
        } else {
          PlanNew(row);
        }
      }
    }
    if (!refusals_.empty()) throw RefusedEdits(std::move(refusals_));
    AssignFreshIds();
    return std::move(plan_);
  }

 private:
  // What a cell writes (as typed, or an integer in decimal) and what the file then gives back.
  struct Settled {
    std::string after;
    std::string stored;
  };

  void Refuse(CellPlace place, std::string column, std::string message) {
    refusals_.push_back({place, std::move(column), std::move(message)});
  }

  void RefuseUnknown(const TableEdits::Row& row) {
    if (candidates_.empty()) {
      for (const SnapshotSection& section : file_.Sections()) candidates_.push_back(section.name);
    }
    std::string message = "no thing " + Shown(row.identifier) + " in the file";
    if (const auto nearest = NearestName(row.identifier, candidates_))
      message += "; did you mean " + Shown(*nearest) + "?";
    Refuse(row.place, ColumnName(kIdentifierColumn), message);
  }

  std::optional<Settled> Settle(const TableEdits::Row& row, std::size_t column, std::string_view text) {
    const ThingColumn& info = ThingColumns()[column];
    if (info.kind == ColumnKind::Integer) {
      const auto value = IntegerOf(ReadsAs(text));
      if (!value) {
        Refuse(row.PlaceOf(column), ColumnName(column), Shown(text) + " is not a whole number");
        return std::nullopt;
      }
      return Settled{std::to_string(*value), std::to_string(*value)};
    }
    if (auto problem = ValueProblem(text)) {
      Refuse(row.PlaceOf(column), ColumnName(column), *problem);
      return std::nullopt;
    }
    const bool stat = column >= kFirstStatColumn && column < kImageIdColumn;
    if (options_.strict && stat && !IntegerOf(ReadsAs(text))) {
      Refuse(row.PlaceOf(column), ColumnName(column),
             Shown(text) + " does not read as a number by the integer text rule (--strict)");
      return std::nullopt;
    }
    return Settled{std::string(ReadsAs(text)), std::string(text)};
  }

  std::optional<std::string> GivenPicture(const TableEdits::Row& row) {
    if (!options_.pictureFor) return std::nullopt;
    try {
      return options_.pictureFor(row.identifier);
    } catch (const std::exception& error) {
      Refuse(row.place, "picture", error.what());
      return std::nullopt;
    }
  }

  // Whether a cell's text is what the file holds: the value the file gives back, or a text that
  // reads back as it; or empty where the section lacks the key.
  static bool AsStored(std::string_view text, const std::optional<std::string_view>& stored) {
    return stored ? ReadsTheSame(text, *stored) : text.empty();
  }

  // Whether each cell given is as stored.
  static bool CellsAsStored(const TableEdits::Row& row, const ThingRow& current) {
    for (std::size_t column = 1; column < kColumnCount; ++column) {
      const auto text = row.CellText(column);
      if (text && !AsStored(*text, current.cells[column])) return false;
    }
    return true;
  }

  void PlanExisting(const TableEdits::Row& row, const ThingRow& current) {
    const SnapshotSection& section = *current.section;
    ThingEdit edit;
    edit.identifier = std::string(section.name);
    std::optional<std::int32_t> imageIdAfter;
    for (std::size_t column = 1; column < kColumnCount; ++column) {
      const auto given = row.CellText(column);
      if (!given) continue;
      const std::string_view text = *given;
      const auto& stored = current.cells[column];
      if (AsStored(text, stored)) continue;
      const auto settled = Settle(row, column, text);
      if (!settled || (stored && *stored == settled->after)) continue;
      // An integer the file holds in another form ("$3D73", "007") is the same integer.
      if (stored && ThingColumns()[column].kind == ColumnKind::Integer &&
          IntegerOf(*stored) == IntegerOf(settled->after)) {
        continue;
      }
      if (column == kImageIdColumn) imageIdAfter = IntegerOf(settled->after);
      edit.keys.push_back({ColumnName(column), stored ? std::optional<std::string>(*stored) : std::nullopt,
                           settled->after, settled->stored});
    }
    const std::optional<std::string> given = GivenPicture(row);
    if (given || imageIdAfter) {
      const ThingPicture before = PictureOf(section);
      const std::int32_t imageId = imageIdAfter.value_or(before.imageId);
      if (given && imageId != 0) {
        Refuse(row.place, "picture",
               "a picture is given for a thing with the stock picture " + std::to_string(imageId) +
                   ": set its ImageID to 0");
      } else if (given && !(before.imageId == 0 && before.bytes == *given)) {
        edit.picture = ThingEdit::PictureWrite::Custom;
        edit.pictureBytes = *given;
        edit.pictureBefore = PictureSummary(before);
        edit.pictureAfter = PictureSummary({0, *given});
      }
      FollowImageIdChange(edit, before, imageId);
    }
    if (!edit.keys.empty() || edit.picture != ThingEdit::PictureWrite::None) plan_.things.push_back(std::move(edit));
  }

  void PlanNew(const TableEdits::Row& row) {
    ThingEdit edit;
    edit.identifier = std::string(row.identifier);
    edit.added = true;
    bool settledAll = true;
    std::int32_t imageId = 0;
    for (std::size_t column = 1; column < kColumnCount; ++column) {
      std::optional<std::string_view> text = row.CellText(column);
      if (text && text->empty()) text.reset();
      Settled settled;
      if (text) {
        auto given = Settle(row, column, *text);
        if (!given) {
          settledAll = false;
          continue;
        }
        settled = std::move(*given);
        if (column == kIdColumn) givenIds_.insert(*IntegerOf(settled.after));
      } else if (column == kNameColumn) {
        settled = {std::string(kNewThingName), std::string(kNewThingName)};
      } else if (column != kIdColumn) {
        settled = {"0", "0"};  // the ID comes from the ID rule once every row is known
      }
      if (column == kImageIdColumn) imageId = *IntegerOf(settled.after);
      edit.keys.push_back({ColumnName(column), std::nullopt, settled.after, settled.stored});
    }
    const std::optional<std::string> given = GivenPicture(row);
    if (given && imageId != 0) {
      Refuse(row.place, "picture",
             "a picture is given for a thing with the stock picture " + std::to_string(imageId) +
                 ": set its ImageID to 0");
    }
    if (!settledAll) return;
    edit.picture = imageId != 0 ? ThingEdit::PictureWrite::Stock : ThingEdit::PictureWrite::Custom;
    edit.pictureBytes = imageId != 0 ? std::string() : given.value_or(std::string());
    edit.pictureAfter = PictureSummary({imageId, edit.pictureBytes});
    const auto id = row.CellText(kIdColumn);
    if (!id || id->empty()) needFreshId_.push_back(plan_.things.size());
    plan_.things.push_back(std::move(edit));
  }

  void AssignFreshIds() {
    if (needFreshId_.empty()) return;
    std::unordered_set<std::int32_t> inUse = givenIds_;
    for (const SnapshotSection& section : file_.Sections()) {
      const std::optional<std::string_view> id = RowOf(section).cells[kIdColumn];
      inUse.insert(id ? IntegerOf(*id).value_or(0) : 0);
    }
    std::int32_t next = options_.idStart ? options_.idStart() : 0;
    for (const std::size_t index : needFreshId_) {
      const std::int32_t id = FirstFreeThingID(next, inUse);
      inUse.insert(id);
      next = id == std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::min() : id + 1;
      KeyEdit& key = plan_.things[index].keys[kIdColumn - 1];
      key.after = key.stored = std::to_string(id);
    }
  }

  const FileSnapshot& file_;
  const TableEdits& edits_;
  const ImportOptions& options_;
  EditPlan plan_;
  std::vector<Refusal> refusals_;
  std::vector<std::string_view> candidates_;
  std::vector<std::size_t> needFreshId_;
  std::unordered_set<std::int32_t> givenIds_;
};

}  // namespace

namespace {

// The things table column of each heading; refuses (throwing RefusedEdits) unknown and repeated
// headings and a table without an Identifier column.
std::vector<std::optional<std::size_t>> ColumnsOfHeadings(const TextTable& table,
                                                          std::array<bool, kColumnCount>& hasColumn) {
  std::vector<Refusal> refusals;
  std::vector<std::optional<std::size_t>> columnOf(table.headings.size());
  std::vector<std::string_view> names;
  for (const ThingColumn& column : ThingColumns()) names.push_back(column.name);
  for (std::size_t i = 0; i < table.headings.size(); ++i) {
    const std::string& heading = table.headings[i];
    const auto column = FindColumn(heading);
    if (!column) {
      std::string message = "unknown column " + Shown(heading);
      if (const auto nearest = NearestName(heading, names)) message += "; did you mean " + std::string(*nearest) + "?";
      refusals.push_back({table.headingPlaces[i], "", message});
    } else if (hasColumn[*column]) {
      refusals.push_back({table.headingPlaces[i], "", "the column " + ColumnName(*column) + " appears twice"});
    } else {
      hasColumn[*column] = true;
      columnOf[i] = column;
    }
  }
  if (!hasColumn[kIdentifierColumn]) refusals.push_back({{1, 0}, "", "the table has no Identifier column"});
  if (!refusals.empty()) throw RefusedEdits(std::move(refusals));
  return columnOf;
}

// The bytes the record's given cells take in UTF-8: at least what they take converted.
std::size_t GivenBytes(const TableRecord& record, std::size_t headings) {
  std::size_t bytes = 0;
  for (std::size_t i = 0; i < record.cells.size() && i < headings; ++i) {
    if (record.cells[i].given) bytes += record.cells[i].text.size();
  }
  return bytes;
}

// Converts the record's given cells into the file's code page: each a Cell from newCell(), its
// text written into the arena at byteAt (which it advances; the arena has room for GivenBytes),
// the cells in the record's order. Cells that cannot be written and a row without an identifier are
// refused into `refused`.
template <class NewCell>
void ConvertRecord(const TableRecord& record, const std::vector<std::optional<std::size_t>>& columnOf,
                   std::string& arena, std::size_t& byteAt, NewCell&& newCell, std::vector<Refusal>& refused) {
  bool hasIdentifier = false;
  CellPlace identifierPlace{record.line, 0};
  for (std::size_t i = 0; i < record.cells.size() && i < columnOf.size(); ++i) {
    if (columnOf[i] == kIdentifierColumn && record.cells[i].place.line != 0) identifierPlace = record.cells[i].place;
  }
  for (std::size_t i = 0; i < record.cells.size() && i < columnOf.size(); ++i) {
    const TableCell& cell = record.cells[i];
    if (!cell.given) continue;
    const std::size_t column = *columnOf[i];
    const CellPlace place = cell.place.line != 0 ? cell.place : CellPlace{record.line, 0};
    TableEdits::Cell& stored = newCell();
    stored.column = static_cast<std::uint8_t>(column);
    stored.line = static_cast<std::uint32_t>(place.line);
    stored.placeColumn = static_cast<std::uint32_t>(place.column);
    stored.offset = byteAt;
    stored.size = 0;
    const auto converted = Utf8ToFileText(cell.text);
    if (!converted) {
      refused.push_back({place, ColumnName(column), UnwritableCharacterMessage(cell.text)});
      continue;
    }
    std::copy(converted->begin(), converted->end(), arena.begin() + static_cast<std::ptrdiff_t>(byteAt));
    stored.size = static_cast<std::uint32_t>(converted->size());
    byteAt += converted->size();
    hasIdentifier = hasIdentifier || (column == kIdentifierColumn && !converted->empty());
  }
  if (!hasIdentifier)
    refused.push_back({identifierPlace, ColumnName(kIdentifierColumn), "a row without an identifier"});
}

// Sorts a row's cells into column order, for the plan to find them.
void InColumnOrder(std::span<TableEdits::Cell> cells) {
  std::sort(cells.begin(), cells.end(),
            [](const TableEdits::Cell& x, const TableEdits::Cell& y) { return x.column < y.column; });
}

}  // namespace

TableEdits EditsFromTable(const TextTable& table) {
  TableEdits edits;
  const std::vector<std::optional<std::size_t>> columnOf = ColumnsOfHeadings(table, edits.hasColumn);

  // Each record converted on its own, on a few parts at once, into the one arena: the arena and
  // the cells are sized first (a Windows-1251 text is never longer than its UTF-8), so that no
  // part grows or copies what another wrote. The refusals are kept in record order.
  const std::size_t count = table.records.size();
  constexpr std::size_t kRecordsPerPart = 1000;
  const std::size_t parts = ini::PartCount(count, kRecordsPerPart);
  std::vector<std::size_t> cellsBefore(parts + 1, 0);
  std::vector<std::size_t> bytesBefore(parts + 1, 0);
  ini::InParts(count, kRecordsPerPart, [&](std::size_t part, std::size_t begin, std::size_t end) {
    for (std::size_t at = begin; at < end; ++at) {
      const TableRecord& record = table.records[at];
      for (std::size_t i = 0; i < record.cells.size() && i < columnOf.size(); ++i) {
        if (record.cells[i].given) ++cellsBefore[part + 1];
      }
      bytesBefore[part + 1] += GivenBytes(record, columnOf.size());
    }
  });
  for (std::size_t part = 0; part < parts; ++part) {
    cellsBefore[part + 1] += cellsBefore[part];
    bytesBefore[part + 1] += bytesBefore[part];
  }
  edits.arena_.resize(bytesBefore[parts]);
  edits.cells_.resize(cellsBefore[parts]);
  edits.rowStarts_.resize(count + 1);
  edits.rowStarts_[count] = cellsBefore[parts];
  std::vector<std::vector<Refusal>> refusalsOf(parts);
  ini::InParts(count, kRecordsPerPart, [&](std::size_t part, std::size_t begin, std::size_t end) {
    std::size_t cellAt = cellsBefore[part];
    std::size_t byteAt = bytesBefore[part];
    for (std::size_t at = begin; at < end; ++at) {
      const std::size_t first = cellAt;
      edits.rowStarts_[at] = first;
      ConvertRecord(
          table.records[at], columnOf, edits.arena_, byteAt,
          [&]() -> TableEdits::Cell& { return edits.cells_[cellAt++]; }, refusalsOf[part]);
      InColumnOrder(std::span<TableEdits::Cell>(edits.cells_).subspan(first, cellAt - first));
    }
  });
  std::vector<Refusal> refusals;
  for (std::vector<Refusal>& refused : refusalsOf) {
    for (Refusal& refusal : refused) refusals.push_back(std::move(refusal));
  }
  // A row without an identifier is refused, so every row is kept from here on.
  if (!refusals.empty()) throw RefusedEdits(std::move(refusals));
  return edits;
}

TableEdits EditsFromDelimited(std::string text, std::optional<char> delimiter) {
  TableEdits edits;
  // Offsets and lines of 32 bits each: a table read whole for an import is far smaller.
  if (text.size() > std::numeric_limits<std::uint32_t>::max()) {
    throw TableSyntaxError({1, 0}, "the table is larger than 4 GB");
  }
  edits.text_ = std::make_shared<const std::string>(std::move(text));
  edits.records_.emplace(*edits.text_, delimiter);
  DelimitedRecords& records = *edits.records_;
  TableRecord record;
  TextTable headings;
  if (!records.Next(record)) throw TableSyntaxError({1, 0}, "the table is empty: it needs a heading line");
  TakeHeadings(record, headings);
  edits.columnOf_ = ColumnsOfHeadings(headings, edits.hasColumn);
  // Every record read once, to find what is refused and where each begins; its cells are read
  // again when the plan asks for its row.
  // Room for a record a line, reserved once: no list of starts grows by copying itself.
  const std::string_view all = *edits.text_;
  std::size_t lineEnds = 0;
  for (std::size_t at = 0; at < all.size(); ++at) {
    if (all[at] == '\n' || (all[at] == '\r' && (at + 1 == all.size() || all[at + 1] != '\n'))) ++lineEnds;
  }
  edits.recordStarts_.reserve(lineEnds + 1);
  edits.recordLines_.reserve(lineEnds + 1);
  std::vector<Refusal> refusals;
  std::string arena;
  std::vector<TableEdits::Cell> cells;
  for (DelimitedRecords::Start start = records.Here(); records.Next(record); start = records.Here()) {
    RequireHeadingWidth(record, headings.headings.size());
    edits.recordStarts_.push_back(static_cast<std::uint32_t>(start.offset));
    edits.recordLines_.push_back(static_cast<std::uint32_t>(start.line));
    arena.resize(GivenBytes(record, edits.columnOf_.size()));
    cells.clear();
    std::size_t byteAt = 0;
    ConvertRecord(
        record, edits.columnOf_, arena, byteAt, [&]() -> TableEdits::Cell& { return cells.emplace_back(); }, refusals);
  }
  if (!refusals.empty()) throw RefusedEdits(std::move(refusals));
  return edits;
}

std::optional<std::string_view> TableEdits::Row::CellText(std::size_t column) const {
  for (const Cell& cell : cells_) {
    if (cell.column == column) return arena_.substr(cell.offset, cell.size);
    if (cell.column > column) break;
  }
  return std::nullopt;
}

CellPlace TableEdits::Row::PlaceOf(std::size_t column) const {
  for (const Cell& cell : cells_) {
    if (cell.column == column) return {cell.line, cell.placeColumn};
  }
  return {};
}

std::size_t TableEdits::RowCount() const {
  if (text_) return recordStarts_.size();
  return rowStarts_.empty() ? 0 : rowStarts_.size() - 1;
}

TableEdits::Row TableEdits::RowAt(std::size_t index) const {
  Row row;
  if (text_) {
    // A record of the table's text, read and converted again: its cells are the row's own.
    auto owned = std::make_shared<RowCells>();
    TableRecord record;
    records_->ReadAt({recordStarts_[index], recordLines_[index]}, record);
    owned->arena.resize(GivenBytes(record, columnOf_.size()));
    std::size_t byteAt = 0;
    std::vector<Refusal> refused;
    ConvertRecord(
        record, columnOf_, owned->arena, byteAt, [&]() -> Cell& { return owned->cells.emplace_back(); }, refused);
    InColumnOrder(owned->cells);
    row.arena_ = owned->arena;
    row.cells_ = owned->cells;
    row.owned_ = std::move(owned);
  } else {
    row.arena_ = arena_;
    row.cells_ = std::span<const Cell>(cells_).subspan(rowStarts_[index], rowStarts_[index + 1] - rowStarts_[index]);
  }
  row.identifier = *row.CellText(kIdentifierColumn);
  row.place = row.PlaceOf(kIdentifierColumn);
  return row;
}

EditPlan PlanImport(const FileSnapshot& file, const TableEdits& edits, const ImportOptions& options) {
  return ImportPlanner(file, edits, options).Plan();
}

std::pair<TableEdits, FileSnapshot> ReadEditsAndFile(const std::function<TableEdits()>& readEdits,
                                                     const std::string& fileName, FileSnapshot::Missing missing) {
  auto file = std::async(std::launch::async, [&] { return FileSnapshot::Read(fileName, missing); });
  TableEdits edits;
  try {
    edits = readEdits();
  } catch (...) {
    file.wait();
    throw;
  }
  return {std::move(edits), file.get()};
}

}  // namespace tolvek::sheet
