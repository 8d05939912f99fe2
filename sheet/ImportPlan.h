#pragma once
// A table of things brought into a things file: what changes, and what is refused.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sheet/EditPlan.h"
#include "sheet/FileSnapshot.h"
#include "sheet/Refusal.h"
#include "sheet/TextTable.h"
#include "sheet/ThingColumns.h"

namespace tolvek::sheet {

// The rows of a table in the file's code page, each given cell with its place. The texts of all
// cells lie in one arena and a row holds only the cells it was given, so a row of one cell costs
// one cell (24 bytes and its text), not one of every column.
class TableEdits {
 public:
  struct Cell {
    std::uint64_t offset = 0;  // of the text in the arena
    std::uint32_t size = 0;
    std::uint32_t line = 0;  // the place, as CellPlace
    std::uint32_t placeColumn = 0;
    std::uint8_t column = 0;  // of the things table
  };

  // One row as the plan reads it; valid while the edits are.
  class Row {
   public:
    std::string_view identifier;  // Windows-1251
    CellPlace place;              // of the identifier cell

    // The text of the column's cell; nothing: the row has no cell there.
    std::optional<std::string_view> CellText(std::size_t column) const;
    // The place of the column's cell; line 0 when the row has none.
    CellPlace PlaceOf(std::size_t column) const;

   private:
    friend class TableEdits;
    const TableEdits* edits_ = nullptr;
    std::size_t first_ = 0;
    std::size_t end_ = 0;
  };

  std::size_t RowCount() const { return rowStarts_.empty() ? 0 : rowStarts_.size() - 1; }
  Row RowAt(std::size_t index) const;

  std::array<bool, kColumnCount> hasColumn{};

 private:
  friend TableEdits EditsFromTable(const TextTable& table);
  std::string arena_;
  std::vector<Cell> cells_;             // row by row, each row's in column order
  std::vector<std::size_t> rowStarts_;  // the first cell of each row, and one past the last
};

// Converts a UTF-8 table into the file's code page. Refuses (throwing RefusedEdits) unknown and
// repeated headings, a table without an Identifier column, and cells that hold a character
// Windows-1251 lacks.
TableEdits EditsFromTable(const TextTable& table);

struct ImportOptions {
  bool create = false;  // rows of identifiers the file lacks become new things
  bool strict = false;  // stat texts must read as numbers by the integer text rule
  // The custom picture given for a thing, if any; throws, with a message naming the file, when
  // it is there but cannot be read. Unset: no pictures are given.
  std::function<std::optional<std::string>(std::string_view identifier)> pictureFor;
  // Where new thing IDs start (the ID rule's clock start); asked once, when a thing is added.
  std::function<std::int32_t()> idStart;
};

// What importing the table into that version of the file changes. A cell whose text the file
// already holds changes nothing, nor does an ID, Type or ImageID of the same integer value; an
// empty cell where the section lacks the key changes nothing (for a new thing it stands for the
// new thing's value); things the table does not name are left alone. Throws RefusedEdits listing
// every refusal: identifiers the file lacks (without `create`), repeated identifiers, texts that
// cannot be written, integers (ID, Type, ImageID) and, with `strict`, stats that the integer
// text rule does not read as a number, a picture given for a thing with a stock picture, and
// pictures that cannot be read.
EditPlan PlanImport(const FileSnapshot& file, const TableEdits& edits, const ImportOptions& options);

}  // namespace tolvek::sheet
