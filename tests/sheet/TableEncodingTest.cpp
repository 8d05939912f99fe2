// SPDX-License-Identifier: GPL-3.0-or-later
// The code page of a table file as spreadsheets save one: found by its byte order mark, else by
// whether the bytes are UTF-8, else Windows-1251; or as named.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "sheet/CsvTable.h"
#include "sheet/TableEncoding.h"
#include "sheet/TextTable.h"

namespace tolvek::test {
using namespace tolvek::sheet;
namespace {

// "Имя;Сила\r\n" in UTF-16, little-endian or big-endian, with a byte order mark.
std::string Utf16(const std::u16string& text, bool littleEndian) {
  // The mark goes first in either byte order, so a case that needs UTF-16 without a mark spells
  // its bytes by hand.
  std::string bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
  for (const char16_t unit : text) {
    // The units are split as they stand: U+041C gives low 0x1C and high 0x04, U+1F600 goes out as
    // its two surrogates D83D and DE00, and a lone surrogate passes through, which the broken
    // texts below rely on.
    const char low = static_cast<char>(unit & 0xFF);
    const char high = static_cast<char>(unit >> 8);
    // The braces build a string of exactly two chars, so the zero high byte of an ASCII letter is
    // kept; parentheses would mean a count and a fill character.
    bytes += littleEndian ? std::string{low, high} : std::string{high, low};
  }
  return bytes;
}

TEST(TableEncoding, EachSpreadsheetsSaveIsReadAsItsText) {
  const struct {
    const char* label;
    std::string bytes;
    // Empty leaves the encoding to be found from the bytes.
    std::optional<TableEncoding> named;
    std::string utf8;
    // This can differ from the named one: bytes named UTF-16LE that begin with FE FF are read as
    // big-endian. A name does outrank a guess: D0 9C is the UTF-8 of one letter, yet under the
    // name Windows-1251 it gives two.
    TableEncoding found;
  } cases[] = {
      {"UTF-8 with a byte order mark", "\xEF\xBB\xBFМеч;1\r\n", {}, "Меч;1\r\n", TableEncoding::Utf8},
      {"UTF-8 without one", "Меч;1\r\n", {}, "Меч;1\r\n", TableEncoding::Utf8},
      {"ASCII", "sword,1\r\n", {}, "sword,1\r\n", TableEncoding::Utf8},
      {"Windows-1251 of a Russian Excel", "\xCC\xE5\xF7;1\r\n", {}, "Меч;1\r\n", TableEncoding::Windows1251},
      {"Windows-1251 of one letter among ASCII", "sword;\xC0\r\n", {}, "sword;А\r\n", TableEncoding::Windows1251},
      {"Unicode text: UTF-16LE with tabs",
       Utf16(u"Меч\t\U0001F600\r\n", true),
       {},
       "Меч\t\xF0\x9F\x98\x80\r\n",
       TableEncoding::Utf16Le},
      {"UTF-16BE", Utf16(u"Меч;1", false), {}, "Меч;1", TableEncoding::Utf16Be},
      {"UTF-16 named, big-endian by its mark", Utf16(u"Меч", false), TableEncoding::Utf16Le, "Меч",
       TableEncoding::Utf16Be},
      {"UTF-16LE named without a mark", std::string("M\0e\0", 4), TableEncoding::Utf16Le, "Me", TableEncoding::Utf16Le},
      {"Windows-1251 named for bytes that are also UTF-8", "\xD0\x9C", TableEncoding::Windows1251, "Р\xD1\x9A",
       TableEncoding::Windows1251},
      {"UTF-8 named passes bytes that are not", "\xEF\xBB\xBF\xCC", TableEncoding::Utf8, "\xCC", TableEncoding::Utf8},
      {"an overlong form is no UTF-8", "\xC0\xAF", {}, "АЇ", TableEncoding::Windows1251},
      {"a surrogate in UTF-8 is none", "\xED\xA0\x80", {}, "н\xC2\xA0\xD0\x82", TableEncoding::Windows1251},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const DecodedTable decoded = DecodeTable(c.bytes, c.named);
    EXPECT_EQ(decoded.utf8, c.utf8);
    EXPECT_EQ(EncodingName(decoded.encoding), EncodingName(c.found));
  }
}

TEST(TableEncoding, UnicodeTextOfARussianExcelReadsAsItsTable) {
  // No delimiter is passed either, so the tab has to be found from the decoded text.
  const TextTable table = ReadDelimited(DecodeTable(Utf16(u"Identifier\tName\tForce\r\nsword\tМеч\t3\r\n", true)).utf8);
  EXPECT_EQ(table.headings, (std::vector<std::string>{"Identifier", "Name", "Force"}));
  ASSERT_EQ(table.records.size(), 1u);
  EXPECT_EQ(table.records[0].cells[1].text, "Меч");
}

TEST(TableEncoding, BrokenUtf16IsNamedByItsLine) {
  const struct {
    const char* label;
    std::string bytes;
    std::string message;
  } cases[] = {
      {"an odd number of bytes", Utf16(u"a\nb\n", true) + "x", "line 3: UTF-16 text whose last byte is half"},
      {"a lone high surrogate", Utf16(u"a\n\xD800z", true), "line 2: UTF-16 text with a surrogate without"},
      {"a lone low surrogate", Utf16(u"\xDC00", false), "line 1: UTF-16 text with a surrogate without"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    try {
      DecodeTable(c.bytes);
      // Reached only when nothing was thrown; an exception of another type leaves the try block
      // and fails the test by itself.
      ADD_FAILURE() << "decoded";
    } catch (const TableSyntaxError& error) {
      EXPECT_TRUE(std::string(error.what()).starts_with(c.message)) << error.what();
    }
  }
}

TEST(TableEncoding, NamesAreTakenInEveryUsualSpelling) {
  for (const char* name : {"utf-8", "UTF8", "utf-16", "UTF-16LE", "utf16be", "windows-1251", "CP1251"}) {
    EXPECT_TRUE(EncodingNamed(name).has_value()) << name;
  }
  // An empty name yields no encoding, not a default one.
  for (const char* name : {"", "latin1", "koi8-r", "utf-32"}) EXPECT_FALSE(EncodingNamed(name).has_value()) << name;
}

}  // namespace
}  // namespace tolvek::test
