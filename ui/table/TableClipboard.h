// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Blocks of cells as spreadsheets put them on the clipboard: tab-separated text, one line per
// row, a cell in double quotes when it holds a tab, a line break or a quote (doubled inside).
#include <QString>
#include <QStringList>
#include <vector>

namespace tolvek {

using CellBlock = std::vector<QStringList>;

// The block as TSV, every line ended by a line break (CR LF, as spreadsheets write it).
QString BlockToTsv(const CellBlock& block);

// The TSV text as a block; a last line break ends the last row and adds none. Rows may differ
// in length: a spreadsheet leaves out empty cells at a row's end.
CellBlock BlockFromTsv(const QString& text);

// What a block of TSV text holds, counted without building it: whether a paste fits is decided
// from this before the block is made, so that a clipboard of millions of lines costs no cells.
struct TsvBlockSize {
  qsizetype rows = 0;
  // Where the first row's text ends, its line break included.
  qsizetype firstRowEnd = 0;
  qsizetype firstRowCells = 0;
  // The first row after the first that has more cells than the limit measured against (1-based;
  // 0: none).
  qsizetype firstLaterRowTooWide = 0;
};

// The size of the block that BlockFromTsv(text) gives, a later row of more than widthLimit cells
// noted.
TsvBlockSize MeasureTsv(const QString& text, qsizetype widthLimit);

}  // namespace tolvek
