// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Table files as the programs write and read them: the one writer and reader behind tolvek-prt's
// export and import and the table window's Export and Import.
#include <optional>
#include <string>

#include "sheet/ImportPlan.h"
#include "sheet/TableEncoding.h"
#include "sheet/TextTable.h"

namespace tolvek::sheet {

enum class TableFormat { Csv, Tsv, Json };

struct TableWriting {
  TableFormat format = TableFormat::Csv;
  char delimiter = ',';  // of CSV; TSV's is a tab
  // Delimited text in UTF-8 opens as UTF-8 in a spreadsheet only when it begins with one.
  bool byteOrderMark = true;
};

// The table as a file of that format: UTF-8, delimited text with its formula marks.
std::string TableFileText(const TextTable& table, const TableWriting& how);

struct TableReading {
  TableFormat format = TableFormat::Csv;
  std::optional<char> delimiter;          // of CSV; by default found in the heading line
  std::optional<TableEncoding> encoding;  // by default found (sheet/TableEncoding.h)
};

// The table of a file's bytes, decoded. Throws TableSyntaxError.
TextTable ReadTableFile(std::string bytes, const TableReading& how);

// EditsFromTable of the same table; delimited text is kept as its text (EditsFromDelimited).
// Throws TableSyntaxError and RefusedEdits.
TableEdits EditsFromTableFile(std::string bytes, const TableReading& how);

}  // namespace tolvek::sheet
