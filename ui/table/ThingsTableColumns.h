// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The columns of the things table window: what each shows and where the file keeps it.
#include <QColor>
#include <QString>
#include <cstddef>
#include <optional>

#include "model/StatTable.h"

namespace tolvek {

enum class TableColumnKind {
  Identifier,  // the section name; read-only here
  Name,        // text as stored
  Type,        // the catalogue's name of the Type (the stored ID when the catalogue lacks it)
  Stat,        // text as stored, sorted and checked by the integer text rule
  Remainder,   // the budget total less the cost of the stats, as the main window shows it
  ImageID,     // an integer
  Picture,     // the first frame, small
  Check,       // complete, incomplete or warned, as the checks after a save find it
};

// Identifier, Name, Type, the 28 stats in stat order, the remainder, ImageID, the picture and
// the check state.
inline constexpr int kTableColumnCount = 3 + static_cast<int>(kStatCount) + 4;
inline constexpr int kTableIdentifierColumn = 0;
inline constexpr int kTableNameColumn = 1;
inline constexpr int kTableTypeColumn = 2;
inline constexpr int kTableFirstStatColumn = 3;
inline constexpr int kTableRemainderColumn = kTableFirstStatColumn + static_cast<int>(kStatCount);
inline constexpr int kTableImageIdColumn = kTableRemainderColumn + 1;
inline constexpr int kTablePictureColumn = kTableImageIdColumn + 1;
inline constexpr int kTableCheckColumn = kTablePictureColumn + 1;

TableColumnKind KindOfTableColumn(int column);
// The index in stat order of a stat column; none for another column.
std::optional<std::size_t> StatOfTableColumn(int column);
// The column of the sheet module's table (its file key) that a table column edits; none for the
// columns that are not keys of the file or not edited here (identifier, remainder, picture, check).
std::optional<std::size_t> SheetColumnOf(int column);
// The key a column stands for ("Identifier", "Force", "ImageID"), as the sheet module's tables
// head their columns; the remainder, picture and check columns have their own headings.
QString KeyOfTableColumn(int column);
// The heading (the window's caption for a stat, "Identifier", "Name" and the like otherwise)
// and its tooltip (the key and the hint).
QString HeadingOf(int column);
QString HeadingTipOf(int column);
// The heading of the column that stands for a key (KeyOfTableColumn); the key itself for another.
QString HeadingOfKey(const QString& key);
// Whether a table edit may change the column's cells.
bool IsEditableTableColumn(int column);

}  // namespace tolvek
