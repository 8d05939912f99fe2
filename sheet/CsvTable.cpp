// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/CsvTable.h"

#include <algorithm>

#include "sheet/FormulaMarks.h"

namespace tolvek::sheet {
namespace {

// Turns tables into delimited text and back. WriteDelimited sends headings and given cells through
// AppendCell, which settles quotes and formula mark for each. Reading rests on DelimitedRecords, a
// cursor of offset and line number over text it does not own: its constructor fixes the delimiter,
// and the first record Next reads sets the heading width by which later trailing delimiters are
// judged. ReadDelimited drives that cursor and refuses records of another width. Syntax errors
// carry a line and column, so each step that passes a line break must keep the line count right.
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

// The mark goes inside the quotes, because QuotedCell takes the quotes off first and then looks
// for the mark at the start of what is left. A cell a"b becomes "a""b". `quoted` forces quotes on
// a cell that would not need them by its content.
void AppendCell(std::string_view cell, char delimiter, std::string& out, bool quoted = false) {
  const bool marked = NeedsFormulaMark(cell);
  if (!quoted && !NeedsQuotes(cell, delimiter)) {
    if (marked) out.push_back(kFormulaMark);
    out.append(cell);
    return;
  }
  out.push_back('"');
  if (marked) out.push_back(kFormulaMark);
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

// The delimiter of Excel's "sep=;" line, when the text begins with one.
std::optional<char> DeclaredDelimiter(std::string_view text) {
  constexpr std::string_view kDeclaration = "sep=";
  if (!text.starts_with(kDeclaration) || text.size() == kDeclaration.size()) return std::nullopt;
  const char delimiter = text[kDeclaration.size()];
  // A line break or a quote already has a meaning to the reader, so neither can be a delimiter.
  if (delimiter == '\r' || delimiter == '\n' || delimiter == '"') return std::nullopt;
  const std::string_view rest = text.substr(kDeclaration.size() + 1);
  // Only a line end or the end of the text may follow: "sep=;x" stays an ordinary heading line.
  if (!rest.empty() && rest.front() != '\r' && rest.front() != '\n') return std::nullopt;
  return delimiter;
}

char DetectDelimiter(std::string_view text) {
  bool quoted = false;
  for (const char c : text) {
    // A doubled quote flips the state twice and so changes nothing. In "a,b";c the comma is passed
    // over and the semicolon is found.
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\r' || c == '\n') break;
    if (c == ',' || c == ';' || c == '\t') return c;
  }
  return ',';
}

}  // namespace

DelimitedRecords::DelimitedRecords(std::string_view text, std::optional<char> delimiter)
    : text_(WithoutByteOrderMark(text)) {
  const std::optional<char> declared = DeclaredDelimiter(text_);
  if (declared) {
    pos_ = std::string_view("sep=").size() + 1;
    if (pos_ < text_.size()) SkipLineEnd();
  }
  delimiter_ = delimiter ? *delimiter : declared ? *declared : DetectDelimiter(text_.substr(pos_));
}

bool DelimitedRecords::Next(TableRecord& record) {
  while (pos_ < text_.size() && AtLineEnd()) SkipLineEnd();
  if (pos_ >= text_.size()) return false;
  record.line = line_;
  record.cells.clear();
  // Tells a,"" from a, at the end of a line: both give an empty last cell, but the quoted one was
  // written on purpose and stays.
  bool lastQuoted = false;
  for (;;) {
    TableCell& cell = record.cells.emplace_back();
    // Must be looked at before Cell moves pos_ past the quote.
    lastQuoted = pos_ < text_.size() && text_[pos_] == '"';
    Cell(cell, record.cells.size());
    // A delimiter always opens another cell, even at the end of the text: "a," gives two cells,
    // the second empty.
    if (pos_ < text_.size() && text_[pos_] == delimiter_) {
      ++pos_;
      continue;
    }
    break;
  }
  if (pos_ < text_.size()) SkipLineEnd();
  // A delimiter that ends the heading line, as some spreadsheets end every line, makes no column.
  const bool trailingDelimiter = record.cells.size() > 1 && !lastQuoted && record.cells.back().text.empty();
  // The width is 0 only until the first record, as a cell is dropped only when there are several.
  // With the heading line "a,b," three cells become two; later "1,2," loses its third cell too,
  // while "1," has just two and keeps its empty one.
  if (headingWidth_ == 0) {
    trailingDelimiters_ = trailingDelimiter;
    if (trailingDelimiters_) record.cells.pop_back();
    headingWidth_ = record.cells.size();
  } else if (trailingDelimiters_ && trailingDelimiter && record.cells.size() == headingWidth_ + 1) {
    record.cells.pop_back();
  }
  return true;
}

// Works on a copy, so this reader's own position stays put. The copy has the heading width known
// by now, with which the heading line itself reads the same again. A start at the end of the text
// leaves `record` as it was.
void DelimitedRecords::ReadAt(Start start, TableRecord& record) const {
  DelimitedRecords again(*this);
  again.pos_ = start.offset;
  again.line_ = start.line;
  again.Next(record);
}

bool DelimitedRecords::AtLineEnd() const { return text_[pos_] == '\r' || text_[pos_] == '\n'; }

// Call only at a line end, with pos_ inside the text. CR LF is passed as one line, a lone CR or LF
// likewise.
void DelimitedRecords::SkipLineEnd() {
  pos_ += text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n' ? 2 : 1;
  ++line_;
}

// Stops at the delimiter or line end without passing it, since Next decides by that character
// whether another cell follows. A quote opens a quoted cell only as the very first character;
// later ones are plain text, and blanks are kept.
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
  cell.text.assign(WithoutFormulaMark(text_.substr(start, pos_ - start)));
}

void DelimitedRecords::QuotedCell(TableCell& cell) {
  ++pos_;
  for (;;) {
    // The place was taken before the text was read, so the error points to where the cell began,
    // not to the end of the text.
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
    // Line breaks inside quotes stay in the cell as they are, but count for later places. The CR
    // of a CR LF is left uncounted, so that the pair makes one line.
    if (c == '\n' || (c == '\r' && !(pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n'))) ++line_;
    cell.text.push_back(c);
    ++pos_;
  }
  if (pos_ < text_.size() && text_[pos_] != delimiter_ && !AtLineEnd()) {
    throw TableSyntaxError({line_, cell.place.column}, TableSyntax::TextAfterClosingQuote);
  }
  // The mark comes off only where the rest would need one; otherwise it is part of the text.
  if (cell.text.starts_with(kFormulaMark) && NeedsFormulaMark(std::string_view(cell.text).substr(1)))
    cell.text.erase(0, 1);
}

void WriteDelimited(const TextTable& table, char delimiter, std::string& out) {
  // A record of one empty cell is written as "" rather than as an empty line, which a reader skips.
  const bool oneColumn = table.headings.size() == 1;
  for (std::size_t i = 0; i < table.headings.size(); ++i) {
    if (i > 0) out.push_back(delimiter);
    const std::string& heading = table.headings[i];
    // Quoted where a reader would take it for more than a heading: a first one of "sep=", which
    // could be Excel's line naming the delimiter, and an empty last one, which would leave the
    // line ending with a delimiter that makes no column.
    const bool last = i + 1 == table.headings.size();
    AppendCell(heading, delimiter, out,
               (i == 0 && heading.starts_with("sep=")) || (last && !oneColumn && heading.empty()));
  }
  // AppendCell writes nothing for an empty heading that is not forced into quotes, so this adds
  // the whole cell.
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
    // The moved-from record is replaced by a fresh one before Next fills it again.
    record = {};
  }
  return table;
}

// Appends, so `table` should come without headings. Blanks inside quotes are trimmed too, as the
// cell no longer tells whether it was quoted.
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
