// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "catalogue/CodePages.h"

namespace tolvek::test {
namespace {

// Checks the known code pages: each must have a working converter that leaves ASCII text
// unchanged, sample bytes must become exact UTF-8 or no value at all, and a page is looked up from
// text holding its plain number. The first two tests pass a CodePage to a CodePageText and compare
// what ToUtf8 answers.
TEST(CodePages, EveryKnownCodePageConvertsOnThisSystem) {
  for (const CodePage& page : KnownCodePages()) {
    CodePageText text(page);
    // An unusable converter ends the whole test here, so the pages after it go unchecked.
    ASSERT_TRUE(text.Usable()) << page.number << " (" << page.iconvName << ")";
    EXPECT_EQ(text.ToUtf8("ThingType_ID 5"), "ThingType_ID 5") << page.number;
    EXPECT_EQ(text.ToUtf8(""), "") << page.number;
  }
}

TEST(CodePages, TextConvertsToUtf8OrNotAtAll) {
  const struct {
    unsigned codePage;
    std::string_view bytes;
    std::optional<std::string> utf8;
  } cases[] = {
      {1251, "\xCE\xF0\xF3\xE6\xE8\xE5", "Оружие"},
      {1251, "\xA8\xEC\xEA\xEE\xF1\xF2\xFC", "Ёмкость"},
      {1252, "\xCE\xF0\xF3\xE6\xE8\xE5", "Îðóæèå"},
      {866, "\x8E\xE0\xE3\xA6\xA8\xA5", "Оружие"},
      {1252, "\x80", "€"},
      {936, "\xD6\xD0", "中"},
      // 1258 holds a letter back until it knows whether a tone mark follows.
      {1258, "Ha", "Ha"},
      {1258, "a\xEC", "á"},
      // Bytes that are no character of the code page, and a two-byte character cut off.
      {1252, "ab\x81", std::nullopt},
      {1251, "\x98", std::nullopt},
      {1253, "\xC1\xF0\xEE\xED\xFF", std::nullopt},
      {936, "a\xD6", std::nullopt},
  };
  for (const auto& c : cases) {
    // The lookup is dereferenced unchecked, so a case may use only a page that it finds. One
    // object serves both conversions: state left over from "a\xD6" in 936, for instance, could
    // spoil the "ID" read next.
    CodePageText text(*FindCodePage(c.codePage));
    EXPECT_EQ(text.ToUtf8(c.bytes), c.utf8) << c.codePage << ": " << c.bytes;
    // The converter starts afresh for every text.
    EXPECT_EQ(text.ToUtf8("ID"), "ID") << c.codePage << " after " << c.bytes;
  }
}

TEST(CodePages, ACommandLineNamesACodePageByItsNumberAlone) {
  const struct {
    std::string_view text;
    std::optional<unsigned> number;
  } cases[] = {
      {"1251", 1251},
      {"866", 866},
      {"932", 932},
      {"01251", std::nullopt},
      {"", std::nullopt},
      {"+1251", std::nullopt},
      {"cp1251", std::nullopt},
      {"1251 ", std::nullopt},
      {"65001", std::nullopt},
      {"0", std::nullopt},
      {"-1251", std::nullopt},
  };
  // "01251" and "+1251" contain the digits of a known page and are still refused, while "65001"
  // and "0" are plain numbers that name no page offered.
  for (const auto& c : cases) {
    const std::optional<CodePage> page = CodePageNamed(c.text);
    EXPECT_EQ(page ? std::optional<unsigned>(page->number) : std::nullopt, c.number) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace tolvek::test
