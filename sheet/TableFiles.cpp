// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/TableFiles.h"

#include "sheet/CsvTable.h"
#include "sheet/JsonTable.h"

namespace tolvek::sheet {
namespace {

// TSV always splits at tabs, whatever how.delimiter holds. For CSV an unset delimiter stays unset,
// which leaves the reader to find it in the heading line.
std::optional<char> DelimiterOf(const TableReading& how) {
  return how.format == TableFormat::Tsv ? std::optional<char>('\t') : how.delimiter;
}

}  // namespace

std::string TableFileText(const TextTable& table, const TableWriting& how) {
  std::string text;
  if (how.format == TableFormat::Json) {
    WriteJsonTable(table, text);
    return text;
  }
  // JSON has returned by now, so byteOrderMark has no effect on it.
  if (how.byteOrderMark) text = kByteOrderMark;
  WriteDelimited(table, how.format == TableFormat::Tsv ? '\t' : how.delimiter, text);
  return text;
}

TextTable ReadTableFile(std::string bytes, const TableReading& how) {
  const std::string text = DecodeTable(std::move(bytes), how.encoding).utf8;
  if (how.format == TableFormat::Json) return ReadJsonTable(text);
  return ReadDelimited(text, DelimiterOf(how));
}

TableEdits EditsFromTableFile(std::string bytes, const TableReading& how) {
  // Not const, unlike the text in ReadTableFile, so that the last line can really move it into
  // edits that keep it as their text.
  std::string text = DecodeTable(std::move(bytes), how.encoding).utf8;
  // A JSON table's text and cells are let go once its edits are made.
  if (how.format == TableFormat::Json) return EditsFromTable(ReadJsonTable(text));
  return EditsFromDelimited(std::move(text), DelimiterOf(how));
}

}  // namespace tolvek::sheet
