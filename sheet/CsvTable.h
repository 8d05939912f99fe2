#pragma once
// Tables as delimited text by RFC 4180: records end with CR LF, a cell that holds the delimiter,
// a quote, a line break or blanks at its ends is quoted, and a quote inside is doubled.
#include <optional>
#include <string>
#include <string_view>

#include "sheet/TextTable.h"

namespace tolvek::sheet {

// Appends the headings and every record; an absent cell is written as an empty one.
void WriteDelimited(const TextTable& table, char delimiter, std::string& out);

// Reads a table whose first record holds the headings. A byte order mark is taken off; records
// may end with CR LF, LF or CR; empty lines are skipped. Without a delimiter given, the first of
// ",", ";" and tab that the heading line holds is the delimiter ("," when it holds none). Every
// record must have as many cells as the heading line. Throws TableSyntaxError.
TextTable ReadDelimited(std::string_view text, std::optional<char> delimiter = std::nullopt);

}  // namespace tolvek::sheet
