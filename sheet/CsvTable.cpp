#include "sheet/CsvTable.h"

#include <algorithm>

namespace tolvek::sheet {
namespace {

bool IsEdgeBlank(char c) { return c == ' ' || c == '\t'; }

bool NeedsQuotes(std::string_view cell, char delimiter) {
  if (cell.empty()) return false;
  if (IsEdgeBlank(cell.front()) || IsEdgeBlank(cell.back())) return true;
  if (cell.starts_with(kByteOrderMark)) return true;  // at the start of the text a reader would drop it
  for (const char c : cell) {
    if (c == delimiter || c == '"' || c == '\r' || c == '\n') return true;
  }
  return false;
}

void AppendCell(std::string_view cell, char delimiter, std::string& out) {
  if (!NeedsQuotes(cell, delimiter)) {
    out.append(cell);
    return;
  }
  out.push_back('"');
  for (const char c : cell) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
}

std::string_view TrimEdgeBlanks(std::string_view text) {
  while (!text.empty() && IsEdgeBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsEdgeBlank(text.back())) text.remove_suffix(1);
  return text;
}

char DetectDelimiter(std::string_view text) {
  bool quoted = false;
  for (const char c : text) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\r' || c == '\n') break;
    if (c == ',' || c == ';' || c == '\t') return c;
  }
  return ',';
}

}  // namespace

DelimitedRecords::DelimitedRecords(std::string_view text, std::optional<char> delimiter)
    : text_(WithoutByteOrderMark(text)), delimiter_(delimiter ? *delimiter : DetectDelimiter(text_)) {}

bool DelimitedRecords::Next(TableRecord& record) {
  while (pos_ < text_.size() && AtLineEnd()) SkipLineEnd();
  if (pos_ >= text_.size()) return false;
  record.line = line_;
  record.cells.clear();
  for (;;) {
    TableCell& cell = record.cells.emplace_back();
    Cell(cell, record.cells.size());
    if (pos_ < text_.size() && text_[pos_] == delimiter_) {
      ++pos_;
      continue;
    }
    break;
  }
  if (pos_ < text_.size()) SkipLineEnd();
  return true;
}

void DelimitedRecords::ReadAt(Start start, TableRecord& record) const {
  DelimitedRecords again(*this);
  again.pos_ = start.offset;
  again.line_ = start.line;
  again.Next(record);
}

bool DelimitedRecords::AtLineEnd() const { return text_[pos_] == '\r' || text_[pos_] == '\n'; }

void DelimitedRecords::SkipLineEnd() {
  pos_ += text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n' ? 2 : 1;
  ++line_;
}

void DelimitedRecords::Cell(TableCell& cell, std::size_t column) {
  cell.given = true;
  cell.place = {line_, column};
  cell.text.clear();
  if (pos_ < text_.size() && text_[pos_] == '"') {
    QuotedCell(cell);
    return;
  }
  const std::size_t start = pos_;
  while (pos_ < text_.size() && text_[pos_] != delimiter_ && !AtLineEnd()) ++pos_;
  cell.text.assign(text_.substr(start, pos_ - start));
}

void DelimitedRecords::QuotedCell(TableCell& cell) {
  ++pos_;
  for (;;) {
    if (pos_ >= text_.size()) throw TableSyntaxError(cell.place, TableSyntax::UnclosedQuotedCell);
    const char c = text_[pos_];
    if (c == '"') {
      if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '"') {
        cell.text.push_back('"');
        pos_ += 2;
        continue;
      }
      ++pos_;
      break;
    }
    if (c == '\n' || (c == '\r' && !(pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n'))) ++line_;
    cell.text.push_back(c);
    ++pos_;
  }
  if (pos_ < text_.size() && text_[pos_] != delimiter_ && !AtLineEnd()) {
    throw TableSyntaxError({line_, cell.place.column}, TableSyntax::TextAfterClosingQuote);
  }
}

void WriteDelimited(const TextTable& table, char delimiter, std::string& out) {
  // A record of one empty cell is written as "" rather than as an empty line, which a reader skips.
  const bool oneColumn = table.headings.size() == 1;
  for (std::size_t i = 0; i < table.headings.size(); ++i) {
    if (i > 0) out.push_back(delimiter);
    AppendCell(table.headings[i], delimiter, out);
  }
  if (oneColumn && table.headings[0].empty()) out.append("\"\"");
  out.append("\r\n");
  for (const TableRecord& record : table.records) {
    for (std::size_t i = 0; i < record.cells.size(); ++i) {
      if (i > 0) out.push_back(delimiter);
      if (record.cells[i].given) AppendCell(record.cells[i].text, delimiter, out);
    }
    if (oneColumn && (record.cells.empty() || !record.cells[0].given || record.cells[0].text.empty()))
      out.append("\"\"");
    out.append("\r\n");
  }
}

TextTable ReadDelimited(std::string_view text, std::optional<char> delimiter) {
  DelimitedRecords records(text, delimiter);
  TextTable table;
  TableRecord record;
  if (!records.Next(record)) throw TableSyntaxError({1, 0}, TableSyntax::EmptyTable);
  TakeHeadings(record, table);
  // The records go into the table as they are read, none kept twice.
  while (records.Next(record)) {
    RequireHeadingWidth(record, table.headings.size());
    table.records.push_back(std::move(record));
    record = {};
  }
  return table;
}

void TakeHeadings(const TableRecord& record, TextTable& table) {
  for (const TableCell& cell : record.cells) {
    table.headings.emplace_back(TrimEdgeBlanks(cell.text));
    table.headingPlaces.push_back(cell.place);
  }
}

void RequireHeadingWidth(const TableRecord& record, std::size_t headings) {
  if (record.cells.size() != headings) {
    throw TableSyntaxError({record.line, 0}, TableSyntax::WrongCellCount, {}, record.cells.size(), headings);
  }
}

}  // namespace tolvek::sheet
