// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/JsonTable.h"

#include <cstdio>
#include <unordered_map>

#include "ini/Cp1251.h"

namespace tolvek::sheet {
namespace {

// What a member's value is.
struct JsonValue {
  enum class Kind { Text, Null } kind = Kind::Null;
  std::string text;
};

// Reads the text in one pass: each reading method starts at pos_ and leaves it just past what it
// took, so the next can go on from there. Advance moves the line and column along, and Fail throws
// with the place reached. The text is only viewed, so it must outlive the reader.
class JsonReader {
 public:
  explicit JsonReader(std::string_view text) : text_(text) {}

  TextTable Table() {
    TextTable table;
    std::unordered_map<std::string, std::size_t> columns;
    SkipSpace();
    Expect('[', TableSyntax::NotAnArray);
    SkipSpace();
    if (Peek() == ']') {
      ++pos_;
    } else {
      for (;;) {
        Record(table, columns);
        SkipSpace();
        if (Peek() == ',') {
          ++pos_;
          SkipSpace();
          // Record must find "{" next, so a comma before the closing bracket is refused as
          // NotAnObject.
          continue;
        }
        Expect(']', TableSyntax::ExpectedCommaOrBracket);
        break;
      }
    }
    SkipSpace();
    if (pos_ < text_.size()) Fail(TableSyntax::TextAfterTable);
    // A member first seen in a later record leaves the earlier ones shorter than the headings.
    // From [{"a":1},{"a":2,"b":3}] the first record comes with one cell and is widened to two
    // here.
    for (TableRecord& record : table.records) record.cells.resize(table.headings.size());
    return table;
  }

 private:
  CellPlace Here() const { return {line_, column_}; }
  [[noreturn]] void Fail(TableSyntax problem) const { throw TableSyntaxError(Here(), problem); }
  // The end reads as '\0', which the text itself may also hold; where the two must be told apart,
  // pos_ is compared with the size as well.
  char Peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }

  void Advance() {
    const char c = text_[pos_++];
    if (c == '\n') {
      ++line_;
      column_ = 1;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      // Continuation bytes of UTF-8 are not counted, so a column is a number of characters: the
      // two bytes of "Ж" move it by one.
      ++column_;
    }
  }

  void Expect(char c, TableSyntax problem) {
    if (Peek() != c || pos_ >= text_.size()) Fail(problem);
    Advance();
  }

  void SkipSpace() {
    while (pos_ < text_.size() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r')) Advance();
  }

  void Record(TextTable& table, std::unordered_map<std::string, std::size_t>& columns) {
    TableRecord record;
    record.line = line_;
    Expect('{', TableSyntax::NotAnObject);
    SkipSpace();
    if (Peek() == '}') {
      Advance();
      table.records.push_back(std::move(record));
      return;
    }
    for (;;) {
      SkipSpace();
      const CellPlace namePlace = Here();
      if (Peek() != '"') Fail(TableSyntax::ExpectedMemberName);
      std::string name = String();
      SkipSpace();
      Expect(':', TableSyntax::ExpectedColon);
      SkipSpace();
      const CellPlace valuePlace = Here();
      JsonValue value = Value();
      // The index offered is the next free column and is taken only when the name is new; a known
      // name gives back the column it already has.
      auto [found, added] = columns.try_emplace(name, table.headings.size());
      if (added) {
        table.headings.push_back(name);
        table.headingPlaces.push_back(namePlace);
      }
      if (record.cells.size() <= found->second) record.cells.resize(found->second + 1);
      TableCell& cell = record.cells[found->second];
      if (cell.place.line != 0) throw TableSyntaxError(namePlace, TableSyntax::RepeatedMember, name);
      cell.place = valuePlace;
      cell.given = value.kind == JsonValue::Kind::Text;
      cell.text = std::move(value.text);
      SkipSpace();
      if (Peek() == ',') {
        Advance();
        continue;
      }
      Expect('}', TableSyntax::ExpectedCommaOrBrace);
      break;
    }
    table.records.push_back(std::move(record));
  }

  JsonValue Value() {
    const char c = Peek();
    if (c == '"') return {JsonValue::Kind::Text, String()};
    if (c == '-' || (c >= '0' && c <= '9')) return {JsonValue::Kind::Text, Number()};
    if (text_.substr(pos_).starts_with("null")) {
      for (int i = 0; i < 4; ++i) Advance();
      return {};
    }
    // true, false, objects and arrays end here.
    Fail(TableSyntax::BadCellValue);
  }

  std::string Number() {
    const std::size_t start = pos_;
    auto digits = [&] {
      const std::size_t from = pos_;
      while (Peek() >= '0' && Peek() <= '9') Advance();
      return pos_ > from;
    };
    if (Peek() == '-') Advance();
    // A leading zero ends the whole part: of "01" only "0" is read, and Record then fails at the
    // "1" with ExpectedCommaOrBrace.
    if (Peek() == '0') {
      Advance();
    } else if (!digits()) {
      Fail(TableSyntax::NumberWithoutDigits);
    }
    if (Peek() == '.') {
      Advance();
      if (!digits()) Fail(TableSyntax::FractionWithoutDigits);
    }
    if (Peek() == 'e' || Peek() == 'E') {
      Advance();
      if (Peek() == '+' || Peek() == '-') Advance();
      if (!digits()) Fail(TableSyntax::ExponentWithoutDigits);
    }
    return std::string(text_.substr(start, pos_ - start));
  }

  unsigned HexQuad() {
    unsigned value = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = Peek();
      int digit = -1;
      if (c >= '0' && c <= '9') digit = c - '0';
      if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
      if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
      if (digit < 0) Fail(TableSyntax::BadUnicodeEscape);
      // For "0416" the value goes 0, 4, 65, 1046, which is U+0416.
      value = value * 16 + static_cast<unsigned>(digit);
      Advance();
    }
    return value;
  }

  std::string String() {
    Advance();  // the opening quote
    std::string text;
    for (;;) {
      if (pos_ >= text_.size()) Fail(TableSyntax::UnclosedText);
      const char c = Peek();
      if (c == '"') {
        Advance();
        return text;
      }
      // Without the cast, bytes from 0x80 up would be negative where char is signed, and Cyrillic
      // text would be refused as control characters.
      if (static_cast<unsigned char>(c) < 0x20) Fail(TableSyntax::ControlCharacter);
      if (c != '\\') {
        text.push_back(c);
        Advance();
        continue;
      }
      Advance();
      const char escape = Peek();
      // Tells the end of the text from a NUL after the backslash, which goes on to UnknownEscape.
      if (pos_ >= text_.size()) Fail(TableSyntax::UnclosedText);
      Advance();
      switch (escape) {
        case '"': text.push_back('"'); break;
        case '\\': text.push_back('\\'); break;
        case '/': text.push_back('/'); break;
        case 'b': text.push_back('\b'); break;
        case 'f': text.push_back('\f'); break;
        case 'n': text.push_back('\n'); break;
        case 'r': text.push_back('\r'); break;
        case 't': text.push_back('\t'); break;
        case 'u': {
          char32_t code = HexQuad();
          if (code >= 0xD800 && code <= 0xDBFF) {
            if (!text_.substr(pos_).starts_with("\\u")) Fail(TableSyntax::LoneSurrogate);
            Advance();
            Advance();
            const char32_t low = HexQuad();
            if (low < 0xDC00 || low > 0xDFFF) Fail(TableSyntax::LoneSurrogate);
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          } else if (code >= 0xDC00 && code <= 0xDFFF) {
            Fail(TableSyntax::LoneSurrogate);
          }
          ini::AppendUtf8(text, code);
          break;
        }
        default: Fail(TableSyntax::UnknownEscape);
      }
    }
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  std::size_t line_ = 1;
  std::size_t column_ = 1;
};

}  // namespace

void AppendJsonString(std::string_view utf8, std::string& out) {
  out.push_back('"');
  std::size_t plain = 0;  // where the run of characters that need no escape began
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    // Plain characters are only passed over here and are appended as one run when an escape or the
    // end is reached. For a"b the run "a" goes out at the quote, plain becomes 2, and "b" follows
    // after the loop.
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    out.append(utf8.substr(plain, i - plain));
    plain = i + 1;
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default: {
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
        out += escape;
      }
    }
  }
  out.append(utf8.substr(plain));
  out.push_back('"');
}

std::string JsonString(std::string_view utf8) {
  std::string json;
  json.reserve(utf8.size() + 2);
  AppendJsonString(utf8, json);
  return json;
}

void WriteJsonTable(const TextTable& table, std::string& out) {
  out.append("[");
  for (std::size_t r = 0; r < table.records.size(); ++r) {
    out.append(r == 0 ? "\n{" : ",\n{");
    const TableRecord& record = table.records[r];
    for (std::size_t i = 0; i < table.headings.size(); ++i) {
      if (i > 0) out.push_back(',');
      AppendJsonString(table.headings[i], out);
      out.push_back(':');
      // A record may hold fewer cells than there are headings; those past its end are written as
      // null, like the ones not given.
      if (i < record.cells.size() && record.cells[i].given) {
        AppendJsonString(record.cells[i].text, out);
      } else {
        out.append("null");
      }
    }
    out.push_back('}');
  }
  // The line break before the bracket belongs to the last record, so a table without records is
  // "[]" on one line.
  out.append(table.records.empty() ? "]\n" : "\n]\n");
}

// The mark is taken off before the reader starts, so places in errors count from the first
// character after it.
TextTable ReadJsonTable(std::string_view text) { return JsonReader(WithoutByteOrderMark(text)).Table(); }

}  // namespace tolvek::sheet
