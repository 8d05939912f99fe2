// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The code page of a table file as spreadsheets save one: UTF-8 (with or without a byte order
// mark), "Unicode text" in UTF-16 with a byte order mark, or, under a Russian locale, Windows-1251
// without one. The table readers take UTF-8; this makes it of the file's bytes.
#include <optional>
#include <string>
#include <string_view>

namespace tolvek::sheet {

enum class TableEncoding { Utf8, Utf16Le, Utf16Be, Windows1251 };

// "utf-8", "utf-16" (little-endian unless its byte order mark says otherwise), "utf-16le",
// "utf-16be", "windows-1251" or "cp1251", letter case aside; nothing for another name.
std::optional<TableEncoding> EncodingNamed(std::string_view name);

// "UTF-8", "UTF-16LE", "UTF-16BE", "Windows-1251".
std::string_view EncodingName(TableEncoding encoding);

struct DecodedTable {
  std::string utf8;  // without a byte order mark
  TableEncoding encoding = TableEncoding::Utf8;
};

// The text of the bytes in UTF-8. Unless an encoding is named, it is the one of the byte order
// mark (UTF-8, UTF-16LE or UTF-16BE), else UTF-8 when the bytes are valid UTF-8, else
// Windows-1251. A byte order mark of the encoding is taken off. UTF-8 named or found passes as it
// is (what is not UTF-8 in it is refused by its cell). Throws TableSyntaxError, naming the line,
// for UTF-16 that is not: an odd number of bytes or a surrogate without its partner.
DecodedTable DecodeTable(std::string bytes, std::optional<TableEncoding> named = std::nullopt);

}  // namespace tolvek::sheet
