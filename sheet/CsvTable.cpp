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

class DelimitedReader {
 public:
  DelimitedReader(std::string_view text, char delimiter) : text_(text), delimiter_(delimiter) {}

  // Calls take(record) for every record in order.
  template <class Take>
  void ForEachRecord(Take&& take) {
    while (pos_ < text_.size()) {
      if (AtLineEnd()) {
        SkipLineEnd();
        continue;
      }
      TableRecord record;
      record.line = line_;
      record.cells.reserve(widest_);
      for (;;) {
        record.cells.push_back(Cell(record.cells.size() + 1));
        if (pos_ < text_.size() && text_[pos_] == delimiter_) {
          ++pos_;
          continue;
        }
        break;
      }
      if (pos_ < text_.size()) SkipLineEnd();
      widest_ = std::max(widest_, record.cells.size());
      take(std::move(record));
    }
  }

 private:
  bool AtLineEnd() const { return text_[pos_] == '\r' || text_[pos_] == '\n'; }

  void SkipLineEnd() {
    pos_ += text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n' ? 2 : 1;
    ++line_;
  }

  TableCell Cell(std::size_t column) {
    TableCell cell;
    cell.given = true;
    cell.place = {line_, column};
    if (pos_ < text_.size() && text_[pos_] == '"') {
      QuotedCell(cell);
      return cell;
    }
    const std::size_t start = pos_;
    while (pos_ < text_.size() && text_[pos_] != delimiter_ && !AtLineEnd()) ++pos_;
    cell.text.assign(text_.substr(start, pos_ - start));
    return cell;
  }

  void QuotedCell(TableCell& cell) {
    ++pos_;
    for (;;) {
      if (pos_ >= text_.size()) throw TableSyntaxError(cell.place, "the quoted cell that begins here is never closed");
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
      throw TableSyntaxError({line_, cell.place.column}, "text follows the closing quote of a cell");
    }
  }

  std::string_view text_;
  char delimiter_;
  std::size_t pos_ = 0;
  std::size_t line_ = 1;
  std::size_t widest_ = 0;
};

}  // namespace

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
  text = WithoutByteOrderMark(text);
  DelimitedReader reader(text, delimiter ? *delimiter : DetectDelimiter(text));
  TextTable table;
  bool headed = false;
  // The records go into the table as they are read, none kept twice.
  reader.ForEachRecord([&](TableRecord record) {
    if (!headed) {
      headed = true;
      for (const TableCell& cell : record.cells) {
        table.headings.emplace_back(TrimEdgeBlanks(cell.text));
        table.headingPlaces.push_back(cell.place);
      }
      return;
    }
    if (record.cells.size() != table.headings.size()) {
      throw TableSyntaxError({record.line, 0}, std::to_string(record.cells.size()) +
                                                   " cells where the heading line has " +
                                                   std::to_string(table.headings.size()));
    }
    table.records.push_back(std::move(record));
  });
  if (!headed) throw TableSyntaxError({1, 0}, "the table is empty: it needs a heading line");
  return table;
}

}  // namespace tolvek::sheet
