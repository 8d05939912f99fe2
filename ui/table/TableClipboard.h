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

}  // namespace tolvek
