#include "sheet/ImportPlan.h"

#include <limits>
#include <unordered_map>
#include <unordered_set>

#include "ini/Cp1251.h"
#include "ini/IniText.h"
#include "model/Thing.h"
#include "model/ThingCodec.h"
#include "rules/ThingIdentifiers.h"
#include "sheet/CodePage.h"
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
    // found here.
    const std::vector<TableEdits::Row>& rows = edits_.rows;
    std::vector<ThingRow> current(rows.size());
    std::vector<std::string> folded(rows.size());
    std::vector<char> asStored(rows.size(), false);
    InParts(rows.size(), [&](std::size_t begin, std::size_t end) {
      for (std::size_t at = begin; at < end; ++at) {
        folded[at] = ini::FoldCase(ini::TrimBlanks(rows[at].identifier));
        if (const SnapshotSection* section = file_.Find(rows[at].identifier)) {
          current[at] = RowOf(*section);
          asStored[at] = !options_.pictureFor && CellsAsStored(rows[at], current[at]);
        }
      }
    });
    std::unordered_map<std::string, std::size_t> seen;
    for (std::size_t at = 0; at < rows.size(); ++at) {
      const TableEdits::Row& row = rows[at];
      const auto [first, fresh] = seen.try_emplace(std::move(folded[at]), row.place.line);
      if (!fresh) {
        Refuse(row.place, ColumnName(kIdentifierColumn),
               Shown(row.identifier) + " appears again: first on line " + std::to_string(first->second));
        continue;
      }
      if (current[at].section != nullptr) {
        if (!asStored[at]) PlanExisting(row, current[at]);
      } else if (!options_.create) {
        RefuseUnknown(row);
      } else if (auto problem = IdentifierProblem(row.identifier)) {
        Refuse(row.place, ColumnName(kIdentifierColumn), *problem);
      } else {
        PlanNew(row);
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

  std::optional<Settled> Settle(const TableEdits::Row& row, std::size_t column, const std::string& text) {
    const ThingColumn& info = ThingColumns()[column];
    if (info.kind == ColumnKind::Integer) {
      const auto value = IntegerOf(ReadsAs(text));
      if (!value) {
        Refuse(row.places[column], ColumnName(column), Shown(text) + " is not a whole number");
        return std::nullopt;
      }
      return Settled{std::to_string(*value), std::to_string(*value)};
    }
    if (auto problem = ValueProblem(text)) {
      Refuse(row.places[column], ColumnName(column), *problem);
      return std::nullopt;
    }
    const bool stat = column >= kFirstStatColumn && column < kImageIdColumn;
    if (options_.strict && stat && !IntegerOf(ReadsAs(text))) {
      Refuse(row.places[column], ColumnName(column),
             Shown(text) + " does not read as a number by the integer text rule (--strict)");
      return std::nullopt;
    }
    return Settled{std::string(ReadsAs(text)), text};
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
  static bool AsStored(const std::string& text, const std::optional<std::string_view>& stored) {
    return stored ? ReadsTheSame(text, *stored) : text.empty();
  }

  // Whether each cell given is as stored.
  static bool CellsAsStored(const TableEdits::Row& row, const ThingRow& current) {
    for (std::size_t column = 1; column < kColumnCount; ++column) {
      if (row.cells[column] && !AsStored(*row.cells[column], current.cells[column])) return false;
    }
    return true;
  }

  void PlanExisting(const TableEdits::Row& row, const ThingRow& current) {
    const SnapshotSection& section = *current.section;
    ThingEdit edit;
    edit.identifier = std::string(section.name);
    std::optional<std::int32_t> imageIdAfter;
    for (std::size_t column = 1; column < kColumnCount; ++column) {
      if (!row.cells[column]) continue;
      const std::string& text = *row.cells[column];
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
    edit.identifier = row.identifier;
    edit.added = true;
    bool settledAll = true;
    std::int32_t imageId = 0;
    for (std::size_t column = 1; column < kColumnCount; ++column) {
      std::optional<std::string> text = row.cells[column];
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
    if (!row.cells[kIdColumn] || row.cells[kIdColumn]->empty()) needFreshId_.push_back(plan_.things.size());
    plan_.things.push_back(std::move(edit));
  }

  void AssignFreshIds() {
    if (needFreshId_.empty()) return;
    std::unordered_set<std::int32_t> inUse = givenIds_;
    for (const ThingRow& row : RowsOf(file_)) {
      inUse.insert(row.cells[kIdColumn] ? IntegerOf(*row.cells[kIdColumn]).value_or(0) : 0);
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

TableEdits EditsFromTable(const TextTable& table) {
  TableEdits edits;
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
    } else if (edits.hasColumn[*column]) {
      refusals.push_back({table.headingPlaces[i], "", "the column " + ColumnName(*column) + " appears twice"});
    } else {
      edits.hasColumn[*column] = true;
      columnOf[i] = column;
    }
  }
  if (!edits.hasColumn[kIdentifierColumn]) refusals.push_back({{1, 0}, "", "the table has no Identifier column"});
  if (!refusals.empty()) throw RefusedEdits(std::move(refusals));

  // Each record converted on its own, on a few threads; the refusals kept in record order.
  const std::size_t count = table.records.size();
  edits.rows.resize(count);
  std::vector<std::vector<Refusal>> refusalsOf(count);
  InParts(count, [&](std::size_t begin, std::size_t end) {
    for (std::size_t at = begin; at < end; ++at) {
      const TableRecord& record = table.records[at];
      TableEdits::Row& row = edits.rows[at];
      std::vector<Refusal>& refused = refusalsOf[at];
      for (std::size_t i = 0; i < record.cells.size() && i < columnOf.size(); ++i) {
        const TableCell& cell = record.cells[i];
        const std::size_t column = *columnOf[i];
        row.places[column] = cell.place.line != 0 ? cell.place : CellPlace{record.line, 0};
        if (!cell.given) continue;
        auto converted = Utf8ToFileText(cell.text);
        if (!converted) {
          refused.push_back({row.places[column], ColumnName(column), UnwritableCharacterMessage(cell.text)});
          continue;
        }
        row.cells[column] = std::move(*converted);
      }
      row.place = row.places[kIdentifierColumn];
      if (!row.cells[kIdentifierColumn] || row.cells[kIdentifierColumn]->empty()) {
        if (row.place.line == 0) row.place = {record.line, 0};
        refused.push_back({row.place, ColumnName(kIdentifierColumn), "a row without an identifier"});
        continue;
      }
      row.identifier = *row.cells[kIdentifierColumn];
    }
  });
  for (std::vector<Refusal>& refused : refusalsOf) {
    for (Refusal& refusal : refused) refusals.push_back(std::move(refusal));
  }
  // A row without an identifier is refused, so every row is kept from here on.
  if (!refusals.empty()) throw RefusedEdits(std::move(refusals));
  return edits;
}

EditPlan PlanImport(const FileSnapshot& file, const TableEdits& edits, const ImportOptions& options) {
  return ImportPlanner(file, edits, options).Plan();
}

}  // namespace tolvek::sheet
