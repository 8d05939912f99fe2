// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A block pasted into the things table whose first column names things of the file: each row
// goes to the thing it names, wherever that thing stands in the table, and its other cells to
// the columns its header line names or, without one, from the chosen column on. Widget-free.
#include <QString>
#include <optional>
#include <vector>

#include "ui/table/TableClipboard.h"
#include "ui/table/ThingsTableEdits.h"

namespace tolvek {

class ThingsTableModel;

// Where a block pasted by identifier goes: a cell of the model (its source row and its column)
// for each data cell of the block.
struct NamedCell {
  int row = 0;
  int column = 0;
  QString text;
};

// The table columns a header line names by their keys (KeyOfTableColumn: "Identifier", "Force",
// the computed columns' headings), the first being "Identifier"; nothing when it is no such line.
std::optional<std::vector<int>> ColumnsOfKeyHeader(const QStringList& header);

// The cells of the block (its header line, when headerColumns is given, already taken off) when
// its first column names things of the model: each first cell an identifier of the file, in
// any letter case, and the block at least two columns wide. Without a header the cells after the
// first go to the columns from firstColumn on; with one, to the columns it names, the computed
// ones (remainder, picture, check) left out. Nothing when no first cell names a thing. Throws
// TableEditRefused when some first cells name things and others do not, when a thing is named
// twice, or when a cell falls right of the last column.
std::optional<std::vector<NamedCell>> CellsNamedByIdentifier(const ThingsTableModel& model, const CellBlock& block,
                                                             int firstColumn,
                                                             const std::optional<std::vector<int>>& headerColumns);

}  // namespace tolvek
