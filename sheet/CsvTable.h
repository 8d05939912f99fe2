// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tables as delimited text by RFC 4180: records end with CR LF, a cell that holds the delimiter,
// a quote, a line break or blanks at its ends is quoted, and a quote inside is doubled. A text
// that a spreadsheet would take for a formula goes with its mark (sheet/FormulaMarks.h), which
// reading takes off again.
#include <optional>
#include <string>
#include <string_view>

#include "sheet/TextTable.h"

namespace tolvek::sheet {

// Appends the headings and every record; an absent cell is written as an empty one.
void WriteDelimited(const TextTable& table, char delimiter, std::string& out);

// Reads a table whose first record holds the headings. A byte order mark is taken off; records
// may end with CR LF, LF or CR; empty lines are skipped. A first line "sep=C", as Excel writes
// it, names the delimiter (one given here goes first) and is no record. Without a delimiter
// given or named, the first of ",", ";" and tab that the heading line holds is the delimiter
// ("," when it holds none). Every record must have as many cells as the heading line; when the
// heading line ends with a delimiter, that makes no column, and neither does a delimiter that
// ends a record. Throws TableSyntaxError.
TextTable ReadDelimited(std::string_view text, std::optional<char> delimiter = std::nullopt);

// The records of delimited text read one at a time, as ReadDelimited reads them (the heading line
// first, empty lines skipped); a record can be read again from where it began, so that a reader
// need not keep the records. The text must outlive it.
class DelimitedRecords {
 public:
  struct Start {
    std::size_t offset = 0;
    std::size_t line = 1;
  };

  // The text's byte order mark is taken off; without a delimiter given, it is found as
  // ReadDelimited finds it.
  DelimitedRecords(std::string_view text, std::optional<char> delimiter);

  // Reads the next record into `record`, its cells replaced; false when there is none. Throws
  // TableSyntaxError.
  bool Next(TableRecord& record);
  // Where the next record begins.
  Start Here() const { return {pos_, line_}; }
  // Reads the record that begins at `start` (a Here() of before) again.
  void ReadAt(Start start, TableRecord& record) const;

 private:
  bool AtLineEnd() const;
  void SkipLineEnd();
  void Cell(TableCell& cell, std::size_t column);
  void QuotedCell(TableCell& cell);

  std::string_view text_;
  char delimiter_ = ',';
  std::size_t pos_ = 0;
  std::size_t line_ = 1;
  // The cells of the heading line once it is read (0 before), and whether it ended with a
  // delimiter that made no column.
  std::size_t headingWidth_ = 0;
  bool trailingDelimiters_ = false;
};

// The headings of a heading line as ReadDelimited takes them, blanks at their ends taken off,
// with their places.
void TakeHeadings(const TableRecord& record, TextTable& table);

// Throws the TableSyntaxError of ReadDelimited for a record whose cells are not one per heading.
void RequireHeadingWidth(const TableRecord& record, std::size_t headings);

}  // namespace tolvek::sheet
