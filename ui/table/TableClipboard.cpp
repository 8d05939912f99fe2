// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/table/TableClipboard.h"

namespace tolvek {
namespace {

QString Quoted(const QString& cell) {
  if (!cell.contains(u'\t') && !cell.contains(u'\n') && !cell.contains(u'\r') && !cell.contains(u'"')) return cell;
  QString quoted = cell;
  // The inner quotes are doubled before the outer ones are added, or those would be doubled as
  // well: a"b becomes "a""b".
  quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
  return u'"' + quoted + u'"';
}

}  // namespace

// A row without cells still writes its line break, which BlockFromTsv reads back as a row of one
// empty cell.
QString BlockToTsv(const CellBlock& block) {
  QString text;
  for (const QStringList& row : block) {
    for (qsizetype i = 0; i < row.size(); ++i) {
      if (i > 0) text += u'\t';
      text += Quoted(row[i]);
    }
    text += QStringLiteral("\r\n");
  }
  return text;
}

namespace {

// Walks TSV text as BlockFromTsv reads it: sink.Character(c) for each character of a cell,
// sink.EndCell() after each cell and sink.EndRow(end) after each row, `end` where the row's text
// ends, its line break included.
template <class Sink>
void WalkTsv(const QString& text, Sink& sink) {
  // cellStarted is separate from cellHasCharacters because a quoted cell can be empty: "" at the
  // end of the text still makes a cell.
  bool cellStarted = false;
  bool cellHasCharacters = false;
  bool rowHasCells = false;
  qsizetype i = 0;
  const qsizetype size = text.size();
  const auto character = [&](QChar c) {
    sink.Character(c);
    cellHasCharacters = true;
  };
  const auto endCell = [&] {
    sink.EndCell();
    cellStarted = false;
    cellHasCharacters = false;
    rowHasCells = true;
  };
  const auto endRow = [&](qsizetype end) {
    // The cell still open is closed first, so a row has at least one cell, and a tab just before
    // the break leaves an empty last cell.
    endCell();
    sink.EndRow(end);
    rowHasCells = false;
  };
  while (i < size) {
    const QChar c = text[i];
    // A quote opens a quoted cell only as the cell's first character; in 5" it is an ordinary
    // character.
    if (!cellStarted && !cellHasCharacters && c == u'"') {
      // A quoted cell: up to the quote that is not doubled.
      ++i;
      // Tabs and line breaks in here belong to the cell. Without a closing quote the cell runs to
      // the end of the text.
      while (i < size) {
        if (text[i] == u'"') {
          if (i + 1 < size && text[i + 1] == u'"') {
            character(u'"');
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        character(text[i++]);
      }
      // Text between the closing quote and the next separator joins the same cell: "a"b reads as
      // ab.
      cellStarted = true;
      continue;
    }
    if (c == u'\t') {
      endCell();
      ++i;
    } else if (c == u'\r' || c == u'\n') {
      // CR LF is taken as one break; read as two, it would add a row with one empty cell.
      i += (c == u'\r' && i + 1 < size && text[i + 1] == u'\n') ? 2 : 1;
      endRow(i);
    } else {
      character(c);
      cellStarted = true;
      ++i;
    }
  }
  // A last row without a line break is closed here. After "a" and a tab, rowHasCells alone is set
  // and the row gets its empty second cell; after a line break all three are false and no row is
  // added.
  if (cellStarted || cellHasCharacters || rowHasCells) endRow(size);
}

class BlockBuilder {
 public:
  void Character(QChar c) { cell_ += c; }
  void EndCell() {
    row_.push_back(cell_);
    cell_.clear();
  }
  void EndRow(qsizetype) {
    block_.push_back(row_);
    row_.clear();
  }
  // Moves the block out, so it is to be called once, after the walk.
  CellBlock Block() { return std::move(block_); }

 private:
  CellBlock block_;
  QStringList row_;
  QString cell_;
};

class SizeCounter {
 public:
  explicit SizeCounter(qsizetype widthLimit) : widthLimit_(widthLimit) {}
  void Character(QChar) {}
  void EndCell() { ++cells_; }
  void EndRow(qsizetype end) {
    ++size_.rows;
    // The first row is recorded but not held against the limit. With widthLimit 3 and rows of 5, 3
    // and 4 cells, firstRowCells is 5 and firstLaterRowTooWide is 3; the test for 0 keeps later
    // wide rows from replacing it.
    if (size_.rows == 1) {
      size_.firstRowEnd = end;
      size_.firstRowCells = cells_;
    } else if (cells_ > widthLimit_ && size_.firstLaterRowTooWide == 0) {
      size_.firstLaterRowTooWide = size_.rows;
    }
    cells_ = 0;
  }
  TsvBlockSize Size() const { return size_; }

 private:
  const qsizetype widthLimit_;
  qsizetype cells_ = 0;
  TsvBlockSize size_;
};

}  // namespace

CellBlock BlockFromTsv(const QString& text) {
  BlockBuilder builder;
  WalkTsv(text, builder);
  return builder.Block();
}

// Uses the same walk as BlockFromTsv, so the two agree on where cells and rows end; a change to
// the parsing belongs in WalkTsv.
TsvBlockSize MeasureTsv(const QString& text, qsizetype widthLimit) {
  SizeCounter counter(widthLimit);
  WalkTsv(text, counter);
  return counter.Size();
}

}  // namespace tolvek
