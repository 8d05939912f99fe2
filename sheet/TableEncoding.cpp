// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/TableEncoding.h"

#include "ini/Cp1251.h"
#include "sheet/TextTable.h"
#include "sheet/Utf8Text.h"

namespace tolvek::sheet {
namespace {

// Brings the bytes of a table file to UTF-8. DecodeTable settles the encoding, from the caller's
// choice, a byte order mark or the bytes themselves, then strips the mark and converts. UTF-16
// goes through Utf16ToUtf8, which counts lines as it reads so that an error can name its place.
// EncodingNamed and EncodingName map encodings from and to their names.
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

std::string Utf16ToUtf8(std::string_view bytes, bool littleEndian) {
  std::string utf8;
  utf8.reserve(bytes.size());
  std::size_t line = 1;
  const auto unit = [&](std::size_t at) -> char32_t {
    const auto first = static_cast<unsigned char>(bytes[at]);
    const auto second = static_cast<unsigned char>(bytes[at + 1]);
    return littleEndian ? char32_t{first} | (char32_t{second} << 8) : (char32_t{first} << 8) | char32_t{second};
  };
  // An odd last byte is left out of the loop, so unit() never reads past the end; it is refused
  // after the loop, once the line is known.
  const std::size_t end = bytes.size() - bytes.size() % 2;
  for (std::size_t at = 0; at < end; at += 2) {
    char32_t code = unit(at);
    // A high surrogate needs a whole low one after it. D83D DE00 gives 0x10000 + (0x3D << 10) +
    // 0x200 = 0x1F600, and the extra step below skips the second unit.
    if (code >= 0xD800 && code <= 0xDBFF && at + 3 < end && unit(at + 2) >= 0xDC00 && unit(at + 2) <= 0xDFFF) {
      code = 0x10000 + ((code - 0xD800) << 10) + (unit(at + 2) - 0xDC00);
      at += 2;
    } else if (code >= 0xD800 && code <= 0xDFFF) {
      // Reached by a low surrogate standing first or a high one without its partner. Column 0 is
      // given, as only the line is tracked.
      throw TableSyntaxError({line, 0}, TableSyntax::Utf16LoneSurrogate);
    }
    if (code == '\n') ++line;
    ini::AppendUtf8(utf8, code);
  }
  if (end != bytes.size()) throw TableSyntaxError({line, 0}, TableSyntax::Utf16HalfCharacter);
  return utf8;
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  // Changes ASCII letters only, so the result does not depend on the locale.
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return lower;
}

}  // namespace

std::optional<TableEncoding> EncodingNamed(std::string_view name) {
  const std::string lower = Lower(name);
  if (lower == "utf-8" || lower == "utf8") return TableEncoding::Utf8;
  if (lower == "utf-16" || lower == "utf16" || lower == "utf-16le" || lower == "utf16le") return TableEncoding::Utf16Le;
  if (lower == "utf-16be" || lower == "utf16be") return TableEncoding::Utf16Be;
  if (lower == "windows-1251" || lower == "cp1251") return TableEncoding::Windows1251;
  return std::nullopt;
}

std::string_view EncodingName(TableEncoding encoding) {
  switch (encoding) {
    case TableEncoding::Utf8: return "UTF-8";
    case TableEncoding::Utf16Le: return "UTF-16LE";
    case TableEncoding::Utf16Be: return "UTF-16BE";
    case TableEncoding::Windows1251: break;
  }
  return "Windows-1251";
}

// Takes the bytes by value so that UTF-8 text can be moved into the result without a copy.
DecodedTable DecodeTable(std::string bytes, std::optional<TableEncoding> named) {
  const std::string_view view = bytes;
  TableEncoding encoding = TableEncoding::Utf8;
  if (named) {
    encoding = *named;
    // "utf-16" is little-endian unless its byte order mark says otherwise.
    if (encoding == TableEncoding::Utf16Le && view.starts_with(kUtf16BeMark)) encoding = TableEncoding::Utf16Be;
  } else if (view.starts_with(kByteOrderMark)) {
    encoding = TableEncoding::Utf8;
  } else if (view.starts_with(kUtf16LeMark)) {
    encoding = TableEncoding::Utf16Le;
  } else if (view.starts_with(kUtf16BeMark)) {
    encoding = TableEncoding::Utf16Be;
  } else if (!IsUtf8(view)) {
    encoding = TableEncoding::Windows1251;
  }
  switch (encoding) {
    case TableEncoding::Utf8:
      // Erasing shifts the bytes that view refers to, so view must not be read after this.
      if (view.starts_with(kByteOrderMark)) bytes.erase(0, kByteOrderMark.size());
      return {std::move(bytes), encoding};
    case TableEncoding::Utf16Le:
      return {Utf16ToUtf8(view.substr(view.starts_with(kUtf16LeMark) ? 2 : 0), true), encoding};
    case TableEncoding::Utf16Be:
      return {Utf16ToUtf8(view.substr(view.starts_with(kUtf16BeMark) ? 2 : 0), false), encoding};
    case TableEncoding::Windows1251: break;
  }
  return {ini::Cp1251ToUtf8(view), encoding};
}

}  // namespace tolvek::sheet
