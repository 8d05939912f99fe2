// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/table/PasteByIdentifier.h"

#include <QCoreApplication>
#include <set>

#include "ui/WindowsText.h"
#include "ui/table/ThingsTableColumns.h"
#include "ui/table/ThingsTableModel.h"

namespace tolvek {
namespace {

// The model row of the thing the text names; -1 when it names none.
int RowNamed(const ThingsTableModel& model, const QString& text) {
  // Text with a character outside Windows-1251 is turned away before the conversion, so
  // ToWindows1251 gets only text that fits. Callers test the result for being below 0.
  if (text.isEmpty() || !FitsWindows1251(text)) return -1;
  return model.RowOfThing(ToWindows1251(text));
}

}  // namespace

// The result has one entry per header cell in the header's order, entry 0 being the identifier
// column, so an index into a data line is also an index into it. A single key that matches no
// column rejects the whole line.
std::optional<std::vector<int>> ColumnsOfKeyHeader(const QStringList& header) {
  if (header.isEmpty() || header.front() != KeyOfTableColumn(kTableIdentifierColumn)) return std::nullopt;
  std::vector<int> columns;
  for (const QString& key : header) {
    int found = -1;
    for (int column = 0; column < kTableColumnCount && found < 0; ++column) {
      if (KeyOfTableColumn(column) == key) found = column;
    }
    if (found < 0) return std::nullopt;
    columns.push_back(found);
  }
  return columns;
}

std::optional<std::vector<NamedCell>> CellsNamedByIdentifier(const ThingsTableModel& model, const CellBlock& block,
                                                             int firstColumn,
                                                             const std::optional<std::vector<int>>& headerColumns) {
  // A single column is a value to paste, even where it is an identifier.
  bool wide = false;
  // One line of two cells is enough; shorter lines beside it are then taken too.
  for (const QStringList& line : block) wide = wide || line.size() > 1;
  if (!wide) return std::nullopt;
  // Kept parallel to the block: rows[r] is the model row for block[r].
  std::vector<int> rows;
  QString unknown;
  for (const QStringList& line : block) {
    const QString first = line.isEmpty() ? QString() : line.front();
    rows.push_back(RowNamed(model, first));
    if (rows.back() < 0 && unknown.isNull()) unknown = first;
  }
  // Tested before any refusal, so a block of plain values gives nothing instead of an error.
  const bool named = std::any_of(rows.begin(), rows.end(), [](int row) { return row >= 0; });
  if (!named) return std::nullopt;
  if (!unknown.isNull()) {
    throw TableEditRefused(QCoreApplication::translate(
                               "TablePaste", "В первом столбце вставки не все идентификаторы есть в файле: нет «%1»")
                               .arg(unknown));
  }
  // Holds model rows, not the pasted texts, so two spellings that lead to the same row count as
  // one thing named twice.
  std::set<int> seen;
  std::vector<NamedCell> cells;
  for (std::size_t r = 0; r < block.size(); ++r) {
    if (!seen.insert(rows[r]).second) {
      throw TableEditRefused(
          QCoreApplication::translate("TablePaste", "Вещь «%1» названа во вставке дважды").arg(block[r].front()));
    }
    // Cell 0 is the identifier and is never written here. A line holding nothing else adds no
    // cell.
    for (qsizetype c = 1; c < block[r].size(); ++c) {
      // The cell after the identifier lands on firstColumn itself: with firstColumn 4, c = 1 gives
      // column 4 and c = 2 gives column 5.
      int column = firstColumn + static_cast<int>(c) - 1;
      if (headerColumns) {
        // A line may be shorter than the header but not longer: under three keys, c = 1 and c = 2
        // pass and c = 3 is refused.
        if (static_cast<std::size_t>(c) >= headerColumns->size()) {
          // The line number shown counts from 1 and leaves out the header line, which is no longer
          // in the block.
          throw TableEditRefused(QCoreApplication::translate(
                                     "TablePaste", "Вставка не помещается: в строке %1 ячеек больше, чем в заголовке")
                                     .arg(r + 1));
        }
        // Both lists start with the identifier, so c needs no shift, and firstColumn plays no
        // part.
        column = (*headerColumns)[static_cast<std::size_t>(c)];
        // What the table works out from the values, copied with them, is no value to write.
        if (!IsEditableTableColumn(column) && column != kTableIdentifierColumn) continue;
      } else if (column >= kTableColumnCount) {
        throw TableEditRefused(QCoreApplication::translate(
                                   "TablePaste", "Вставка не помещается: в строке %1 ячеек правее последнего столбца")
                                   .arg(r + 1));
      }
      cells.push_back({rows[r], column, block[r][c]});
    }
  }
  return cells;
}

}  // namespace tolvek
