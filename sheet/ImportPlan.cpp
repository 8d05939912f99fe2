// SPDX-License-Identifier: GPL-3.0-or-later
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
#include "sheet/GarbledText.h"
#include "sheet/InParts.h"
#include "sheet/NearestName.h"
#include "sheet/NumberCells.h"
#include "sheet/RussianHeadings.h"
#include "sheet/ShownText.h"
#include "sheet/StoredText.h"
#include "sheet/ThingRows.h"

namespace tolvek::sheet {
namespace {

std::string ColumnName(std::size_t column) { return std::string(ThingColumns()[column].name); }

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// Why a UTF-8 cell cannot become Windows-1251 text: the first character the code page lacks,
// or text that is not UTF-8 at all.
Refusal UnwritableCell(CellPlace place, std::string column, std::string_view utf8) {
  if (utf8.find(kReplacementCharacter) != std::string_view::npos) {
    Refusal refusal = MakeRefusal(place, column, Refusal::Kind::ReplacementCharacter,
                                  "holds U+FFFD, the mark a program leaves for a character it could not read: the text "
                                  "was garbled before it came here");
    refusal.text = std::string(utf8);
    return refusal;
  }
  const auto notUtf8 = [&] { return MakeRefusal(place, column, Refusal::Kind::NotUtf8, "is not UTF-8 text"); };
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || i + length > utf8.size()) return notUtf8();
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(utf8[i + k]) & 0xC0) != 0x80) return notUtf8();
    }
    const std::string_view character = utf8.substr(i, length);
    if (!ini::Utf8ToCp1251(character)) {
      Refusal refusal = MakeRefusal(place, column, Refusal::Kind::UnwritableCharacter,
                                    "holds \"" + std::string(character) + "\", a character that Windows-1251 lacks");
      refusal.text = std::string(character);
      return refusal;
    }
    i += length;
  }
  return notUtf8();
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
          Refusal& refusal = Refuse(row.place, ColumnName(kIdentifierColumn), Refusal::Kind::RepeatedRow,
                                    Shown(row.identifier) + " appears again: first on line " + std::to_string(first));
          refusal.text = FileTextToUtf8(row.identifier);
          refusal.number = static_cast<std::int64_t>(first);
          continue;
        }
        first = row.place.line;
        if (section != nullptr) {
          if (!asStored[at]) PlanExisting(row, current[at]);
        } else if (!options_.create) {
          RefuseUnknown(row);
        } else if (auto problem = IdentifierProblem(row.identifier)) {
          Refusal& refusal =
              Refuse(row.place, ColumnName(kIdentifierColumn), Refusal::Kind::BadIdentifier, EnglishText(*problem));
          refusal.text = FileTextToUtf8(row.identifier);
          refusal.problem = problem;
        } else if (!options_.force && Garbled(row, kIdentifierColumn, row.identifier)) {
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

  Refusal& Refuse(CellPlace place, std::string column, Refusal::Kind kind, std::string message) {
    return refusals_.emplace_back(MakeRefusal(place, std::move(column), kind, std::move(message)));
  }

  void RefuseUnknown(const TableEdits::Row& row) {
    if (candidates_.empty()) {
      for (const SnapshotSection& section : file_.Sections()) candidates_.push_back(section.name);
    }
    std::string message = "no thing " + Shown(row.identifier) + " in the file";
    const auto nearest = NearestName(row.identifier, candidates_);
    if (nearest) message += "; did you mean " + Shown(*nearest) + "?";
    Refusal& refusal = Refuse(row.place, ColumnName(kIdentifierColumn), Refusal::Kind::UnknownThing, message);
    refusal.text = FileTextToUtf8(row.identifier);
    if (nearest) refusal.nearest = FileTextToUtf8(*nearest);
  }

  void RefuseStockPicture(const TableEdits::Row& row, std::int32_t imageId) {
    Refuse(
        row.place, "picture", Refusal::Kind::PictureForStockThing,
        "a picture is given for a thing with the stock picture " + std::to_string(imageId) + ": set its ImageID to 0")
        .number = imageId;
  }

  std::optional<Settled> Settle(const TableEdits::Row& row, std::size_t column, std::string_view text) {
    const ThingColumn& info = ThingColumns()[column];
    if (!options_.force && Garbled(row, column, text)) return std::nullopt;
    if (info.kind == ColumnKind::Integer) {
      auto value = IntegerOf(ReadsAs(text));
      if (!value && !SettleNumber(row, column, text, value)) return std::nullopt;
      if (!value && column == kTypeColumn) value = TypeNamed(row, text);
      if (!value) {
        if (column != kTypeColumn) {
          Refuse(row.PlaceOf(column), ColumnName(column), Refusal::Kind::NotWholeNumber,
                 Shown(text) + " is not a whole number")
              .text = FileTextToUtf8(text);
        }
        return std::nullopt;
      }
      return Settled{std::to_string(*value), std::to_string(*value)};
    }
    if (auto problem = ValueProblem(text)) {
      Refusal& refusal =
          Refuse(row.PlaceOf(column), ColumnName(column), Refusal::Kind::BadValue, EnglishText(*problem));
      refusal.text = FileTextToUtf8(text);
      refusal.problem = problem;
      return std::nullopt;
    }
    const bool stat = column >= kFirstStatColumn && column < kImageIdColumn;
    if (stat && !IntegerOf(ReadsAs(text))) {
      std::optional<std::int32_t> value;
      if (!SettleNumber(row, column, text, value)) return std::nullopt;
      if (value) return Settled{std::to_string(*value), std::to_string(*value)};
    }
    if (options_.strict && stat && !IntegerOf(ReadsAs(text))) {
      Refuse(row.PlaceOf(column), ColumnName(column), Refusal::Kind::NotANumberWhenStrict,
             Shown(text) + " does not read as a number by the integer text rule (--strict)")
          .text = FileTextToUtf8(text);
      return std::nullopt;
    }
    return Settled{std::string(ReadsAs(text)), std::string(text)};
  }

  // A cell of a number key that the integer text rule does not read, read as a spreadsheet's
  // number ("4.0", "1e2"): its value when it is a whole one of 32 bits. False, after refusing
  // it, for a number that is not.
  bool SettleNumber(const TableEdits::Row& row, std::size_t column, std::string_view text,
                    std::optional<std::int32_t>& value) {
    const NumberCell number = ReadNumberCell(ReadsAs(text));
    switch (number.reading) {
      case NumberCell::Reading::NotANumber: return true;
      case NumberCell::Reading::Whole: value = number.value; return true;
      case NumberCell::Reading::NotWhole:
        Refuse(row.PlaceOf(column), ColumnName(column), Refusal::Kind::NotWholeNumber,
               Shown(text) + " is not a whole number")
            .text = FileTextToUtf8(text);
        return false;
      case NumberCell::Reading::BeyondRange: break;
    }
    Refuse(row.PlaceOf(column), ColumnName(column), Refusal::Kind::BeyondIntegerRange,
           Shown(text) + " is beyond the whole numbers of 32 bits (-2147483648 to 2147483647)")
        .text = FileTextToUtf8(text);
    return false;
  }

  // The type a Type cell names that is no number; refuses it when it names none.
  std::optional<std::int32_t> TypeNamed(const TableEdits::Row& row, std::string_view text) {
    const std::string name = FileTextToUtf8(ReadsAs(text));
    std::optional<std::int32_t> id = UnknownTypeNumber(name);
    std::string why = "is not a whole number";
    if (!id && options_.typeIdNamed) {
      try {
        id = options_.typeIdNamed(name);
        why = "is neither a whole number nor the name of a type of the catalogue";
      } catch (const std::exception& error) {
        why = "is not a whole number, and the type names could not be read: " + std::string(error.what());
      }
    }
    if (!id) {
      Refuse(row.PlaceOf(kTypeColumn), ColumnName(kTypeColumn),
             options_.typeIdNamed ? Refusal::Kind::UnknownTypeName : Refusal::Kind::NotWholeNumber,
             Shown(text) + " " + why)
          .text = options_.typeIdNamed ? name : FileTextToUtf8(text);
    }
    return id;
  }

  // Refuses a cell that looks garbled by a program that read the table in the wrong code page.
  bool Garbled(const TableEdits::Row& row, std::size_t column, std::string_view text) {
    Refusal::Kind kind = Refusal::Kind::Other;
    std::string why;
    if (LooksLikeUtf8ReadAsCp1251(text)) {
      kind = Refusal::Kind::Utf8ReadAsCp1251;
      // Its bytes are the UTF-8 of what it was.
      why = "looks like UTF-8 read as Windows-1251 (as UTF-8 it reads " + Escaped(text, TextBytes::Utf8) +
            "): --encoding utf-8 reads a table that is UTF-8, --force takes the cell as it is";
    } else if (LooksLikeLostLetters(text) && LettersWereThere(row, column)) {
      kind = Refusal::Kind::QuestionMarks;
      why =
          "looks like Cyrillic replaced by \"?\" where the file holds Cyrillic: save the table as UTF-8 "
          "again, or --force takes the cell as it is";
    } else {
      return false;
    }
    Refuse(column == kIdentifierColumn ? row.place : row.PlaceOf(column), ColumnName(column), kind,
           Shown(text) + " " + why)
        .text = FileTextToUtf8(text);
    return true;
  }

  // Whether the cell stands where the file holds Cyrillic: in the thing's value of the key, or,
  // for a key or thing the file lacks, anywhere in the file.
  bool LettersWereThere(const TableEdits::Row& row, std::size_t column) {
    if (column != kIdentifierColumn) {
      if (const SnapshotSection* section = file_.Find(row.identifier)) {
        if (const auto stored = RowOf(*section).cells[column]) return HoldsCyrillic(*stored);
      }
    }
    if (!fileHoldsCyrillic_) fileHoldsCyrillic_ = HoldsCyrillic(file_.Bytes());
    return *fileHoldsCyrillic_;
  }

  std::optional<std::string> GivenPicture(const TableEdits::Row& row) {
    if (!options_.pictureFor) return std::nullopt;
    try {
      return options_.pictureFor(row.identifier);
    } catch (const std::exception& error) {
      Refuse(row.place, "picture", Refusal::Kind::PictureUnreadable, error.what()).cause = std::current_exception();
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
        RefuseStockPicture(row, imageId);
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
    if (given && imageId != 0) RefuseStockPicture(row, imageId);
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
  std::optional<bool> fileHoldsCyrillic_;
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
    const auto column = FindColumnOfHeading(heading);
    if (!column) {
      // The heading as the table gave it, in UTF-8.
      std::string message = "unknown column " + Shown(heading, TextBytes::Utf8);
      const auto nearest = NearestName(heading, names);
      if (nearest) message += "; did you mean " + std::string(*nearest) + "?";
      Refusal& refusal =
          refusals.emplace_back(MakeRefusal(table.headingPlaces[i], "", Refusal::Kind::UnknownColumn, message));
      refusal.text = heading;
      if (nearest) refusal.nearest = std::string(*nearest);
    } else if (hasColumn[*column]) {
      std::string message = "the column " + ColumnName(*column) + " appears twice";
      if (heading != ColumnName(*column)) message += " (here as " + Shown(heading, TextBytes::Utf8) + ")";
      refusals.emplace_back(MakeRefusal(table.headingPlaces[i], "", Refusal::Kind::RepeatedColumn, message)).text =
          ColumnName(*column);
    } else {
      hasColumn[*column] = true;
      columnOf[i] = column;
    }
  }
  if (!hasColumn[kIdentifierColumn]) {
    refusals.push_back(
        MakeRefusal({1, 0}, "", Refusal::Kind::NoIdentifierColumn, "the table has no Identifier column"));
  }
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
      refused.push_back(UnwritableCell(place, ColumnName(column), cell.text));
      continue;
    }
    std::copy(converted->begin(), converted->end(), arena.begin() + static_cast<std::ptrdiff_t>(byteAt));
    stored.size = static_cast<std::uint32_t>(converted->size());
    byteAt += converted->size();
    hasIdentifier = hasIdentifier || (column == kIdentifierColumn && !converted->empty());
  }
  if (!hasIdentifier)
    refused.push_back(MakeRefusal(identifierPlace, ColumnName(kIdentifierColumn), Refusal::Kind::NoIdentifier,
                                  "a row without an identifier"));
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
    throw TableSyntaxError({1, 0}, TableSyntax::TooLarge);
  }
  edits.text_ = std::make_shared<const std::string>(std::move(text));
  edits.records_.emplace(*edits.text_, delimiter);
  DelimitedRecords& records = *edits.records_;
  TableRecord record;
  TextTable headings;
  if (!records.Next(record)) throw TableSyntaxError({1, 0}, TableSyntax::EmptyTable);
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
