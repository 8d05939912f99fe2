// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A table of things brought into a things file: what changes, and what is refused.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sheet/CsvTable.h"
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
    std::string_view arena_;
    std::span<const Cell> cells_;        // in column order
    std::shared_ptr<const void> owned_;  // the cells of a row read again from the table's text
  };

  std::size_t RowCount() const;
  Row RowAt(std::size_t index) const;

  std::array<bool, kColumnCount> hasColumn{};

 private:
  friend TableEdits EditsFromTable(const TextTable& table);
  friend TableEdits EditsFromDelimited(std::string text, std::optional<char> delimiter);
  struct RowCells {
    std::string arena;
    std::vector<Cell> cells;
  };

  // The cells of every row, made from a table.
  std::string arena_;
  std::vector<Cell> cells_;             // row by row, each row's in column order
  std::vector<std::size_t> rowStarts_;  // the first cell of each row, and one past the last
  // Or the text of a delimited table (under 4 GB) and where each record begins in it, 8 bytes a
  // row: its cells are read again when the plan asks for its row.
  std::shared_ptr<const std::string> text_;
  std::optional<DelimitedRecords> records_;
  std::vector<std::uint32_t> recordStarts_;
  std::vector<std::uint32_t> recordLines_;
  std::vector<std::optional<std::size_t>> columnOf_;  // of each heading
};

// Converts a UTF-8 table into the file's code page. Headings are the keys or the Russian headings
// (sheet/RussianHeadings.h), letter case aside. Refuses (throwing RefusedEdits) unknown and
// repeated headings, a table without an Identifier column, and cells that hold a character
// Windows-1251 lacks (U+FFFD among them, what a program leaves for a character it lost).
TableEdits EditsFromTable(const TextTable& table);

// EditsFromTable(ReadDelimited(text, delimiter)), the same refusals and syntax errors, without
// the table: the edits keep the text and where each record begins (8 bytes a row), and read a
// row's cells again when the plan asks for them, so that a table of many small cells costs
// little more than its text. A text of 4 GB or more is refused as a TableSyntaxError.
TableEdits EditsFromDelimited(std::string text, std::optional<char> delimiter = std::nullopt);

struct ImportOptions {
  bool create = false;  // rows of identifiers the file lacks become new things
  bool strict = false;  // stat texts must read as numbers by the integer text rule
  // The custom picture given for a thing, if any; throws, with a message naming the file, when
  // it is there but cannot be read. Unset: no pictures are given.
  std::function<std::optional<std::string>(std::string_view identifier)> pictureFor;
  // Where new thing IDs start (the ID rule's clock start); asked once, when a thing is added.
  std::function<std::int32_t()> idStart;
  bool force = false;  // cells that look garbled by a wrong code page are taken as they are
  // The type a Type cell names that is no number ("Меч", UTF-8, as the Russian form of the table
  // shows a type; "Тип 5" is read without it), nothing when no type has that name; throws, with a
  // message naming what it read, when the names cannot be had. Unset: no names are known.
  std::function<std::optional<std::int32_t>(std::string_view name)> typeIdNamed = {};
};

// What importing the table into that version of the file changes. A cell whose text the file
// already holds changes nothing, nor does an ID, Type or ImageID of the same integer value; an
// empty cell where the section lacks the key changes nothing (for a new thing it stands for the
// new thing's value); things the table does not name are left alone. Throws RefusedEdits listing
// every refusal: identifiers the file lacks (without `create`), repeated identifiers, texts that
// cannot be written, integers (ID, Type, ImageID) and, with `strict`, stats that the integer
// text rule does not read as a number, a picture given for a thing with a stock picture, and
// pictures that cannot be read.
//
// A number key's cell (ID, Type, a stat, ImageID) that the integer text rule does not read but
// that is a number as spreadsheets write one ("4.0", "1e2", sheet/NumberCells.h) is written as
// its whole number in decimal; one that is not whole, or not of 32 bits, is refused. A Type cell
// may also name its type: "Тип 5", or a name typeIdNamed knows. Unless `force`, a changed cell
// that looks garbled by a wrong code page (sheet/GarbledText.h: UTF-8 read as Windows-1251, or
// letters replaced by "?" where the file holds Cyrillic) is refused.
EditPlan PlanImport(const FileSnapshot& file, const TableEdits& edits, const ImportOptions& options);

// The table's edits (readEdits) and the things file read at once, on two threads, as import reads
// them for a table whose edits keep little more than its text (CSV, TSV): the cells of a table
// read whole first (JSON) are better let go before the file is read. The table's error is the one
// thrown when both fail.
std::pair<TableEdits, FileSnapshot> ReadEditsAndFile(const std::function<TableEdits()>& readEdits,
                                                     const std::string& fileName, FileSnapshot::Missing missing);

}  // namespace tolvek::sheet
