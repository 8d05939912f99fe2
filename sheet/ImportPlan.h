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

// The rows of a table in the file's code page, each cell with its place.
struct TableEdits {
  struct Row {
    std::string identifier;                                      // Windows-1251
    CellPlace place;                                             // of the identifier cell
    std::array<std::optional<std::string>, kColumnCount> cells;  // Windows-1251; nothing: no cell
    std::array<CellPlace, kColumnCount> places;
  };
  std::vector<Row> rows;
  std::array<bool, kColumnCount> hasColumn{};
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
