// SPDX-License-Identifier: GPL-3.0-or-later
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

// Why the text of a table cannot be read as one.
enum class TableSyntax {
  // CSV and TSV
  UnclosedQuotedCell,
  TextAfterClosingQuote,
  EmptyTable,      // not even a heading line
  WrongCellCount,  // count: the record's cells; expected: the headings
  TooLarge,        // more than 4 GB
  // UTF-16 text, either kind of table
  Utf16LoneSurrogate,
  Utf16HalfCharacter,  // an odd number of bytes
  // JSON
  NotAnArray,
  NotAnObject,
  ExpectedCommaOrBracket,  // after an object
  ExpectedCommaOrBrace,    // after a member
  ExpectedMemberName,
  ExpectedColon,
  RepeatedMember,  // name
  BadCellValue,    // neither a text, a number nor null
  NumberWithoutDigits,
  FractionWithoutDigits,
  ExponentWithoutDigits,
  BadUnicodeEscape,
  UnclosedText,
  ControlCharacter,
  LoneSurrogate,
  UnknownEscape,
  TextAfterTable,
};

// A table that cannot be read: "line 3, column 5: <what is wrong>".
class TableSyntaxError : public std::runtime_error {
 public:
  TableSyntaxError(CellPlace place, TableSyntax problem, std::string name = {}, std::size_t count = 0,
                   std::size_t expected = 0);
  CellPlace Place() const { return place_; }
  TableSyntax Problem() const { return problem_; }
  // The member's name of RepeatedMember (UTF-8); the numbers of WrongCellCount.
  const std::string& Name() const { return name_; }
  std::size_t Count() const { return count_; }
  std::size_t Expected() const { return expected_; }

 private:
  CellPlace place_;
  TableSyntax problem_;
  std::string name_;
  std::size_t count_;
  std::size_t expected_;
};

// "line 3, column 5"; "line 3" when the column is not known.
std::string PlaceText(CellPlace place);

// The input of a table with a UTF-8 byte order mark taken off, if it has one.
std::string_view WithoutByteOrderMark(std::string_view text);

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace tolvek::sheet
