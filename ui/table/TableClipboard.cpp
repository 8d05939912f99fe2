/*
 * Turns blocks of cells into tab-separated text and back. Reading walks the text once and gathers
 * characters into a cell, cells into a row and rows into the block.
 */
#include "ui/table/TableClipboard.h"

namespace tolvek {
namespace {

// The cell a"b becomes "a""b"; a cell without special characters is returned as it is.
QString Quoted(const QString& cell) {
  if (!cell.contains(u'\t') && !cell.contains(u'\n') && !cell.contains(u'\r') && !cell.contains(u'"')) return cell;
  QString quoted = cell;
  quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
  return u'"' + quoted + u'"';
}

}  // namespace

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

CellBlock BlockFromTsv(const QString& text) {
  CellBlock block;
  QStringList row;
  QString cell;
  bool cellStarted = false;
  qsizetype i = 0;
  const qsizetype size = text.size();
  const auto endCell = [&] {
    row.push_back(cell);
    cell.clear();
    cellStarted = false;
  };
  const auto endRow = [&] {
    endCell();
    block.push_back(row);
    row.clear();
  };
  while (i < size) {
    const QChar c = text[i];
    // A quote is special only at the start of a cell: in 5"x it is an ordinary character.
    if (!cellStarted && cell.isEmpty() && c == u'"') {
      // A quoted cell: up to the quote that is not doubled.
      ++i;
      while (i < size) {
        if (text[i] == u'"') {
          if (i + 1 < size && text[i + 1] == u'"') {
            cell += u'"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        cell += text[i++];
      }
      // Set even when the quotes held nothing, so that a final "" still counts as a cell.
      cellStarted = true;
      continue;
    }
    if (c == u'\t') {
      endCell();
      ++i;
    } else if (c == u'\r' || c == u'\n') {
      endRow();
      i += (c == u'\r' && i + 1 < size && text[i + 1] == u'\n') ? 2 : 1;
    } else {
      cell += c;
      cellStarted = true;
      ++i;
    }
  }
  // Text without a last line break still yields its last row: "a", tab gives the cell a and an
  // empty one.
  if (cellStarted || !cell.isEmpty() || !row.isEmpty()) endRow();
  return block;
}

}  // namespace tolvek
