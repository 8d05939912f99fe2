#pragma once
// A table of UTF-8 texts as a CSV, TSV or JSON file carries it, with the place of every cell,
// so that what is refused can be named by its line and column.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace tolvek::sheet {

// 1-based; 0 when not known. In CSV and TSV the column is the cell's position in its record;
// in JSON it is the character position in the line.
struct CellPlace {
  std::size_t line = 0;
  std::size_t column = 0;
};

struct TableCell {
  std::string text;
  bool given = false;  // false: the cell is absent (JSON: a missing key or null)
  CellPlace place;
};

struct TableRecord {
  std::size_t line = 0;
  std::vector<TableCell> cells;  // one per heading
};

struct TextTable {
  std::vector<std::string> headings;
  std::vector<CellPlace> headingPlaces;
  std::vector<TableRecord> records;
};

// A table that cannot be read: the message names the line and column.
class TableSyntaxError : public std::runtime_error {
 public:
  TableSyntaxError(CellPlace place, const std::string& message);
  CellPlace Place() const { return place_; }

 private:
  CellPlace place_;
};

// "line 3, column 5"; "line 3" when the column is not known.
std::string PlaceText(CellPlace place);

// The input of a table with a UTF-8 byte order mark taken off, if it has one.
std::string_view WithoutByteOrderMark(std::string_view text);

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace tolvek::sheet
