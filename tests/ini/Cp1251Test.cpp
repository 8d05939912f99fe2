// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "ini/Cp1251.h"

namespace tolvek::test {
namespace {

// Checks the conversion between code page 1251 and UTF-8 in both directions, and the lower-casing
// of single bytes. Converting to UTF-8 gives plain text, while the way back gives an optional that
// stays empty when the input is malformed or has no place in the code page.
TEST(Cp1251, EveryByteSurvivesTheRoundTripThroughUtf8) {
  std::string all;
  // Byte 0x98 has no character in the code page, yet it too must get a UTF-8 form that leads back
  // to it.
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  const auto back = ini::Utf8ToCp1251(ini::Cp1251ToUtf8(all));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, all);
}

TEST(Cp1251, ConvertsRussianTextBothWays) {
  EXPECT_EQ(ini::Cp1251ToUtf8("\xCD\xEE\xE2\xE0\xFF \xE2\xE5\xF9\xFC"), "Новая вещь");
  EXPECT_EQ(ini::Utf8ToCp1251("Ёж ёж"), std::string("\xA8\xE6 \xB8\xE6"));
}

TEST(Cp1251, RefusesWhatTheCodePageCannotHold) {
  EXPECT_FALSE(ini::Utf8ToCp1251("日本").has_value());
  EXPECT_FALSE(ini::Utf8ToCp1251("\xC3").has_value());          // cut sequence
  EXPECT_FALSE(ini::Utf8ToCp1251("\xC0\xAF").has_value());      // overlong
  EXPECT_FALSE(ini::Utf8ToCp1251("\xED\xA0\x80").has_value());  // surrogate
}

TEST(Cp1251, LowerCaseCoversLatinAndCyrillicPairs) {
  EXPECT_EQ(ini::Cp1251Lower('A'), 'a');
  EXPECT_EQ(ini::Cp1251Lower(0xC0), 0xE0);  // А а
  EXPECT_EQ(ini::Cp1251Lower(0xDF), 0xFF);  // Я я
  EXPECT_EQ(ini::Cp1251Lower(0xA8), 0xB8);  // Ё ё
  EXPECT_EQ(ini::Cp1251Lower(0xA1), 0xA2);  // Ў ў
  EXPECT_EQ(ini::Cp1251Lower(0x80), 0x90);  // Ђ ђ
  EXPECT_EQ(ini::Cp1251Lower(0xA0), 0xA0);  // no-break space has no partner
  EXPECT_EQ(ini::Cp1251Lower('['), '[');
}

}  // namespace
}  // namespace tolvek::test
